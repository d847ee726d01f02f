/*
 * Turns the arguments of a MsgBox call into a message dialog on the stack, shows it and translates
 * the pressed button into a number. Both entry points zero the dialog, construct it, split the
 * text into it, show it and destroy it, in that order. The one-argument form marks the dialog as
 * its own and drops the answer.
 */
#include "controls/MsgBox.h"

#include "controls/MessageDialog.h"
#include "controls/MsgBoxButtons.h"
#include "kernel/strings/StringUtils.h"
#include "lang/StringFunctions.h"

namespace kq {
namespace {

// The platform's end of line, twice: an empty line.
constexpr char kEmptyLine[] = "\n\n";
// The size counts the closing zero byte, so 3 - 1 = 2.
constexpr int32_t kEmptyLineLength = sizeof kEmptyLine - 1;

void PrepareDialog(MessageDialogObject* dialog, TULOstring text) {
  MessageDialogConstruct(dialog);
  MsgBoxSplitText(text, &dialog->message, &dialog->explanation);
}

}  // namespace

void MsgBoxSplitText(TULOstring text, TULOstring* message, TULOstring* explanation) {
  TULOstring emptyLine = StringFromLiteral(kEmptyLine);
  const int32_t at = StringFindBytes(0, text, emptyLine);
  StringRelease(emptyLine);
  StringRelease(*message);
  StringRelease(*explanation);
  // For "A\n\nB" the empty line is at 1, so the message is "A" and the explanation starts at 1 + 2
  // = 3 with "B".
  if (at > 0) {
    *message = StringLeftBytes(text, at);
    *explanation = StringMidFrom(text, at + kEmptyLineLength);
  } else {
    *message = StringShare(text);
    *explanation = nullptr;
  }
}

// Any code other than cancel and alternate, no button included, counts as the action button.
int32_t MsgBoxResult(int32_t pressedButton, int32_t actionResult, int32_t cancelResult, int32_t alternateResult) {
  switch (pressedButton) {
    case kMessageDialogCancelButton:
      return cancelResult;
    case kMessageDialogAlternateButton:
      return alternateResult;
    default:
      return actionResult;
  }
}

void RuntimeMsgBox(TULOstring text) {
  MessageDialogObject dialog{};
  PrepareDialog(&dialog, text);
  dialog.shownByMsgBox = 1;
  ShowMessageDialogModal(&dialog);
  MessageDialogDestroy(&dialog);
}

int32_t VB_RuntimeMsgBox(TULOstring text, int32_t buttons, TULOstring title) {
  MessageDialogObject dialog{};
  PrepareDialog(&dialog, text);
  dialog.title = StringShare(title);
  // These values stand when the code's low four bits name no button set.
  int32_t actionResult = 1;
  int32_t cancelResult = 2;
  int32_t alternateResult = 5;
  MsgBoxConfigureButtons(&dialog, buttons, &actionResult, &cancelResult, &alternateResult);
  const int32_t pressed = ShowMessageDialogModal(&dialog);
  MessageDialogDestroy(&dialog);
  return MsgBoxResult(pressed, actionResult, cancelResult, alternateResult);
}

}  // namespace kq
