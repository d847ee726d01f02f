/*
 * Turns a dialog's file types into chooser filters and keeps currentFilterType in step with the
 * filter the user picks. The signal brings no type with it, so the handler goes from the filter's
 * name back to an entry of dialog->filterTypes. In a save dialog it then reads the chosen name,
 * swaps the extension and sets the name again. The list must stay filled and unmoved while the
 * chooser lives, since currentFilterType points into it.
 */
#include "ui/FileDialogFiltersGTK.h"

#include <string>

#include "kernel/exceptions/ExceptionFrameBridge.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/strings/StringUTF8Text.h"
#include "ui/FileChooserFunctionsGTK.h"
#include "ui/FileDialogNames.h"

namespace kq {
namespace {

const char kSourcePath[] = "Linux/FolderItemDialogGTK";

// The last type whose name is the filter's, in any letter case.
const FileDialogFilterType* TypeNamed(const FolderItemDialogObject* dialog, const char* filterName) {
  TULOstring name = StringFromUTF8Text(filterName);
  const FileDialogFilterType* found = nullptr;
  // By reference, not by copy: the address returned is that of the vector's own element and is
  // good until the list is cleared.
  for (const FileDialogFilterType& type : *dialog->filterTypes) {
    if (StringCompareNoCase(type.name, name) == 0) found = &type;
  }
  StringRelease(name);
  return found;
}

// GTK takes names in UTF-8; a name in another encoding is shown as GTK would show it.
std::string NameForChooser(const std::string& fileName) {
  gchar* utf8 = g_filename_to_utf8(fileName.c_str(), -1, nullptr, nullptr, nullptr);
  if (!utf8) utf8 = g_filename_display_name(fileName.c_str());
  std::string name(utf8);
  g_free(utf8);
  return name;
}

// Keeps what follows the last "/": "/tmp/a.txt" gives "a.txt". Without a slash, rfind gives npos
// and npos + 1 is 0, so the whole name stays.
std::string ChosenBaseName(const FileChooserFunctions& f, GtkFileChooser* chooser) {
  gchar* chosen = f.getFilename(chooser);
  if (!chosen) return "";
  std::string name(chosen);
  g_free(chosen);
  return name.substr(name.rfind('/') + 1);
}

// With "photo.png" chosen and a type whose extensions are ".jpg;.jpeg", the chooser's name becomes
// "photo.jpg". No choice yet, or a type without an extension, leaves the name alone.
void GiveChoiceTheTypesExtension(const FileChooserFunctions& f, GtkFileChooser* chooser,
                                 const FileDialogFilterType* type) {
  const std::string name = ChosenBaseName(f, chooser);
  if (name.empty()) return;
  const std::string extension = FileDialogFirstExtension(StringUTF8Text(type->extensions));
  if (extension.empty()) return;
  const std::string renamed = FileDialogNameWithExtension(NameForChooser(name), extension);
  // Empty means the name already has the extension, so "A.TXT" keeps its spelling for "txt".
  if (!renamed.empty()) f.setCurrentName(chooser, renamed.c_str());
}

void FilterChanged(GObject* object, GParamSpec*, gpointer data) {
  auto* dialog = static_cast<FolderItemDialogObject*>(data);
  const FileChooserFunctions& f = FileChooser();
  auto* chooser = GTK_FILE_CHOOSER(object);
  if (!f.CanReadFilter()) {
    ReportFailure(kSourcePath, __LINE__, "gtk_file_chooser_get_filter_dyn and gtk_file_filter_get_name_dyn");
    return;
  }
  GtkFileFilter* filter = f.getFilter(chooser);
  const gchar* filterName = filter ? f.filterGetName(filter) : nullptr;
  if (filterName) {
    // A name that matches no type leaves the earlier currentFilterType in place, and a save dialog
    // goes on to use that one below.
    if (const FileDialogFilterType* type = TypeNamed(dialog, filterName)) dialog->currentFilterType = type;
  }
  if (dialog->kind != kFolderItemDialogSave) return;
  if (!f.CanRenameChoice()) {
    ReportFailure(kSourcePath, __LINE__, "gtk_file_chooser_get_filename_dyn and gtk_file_chooser_set_current_name_dyn");
    return;
  }
  if (dialog->currentFilterType) GiveChoiceTheTypesExtension(f, chooser, dialog->currentFilterType);
}

}  // namespace

void AddFileDialogFilters(FolderItemDialogObject* dialog, GtkWidget* chooser) {
  const FileChooserFunctions& f = FileChooser();
  if (!f.CanAddFilters()) {
    ReportFailure(kSourcePath, __LINE__,
                  "gtk_file_chooser_add_filter_dyn and gtk_file_filter_new_dyn and gtk_file_filter_set_name_dyn and "
                  "gtk_file_filter_add_pattern_dyn");
    return;
  }
  for (const FileDialogFilterType& type : *dialog->filterTypes) {
    GtkFileFilter* filter = f.filterNew();
    f.filterSetName(filter, StringUTF8Text(type.name).c_str());
    for (const std::string& pattern : FileDialogFilterPatterns(StringUTF8Text(type.extensions))) {
      f.filterAddPattern(filter, pattern.c_str());
    }
    f.addFilter(GTK_FILE_CHOOSER(chooser), filter);
  }
  // Connected after the loop, so filter changes that GTK makes while the filters are being added
  // do not reach FilterChanged.
  g_signal_connect(chooser, "notify::filter", G_CALLBACK(BridgedCallback<&FilterChanged>), dialog);
}

}  // namespace kq
