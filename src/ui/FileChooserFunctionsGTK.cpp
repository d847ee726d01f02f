/*
 * Fills one table with the GtkFileChooser entry points by symbol name and gives every caller that
 * same table, so that a dialog can test for a function before it calls it.
 */
#include "ui/FileChooserFunctionsGTK.h"

#include "ui/GTKHelpers.h"

namespace kq {
namespace {

FileChooserFunctions LookUpFileChooserFunctions() {
  // Value-initialised, so each pointer is null before its lookup; the Has and Can tests of the
  // struct read null as "not there".
  FileChooserFunctions f{};
  GtkFunctionLookup(&f.dialogNew, "gtk_file_chooser_dialog_new");
  GtkFunctionLookup(&f.setCurrentName, "gtk_file_chooser_set_current_name");
  GtkFunctionLookup(&f.getFilename, "gtk_file_chooser_get_filename");
  GtkFunctionLookup(&f.setCurrentFolder, "gtk_file_chooser_set_current_folder");
  GtkFunctionLookup(&f.filterNew, "gtk_file_filter_new");
  GtkFunctionLookup(&f.filterSetName, "gtk_file_filter_set_name");
  GtkFunctionLookup(&f.filterAddPattern, "gtk_file_filter_add_pattern");
  GtkFunctionLookup(&f.addFilter, "gtk_file_chooser_add_filter");
  GtkFunctionLookup(&f.getFilter, "gtk_file_chooser_get_filter");
  GtkFunctionLookup(&f.filterGetName, "gtk_file_filter_get_name");
  return f;
}

}  // namespace

const FileChooserFunctions& FileChooser() { return GtkFunctionTable<&LookUpFileChooserFunctions>(); }

}  // namespace kq
