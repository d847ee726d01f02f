// Showing a message dialog: the window that the run-time draws, or, for the
// one-argument MsgBox, GTK's own message dialog with its OK button.
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "controls/MessageDialog.h"
#include "controls/MessageDialogImp.h"
#include "kernel/exceptions/ExceptionFrameBridge.h"
#include "kernel/strings/StringUTF8Text.h"
#include "lang/EndOfLine.h"
#include "ui/GTKHelpers.h"
#include "ui/WindowList.h"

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

// The dialog's texts end their lines with carriage returns, which a log or a
// terminal shows as one run-together line: on the console each line end is a
// line feed.
void PrintConsoleLines(TULOstring text) {
  TULOstring lineFeed = StringFromLiteral("\n");
  TULOstring lines = RuntimeReplaceLineEndings(text, lineFeed);
  std::fprintf(stderr, "%s\n", StringUTF8Text(lines).c_str());
  StringRelease(lines);
  StringRelease(lineFeed);
}

using SecondaryTextFunction = void (*)(GtkMessageDialog*, const gchar*, ...);

SecondaryTextFunction LookUpSecondaryText() {
  SecondaryTextFunction function = nullptr;
  GtkFunctionLookup(&function, "gtk_message_dialog_format_secondary_text");
  return function;
}

SecondaryTextFunction SecondaryText() { return GtkFunctionTable<&LookUpSecondaryText>(); }

// Without the secondary text the explanation follows the message after an empty line.
std::string PrimaryText(const MessageDialogObject* dialog, bool hasSecondary) {
  std::string text = StringUTF8Text(dialog->message);
  if (!hasSecondary && StringLength(dialog->explanation) > 0) {
    text += "\n\n" + StringUTF8Text(dialog->explanation);
  }
  return text;
}

int32_t RunGtkAlert(const MessageDialogObject* dialog) {
  const SecondaryTextFunction secondary = SecondaryText();
  Window* front = WindowListCount() > 0 ? WindowListAt(0) : nullptr;
  GtkWidget* widget = gtk_message_dialog_new(front ? front->GetGtkWindow() : nullptr, GTK_DIALOG_DESTROY_WITH_PARENT,
                                             MessageTypeOf(dialog->icon), GTK_BUTTONS_OK, "%s",
                                             PrimaryText(dialog, secondary != nullptr).c_str());
  gtk_window_set_title(GTK_WINDOW(widget), StringUTF8Text(dialog->title).c_str());
  if (secondary && StringLength(dialog->explanation) > 0) {
    secondary(GTK_MESSAGE_DIALOG(widget), "%s", StringUTF8Text(dialog->explanation).c_str());
  }
  ForeignCallGuard call(__builtin_frame_address(0));
  gtk_dialog_run(GTK_DIALOG(widget));
  gtk_widget_destroy(widget);
  return kMessageDialogActionButton;
}

// The result is the window's own: an alert that a handler shows meanwhile
// runs in a window of its own and cannot change it.
int32_t RunDrawnAlert(MessageDialogObject* dialog) {
  auto* imp = new MessageDialog::Imp(dialog);
  WindowShow(imp);
  WindowRunModal(imp);
  const int32_t result = imp->Result();
  imp->Close();
  return result;
}

}  // namespace

int32_t ReportMessageDialogOnStandardError(const MessageDialogObject* dialog) {
  PrintConsoleLines(dialog->message);
  if (StringLength(dialog->explanation) > 0) PrintConsoleLines(dialog->explanation);
  return kMessageDialogActionButton;
}

int32_t ShowMessageDialogModal(MessageDialogObject* dialog) {
  if (!gdk_display_get_default()) return ReportMessageDialogOnStandardError(dialog);
  PaneClearFocus();
  return dialog->shownByMsgBox ? RunGtkAlert(dialog) : RunDrawnAlert(dialog);
}

}  // namespace kq
