#include "controls/MessageDialog.h"

#include "kernel/ExportedStrings.h"

namespace kq {

void MessageDialogConstruct(MessageDialogRecord* dialog) { *dialog = MessageDialogRecord{}; }

void MessageDialogDestroy(MessageDialogRecord* dialog) {
  RuntimeUnlockString(dialog->title);
  RuntimeUnlockString(dialog->message);
  RuntimeUnlockString(dialog->explanation);
  *dialog = MessageDialogRecord{};
}

}  // namespace kq
