// The message dialog as far as the run-time's own messages need it: a record
// that lives for one call, with a title, a message, an explanation below it
// and an icon, shown modally with its action button.
#pragma once

#include <cstdint>

#include "kernel/StringRecord.h"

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
  uint8_t shownByMsgBox;
};

void MessageDialogConstruct(MessageDialogRecord* dialog);
// Without a display the dialog's text goes to standard error, and that counts
// as the action button, so that nothing waits for a user who cannot answer.
int32_t ShowMessageDialogModal(MessageDialogRecord* dialog);
void MessageDialogDestroy(MessageDialogRecord* dialog);

}  // namespace kq
