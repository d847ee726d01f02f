/*
 * Runs one file dialog on screen and returns the chosen path in the file system's encoding. It
 * builds a GtkFileChooserDialog when the needed functions were found, and a GtkFileSelection
 * otherwise. AskUntilAnswered then runs the widget until there is an answer, reading the name
 * through ChosenName, which handles both widgets. The widget is destroyed before the path is
 * returned, so nothing of GTK outlives the call.
 */
#include <gtk/gtk.h>
#include <sys/stat.h>

#include <string>

#include "files/FolderItem.h"
#include "kernel/exceptions/ExceptionFrameBridge.h"
#include "kernel/strings/StringUTF8Text.h"
#include "ui/FileChooserFunctionsGTK.h"
#include "ui/FileDialogFiltersGTK.h"
#include "ui/FolderItemDialog.h"

namespace kq {
namespace {

struct KindLook {
  GtkFileChooserAction action;
  const char* acceptButton;
};

// Only saving and folder selection have their own case; opening is the default.
KindLook LookOf(int32_t kind) {
  switch (kind) {
    case kFolderItemDialogSave:
      return {GTK_FILE_CHOOSER_ACTION_SAVE, GTK_STOCK_SAVE};
    case kFolderItemDialogSelectFolder:
      return {GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, GTK_STOCK_OPEN};
    default:
      return {GTK_FILE_CHOOSER_ACTION_OPEN, GTK_STOCK_OPEN};
  }
}

bool ChoosesFiles(const FolderItemDialogObject* dialog) {
  return dialog->kind == kFolderItemDialogOpen || dialog->kind == kFolderItemDialogSave;
}

void StartInInitialDirectory(const FolderItemDialogObject* dialog, GtkWidget* chooser) {
  const FileChooserFunctions& f = FileChooser();
  FolderItemImp* folder = FolderItemGetImp(dialog->initialDirectory);
  // setCurrentFolder is not part of HasChooser, so it can be null even when the chooser exists;
  // the dialog then opens wherever GTK puts it.
  if (!folder || !f.setCurrentFolder) return;
  TULOstring path = folder->AbsolutePath();
  if (StringLength(path) > 0) f.setCurrentFolder(GTK_FILE_CHOOSER(chooser), StringUTF8Text(path).c_str());
  StringRelease(path);
}

GtkWidget* NewFileChooser(FolderItemDialogObject* dialog) {
  const FileChooserFunctions& f = FileChooser();
  const KindLook look = LookOf(dialog->kind);
  // The buttons are pairs of label and response, ended by the null pointer. The response OK is
  // what AskUntilAnswered takes as a choice.
  GtkWidget* chooser = f.dialogNew(StringUTF8Text(dialog->title).c_str(), nullptr, look.action, look.acceptButton,
                                   GTK_RESPONSE_OK, GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL, nullptr);
  StartInInitialDirectory(dialog, chooser);
  if (ChoosesFiles(dialog)) AddFileDialogFilters(dialog, chooser);
  if (dialog->kind == kFolderItemDialogSave) {
    // The chooser takes the suggested name in UTF-8, whereas GtkFileSelection below wants it in
    // the file-name encoding.
    f.setCurrentName(GTK_FILE_CHOOSER(chooser), StringUTF8Text(dialog->suggestedFileName).c_str());
  }
  return chooser;
}

std::string FileNameFromUTF8(TULOstring name) {
  const std::string utf8 = StringUTF8Text(name);
  gchar* converted = g_filename_from_utf8(utf8.c_str(), -1, nullptr, nullptr, nullptr);
  // A name that cannot be converted is passed on with its UTF-8 bytes unchanged.
  std::string fileName = converted ? converted : utf8;
  g_free(converted);
  return fileName;
}

GtkWidget* NewFileSelection(FolderItemDialogObject* dialog) {
  GtkWidget* selection = gtk_file_selection_new(StringUTF8Text(dialog->title).c_str());
  if (dialog->kind == kFolderItemDialogSave) {
    gtk_file_selection_set_filename(GTK_FILE_SELECTION(selection), FileNameFromUTF8(dialog->suggestedFileName).c_str());
  }
  return selection;
}

// The chosen name as the file system spells it.
std::string ChosenName(GtkWidget* widget) {
  if (GTK_IS_FILE_SELECTION(widget)) {
    const gchar* chosen = gtk_file_selection_get_filename(GTK_FILE_SELECTION(widget));
    // This string belongs to the widget and is only copied; the chooser's below is the caller's to
    // free.
    return chosen ? chosen : "";
  }
  gchar* chosen = FileChooser().getFilename(GTK_FILE_CHOOSER(widget));
  std::string name = chosen ? chosen : "";
  g_free(chosen);
  return name;
}

bool NamesFolder(const std::string& name) {
  struct stat status;
  // The name must not be empty, as back() needs a character; AskUntilAnswered checks that first. A
  // trailing "/" counts as a folder even if nothing exists there. stat follows links, so a link to
  // a folder is one too.
  return name.back() == '/' || (stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode));
}

bool NamesAnything(const std::string& name) {
  struct stat status;
  // lstat does not follow links, so a link whose target is gone still counts as existing and the
  // user is asked before it is replaced.
  return lstat(name.c_str(), &status) == 0;
}

gint RunModally(GtkWidget* widget) {
  // Stays in scope until gtk_dialog_run returns, thus over the whole nested main loop, in which
  // FilterChanged may be called.
  ForeignCallGuard call(__builtin_frame_address(0));
  return gtk_dialog_run(GTK_DIALOG(widget));
}

// The name goes in as an argument: it may hold "%" as any file name may.
bool UserAllowsOverwrite(GtkWidget* fileDialog, const std::string& name) {
  gchar* shown = g_filename_display_name(name.c_str());
  GtkWidget* question =
      gtk_message_dialog_new(GTK_WINDOW(fileDialog), GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                             GTK_MESSAGE_WARNING, GTK_BUTTONS_YES_NO, "'%s' already exists.\nOverwrite it?", shown);
  g_free(shown);
  const gint answer = RunModally(question);
  gtk_widget_destroy(question);
  // Closing the question gives another response than YES and so counts as a refusal.
  return answer == GTK_RESPONSE_YES;
}

// A folder offered to a dialog that chooses files is no choice.
std::string AskUntilAnswered(const FolderItemDialogObject* dialog, GtkWidget* widget) {
  for (;;) {
    if (RunModally(widget) != GTK_RESPONSE_OK) return "";
    const std::string name = ChosenName(widget);
    if (name.empty()) return "";
    if (ChoosesFiles(dialog) && NamesFolder(name)) return "";
    // Only a refused overwrite goes round again. The same widget is run once more, so the user
    // goes on from the dialog as it was; every other outcome returns at once.
    if (dialog->kind != kFolderItemDialogSave || !NamesAnything(name) || UserAllowsOverwrite(widget, name)) {
      return name;
    }
  }
}

}  // namespace

std::string RunFolderItemDialog(FolderItemDialogObject* dialog) {
  // Without a display no widget can be made, and the caller gets the same empty text as for a
  // cancelled dialog.
  if (!gdk_display_get_default()) return "";
  GtkWidget* widget = FileChooser().HasChooser() ? NewFileChooser(dialog) : NewFileSelection(dialog);
  const std::string name = AskUntilAnswered(dialog, widget);
  // name is a copy, so it survives the widget. The filter handler goes with the widget, before
  // ShowModal clears the types it looks through.
  gtk_widget_destroy(widget);
  return name;
}

}  // namespace kq
