// The message dialog as far as the run-time's own messages and MsgBox need
// it: a record that lives for one call, with a title, a message, an
// explanation below it, an icon and up to three buttons, shown modally.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

enum MessageDialogIcon : int32_t {
  kMessageDialogNote = 0,
  kMessageDialogCaution = 1,
  kMessageDialogStop = 2,
  kMessageDialogQuestion = 3,
};

// Which button ended the dialog.
enum MessageDialogButton : int32_t {
  kMessageDialogCancelButton = 0,
  kMessageDialogActionButton = 1,
  kMessageDialogAlternateButton = 2,
};

struct MessageDialogRecord {
  TULOstring title;
  TULOstring message;
  TULOstring explanation;
  int32_t icon;
  uint8_t shownByMsgBox;  // the one-argument MsgBox: a plain GTK alert with its OK button only
  uint8_t hasCancelButton;
  uint8_t hasAlternateActionButton;
  TULOstring actionCaption;  // empty captions show "OK", "Cancel" and "Alternate Action"
  TULOstring cancelCaption;
  TULOstring alternateCaption;
  int32_t defaultButton;  // a MessageDialogButton, or -1 for none
};

void MessageDialogConstruct(MessageDialogRecord* dialog);
// Without a display the dialog's text goes to standard error, and that counts
// as the action button, so that nothing waits for a user who cannot answer.
int32_t ShowMessageDialogModal(MessageDialogRecord* dialog);
void MessageDialogDestroy(MessageDialogRecord* dialog);

}  // namespace kq
