#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "controls/MessageDialog.h"
#include "kernel/exceptions/ExceptionFrameBridge.h"
#include "kernel/strings/StringUTF8Text.h"
#include "lang/StringFunctions.h"
#include "ui/RuntimeViewWindow.h"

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

int32_t ReportOnStandardError(const MessageDialogObject* dialog) {
  std::fprintf(stderr, "%s\n", StringUTF8Text(dialog->message).c_str());
  if (StringLength(dialog->explanation) > 0) std::fprintf(stderr, "%s\n", StringUTF8Text(dialog->explanation).c_str());
  return kMessageDialogActionButton;
}

// GTK keeps negative response numbers for itself.
constexpr gint kFirstButtonResponse = 100;

void AddButton(GtkWidget* widget, TULOstring caption, MessageDialogButtonCode button) {
  TULOstring shown = CaptionWithConvertedAmpersands(caption);
  const std::string label = StringUTF8Text(shown);
  StringRelease(shown);
  gtk_dialog_add_button(GTK_DIALOG(widget), label.c_str(), kFirstButtonResponse + button);
}

// Cancel and alternate come first so that the action button ends the row.
void AddButtons(GtkWidget* widget, MessageDialogObject* dialog) {
  if (dialog->shownByMsgBox) {
    gtk_dialog_add_button(GTK_DIALOG(widget), GTK_STOCK_OK, kFirstButtonResponse + kMessageDialogActionButton);
    return;
  }
  MessageDialogFillEmptyCaptions(dialog);
  if (dialog->hasCancelButton) {
    AddButton(widget, dialog->cancelCaption, kMessageDialogCancelButton);
  }
  if (dialog->hasAlternateActionButton) {
    AddButton(widget, dialog->alternateCaption, kMessageDialogAlternateButton);
  }
  AddButton(widget, dialog->actionCaption, kMessageDialogActionButton);
}

bool HasButton(const MessageDialogObject* dialog, int32_t button) {
  if (dialog->shownByMsgBox) return button == kMessageDialogActionButton;
  return MessageDialogShowsButton(dialog, button);
}

GtkWindow* ParentOf(const MessageDialogObject* dialog) {
  return dialog->parentPane ? static_cast<RuntimeViewWindow*>(dialog->parentPane)->GetGtkWindow() : nullptr;
}

// Escape presses the button given the cancel role, and nothing without one;
// the close box still counts as the cancel button.
void PressCancelRole(GtkDialog* widget, gpointer data) {
  g_signal_stop_emission_by_name(widget, "close");
  const auto* dialog = static_cast<const MessageDialogObject*>(data);
  if (!HasButton(dialog, dialog->cancelBehaviour)) return;
  gtk_dialog_response(widget, kFirstButtonResponse + dialog->cancelBehaviour);
}

}  // namespace

// Closing the window counts as the cancel button.
int32_t ShowMessageDialogModal(MessageDialogObject* dialog) {
  if (!gdk_display_get_default()) return ReportOnStandardError(dialog);
  GtkWidget* widget = gtk_message_dialog_new(ParentOf(dialog), GTK_DIALOG_MODAL, MessageTypeOf(dialog->icon),
                                             GTK_BUTTONS_NONE, "%s", StringUTF8Text(dialog->message).c_str());
  if (StringLength(dialog->explanation) > 0) {
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(widget), "%s",
                                             StringUTF8Text(dialog->explanation).c_str());
  }
  if (StringLength(dialog->title) > 0) gtk_window_set_title(GTK_WINDOW(widget), StringUTF8Text(dialog->title).c_str());
  AddButtons(widget, dialog);
  if (HasButton(dialog, dialog->defaultButton)) {
    gtk_dialog_set_default_response(GTK_DIALOG(widget), kFirstButtonResponse + dialog->defaultButton);
  }
  if (!dialog->shownByMsgBox) g_signal_connect(widget, "close", G_CALLBACK(PressCancelRole), dialog);
  ForeignCallGuard call(__builtin_frame_address(0));
  const gint response = gtk_dialog_run(GTK_DIALOG(widget));
  gtk_widget_destroy(widget);
  const gint button = response - kFirstButtonResponse;
  return HasButton(dialog, button) ? button : kMessageDialogCancelButton;
}

}  // namespace kq
