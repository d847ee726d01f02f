#include <gtk/gtk.h>

#include <cstdio>

#include "controls/MessageDialog.h"
#include "kernel/StringUTF8Text.h"

namespace kq {
namespace {

GtkMessageType MessageTypeOf(int32_t icon) {
  switch (icon) {
    case kMessageDialogCaution:
      return GTK_MESSAGE_WARNING;
    case kMessageDialogStop:
      return GTK_MESSAGE_ERROR;
    case kMessageDialogQuestion:
      return GTK_MESSAGE_QUESTION;
    default:
      return GTK_MESSAGE_INFO;
  }
}

int32_t ReportOnStandardError(const MessageDialogRecord* dialog) {
  std::fprintf(stderr, "%s\n", StringUTF8Text(dialog->message).c_str());
  if (StringLength(dialog->explanation) > 0) std::fprintf(stderr, "%s\n", StringUTF8Text(dialog->explanation).c_str());
  return kMessageDialogActionButton;
}

}  // namespace

int32_t ShowMessageDialogModal(MessageDialogRecord* dialog) {
  if (!gdk_display_get_default()) return ReportOnStandardError(dialog);
  GtkWidget* widget = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, MessageTypeOf(dialog->icon), GTK_BUTTONS_OK,
                                             "%s", StringUTF8Text(dialog->message).c_str());
  if (StringLength(dialog->explanation) > 0) {
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(widget), "%s",
                                             StringUTF8Text(dialog->explanation).c_str());
  }
  if (StringLength(dialog->title) > 0) gtk_window_set_title(GTK_WINDOW(widget), StringUTF8Text(dialog->title).c_str());
  gtk_dialog_set_default_response(GTK_DIALOG(widget), GTK_RESPONSE_OK);
  const gint response = gtk_dialog_run(GTK_DIALOG(widget));
  gtk_widget_destroy(widget);
  return response == GTK_RESPONSE_OK ? kMessageDialogActionButton : kMessageDialogCancelButton;
}

}  // namespace kq
