// The filters of a file chooser made from a dialog's file types, and the
// handler that follows the user's choice among them.
#pragma once

#include <gtk/gtk.h>

#include "ui/FolderItemDialog.h"

namespace kq {

// One filter per file type of the dialog's list, in order; then the dialog
// follows the filter the user picks (a save dialog renames its choice to the
// type's extension).
void AddFileDialogFilters(FolderItemDialogObject* dialog, GtkWidget* chooser);

}  // namespace kq
