#include "controls/MessageDialog.h"

#include "kernel/strings/ExportedStrings.h"

namespace kq {

void MessageDialogConstruct(MessageDialogRecord* dialog) {
  *dialog = MessageDialogRecord{};
  dialog->defaultButton = kMessageDialogActionButton;
}

void MessageDialogDestroy(MessageDialogRecord* dialog) {
  RuntimeUnlockString(dialog->title);
  RuntimeUnlockString(dialog->message);
  RuntimeUnlockString(dialog->explanation);
  RuntimeUnlockString(dialog->actionCaption);
  RuntimeUnlockString(dialog->cancelCaption);
  RuntimeUnlockString(dialog->alternateCaption);
  *dialog = MessageDialogRecord{};
}

}  // namespace kq
