/*
 * Sets up and tears down the state of a message dialog, both for objects of the run-time's class
 * and for records on the stack. The initializer and finalizer are thin casts onto the construct
 * and destroy functions, so both kinds follow one path. Construction creates three buttons that
 * point back at the dialog without counting it, and destruction cuts those links before dropping
 * its references. The caption and visibility helpers read the same record.
 */
#include "controls/MessageDialog.h"

#include "kernel/strings/ExportedStrings.h"

namespace kq {
namespace {

RuntimeObjectHeader* NewButton(ObjectDefinition* role, MessageDialogObject* dialog) {
  RuntimeObjectHeader* button = ObjectDefinitionNewInstance(role);
  // The back link is how a button's accessors reach the dialog, which holds the button's
  // properties.
  if (button) reinterpret_cast<MessageDialogButtonObject*>(button)->dialog = dialog;
  return button;
}

// A button the application still holds outlives its dialog: it then answers
// as a button without one.
void ReleaseButton(RuntimeObjectHeader* button) {
  if (!button) return;
  reinterpret_cast<MessageDialogButtonObject*>(button)->dialog = nullptr;
  RuntimeUnlockObject(button);
}

// Everything after the object header: a stack record keeps its zeroed header.
void ClearFields(MessageDialogObject* dialog) {
  // The header is saved across the wipe because a live object's header must survive it.
  RuntimeObjectHeader header = dialog->header;
  *dialog = MessageDialogObject{};
  dialog->header = header;
}

void FillEmptyCaption(TULOstring* caption, const char* text) {
  if (StringLength(*caption) > 0) return;
  // An empty caption may still be a string record rather than nil, so its reference is given up
  // before the field is overwritten.
  RuntimeUnlockString(*caption);
  *caption = StringFromLiteral(text);
}

}  // namespace

void MessageDialogConstruct(MessageDialogObject* dialog) {
  // Overwrites the fields without releasing them, so a dialog that still owns buttons or strings
  // must be destroyed first.
  ClearFields(dialog);
  dialog->actionButton = NewButton(ActionButtonClassDefinition(), dialog);
  dialog->cancelButton = NewButton(CancelButtonClassDefinition(), dialog);
  dialog->alternateButton = NewButton(AlternateActionButtonClassDefinition(), dialog);
  dialog->icon = kMessageDialogNote;
  dialog->defaultButton = kMessageDialogActionButton;
  // Escape maps to the cancel button although hasCancelButton starts at zero, so a new dialog
  // shows only its action button.
  dialog->cancelBehaviour = kMessageDialogCancelButton;
  dialog->layoutStyle = 1;
}

void MessageDialogDestroy(MessageDialogObject* dialog) {
  ReleaseButton(dialog->actionButton);
  ReleaseButton(dialog->cancelButton);
  ReleaseButton(dialog->alternateButton);
  RuntimeUnlockString(dialog->title);
  RuntimeUnlockString(dialog->message);
  RuntimeUnlockString(dialog->explanation);
  RuntimeUnlockString(dialog->actionCaption);
  RuntimeUnlockString(dialog->cancelCaption);
  RuntimeUnlockString(dialog->alternateCaption);
  // Leaves no released pointers behind, only zeroes after the header.
  ClearFields(dialog);
}

void MessageDialogFillEmptyCaptions(MessageDialogObject* dialog) {
  FillEmptyCaption(&dialog->actionCaption, "OK");
  FillEmptyCaption(&dialog->cancelCaption, "Cancel");
  FillEmptyCaption(&dialog->alternateCaption, "Alternate Action");
}

bool MessageDialogShowsButton(const MessageDialogObject* dialog, int32_t code) {
  switch (code) {
    case kMessageDialogActionButton:
      return true;
    case kMessageDialogCancelButton:
      return dialog->hasCancelButton;
    case kMessageDialogAlternateButton:
      return dialog->hasAlternateActionButton;
    default:
      return false;
  }
}

void MessageDialogInitializer(RuntimeObjectHeader* dialog) {
  MessageDialogConstruct(reinterpret_cast<MessageDialogObject*>(dialog));
}

void MessageDialogFinalizer(RuntimeObjectHeader* dialog) {
  MessageDialogDestroy(reinterpret_cast<MessageDialogObject*>(dialog));
}

}  // namespace kq
