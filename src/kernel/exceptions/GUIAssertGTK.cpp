/*
 * Shows a failed check in a modal dialog, then either quits the program or returns 1 to continue.
 */
#include <gtk/gtk.h>

#include <cstdlib>

#include "kernel/exceptions/ExceptionFrameBridge.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {

int GUIAssert::Report(const char* sourcePath, int line, const char* condition, const char* message) {
  GtkWidget* dialog = gtk_message_dialog_new(
      nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK_CANCEL,
      "Runtime Error\nPress OK to Continue\nPress Cancel to Quit.\n\nPlease report what caused this error\n"
      "along with the information below.\n\n%s: %d\nFailure Condition: %s\n%s",
      sourcePath ? sourcePath : "", line, condition ? condition : "", message ? message : "");
  // Covers the dialog's nested main loop, where callbacks may raise: the walk can then resume at
  // this frame.
  ForeignCallGuard call(__builtin_frame_address(0));
  gint response = gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  // Closing the window is not Cancel, so it continues like OK.
  if (response == GTK_RESPONSE_CANCEL) std::exit(0);
  return 1;
}

}  // namespace kq
