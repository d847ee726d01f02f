// The properties and methods of "MessageDialog" and "MessageDialogButton".
#include <string>

#include "controls/MessageDialog.h"
#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/objects/ObjectIsaChecked.h"
#include "kernel/strings/ExportedStrings.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

// Values of the parameter by which one getter and one setter serve three Boolean properties.
enum ButtonProperty : int32_t { kVisibleProperty = 0, kDefaultProperty = 1, kCancelProperty = 2 };

MessageDialogObject* AsDialog(RuntimeObjectHeader* dialog) { return reinterpret_cast<MessageDialogObject*>(dialog); }

MessageDialogObject* DialogOf(RuntimeObjectHeader* button) {
  // Nil both for a nil button and for one whose dialog has been destroyed, so callers need a
  // single test.
  return button ? reinterpret_cast<MessageDialogButtonObject*>(button)->dialog : nullptr;
}

// The role of a button is its class.
int32_t CodeOf(RuntimeObjectHeader* button) {
  if (ObjectIsaChecked(button, ActionButtonClassDefinition(), false)) return kMessageDialogActionButton;
  if (ObjectIsaChecked(button, CancelButtonClassDefinition(), false)) return kMessageDialogCancelButton;
  if (ObjectIsaChecked(button, AlternateActionButtonClassDefinition(), false)) return kMessageDialogAlternateButton;
  // A plain MessageDialogButton, of none of the three subclasses, has no role.
  return kMessageDialogNoButton;
}

// Answers the address of the field so that the getter and the setter share one mapping. Nil means
// the code names no button.
TULOstring* CaptionOf(MessageDialogObject* dialog, int32_t code) {
  switch (code) {
    case kMessageDialogActionButton:
      return &dialog->actionCaption;
    case kMessageDialogCancelButton:
      return &dialog->cancelCaption;
    case kMessageDialogAlternateButton:
      return &dialog->alternateCaption;
    default:
      return nullptr;
  }
}

void SetVisible(MessageDialogObject* dialog, int32_t code, bool value) {
  // There is no case for the action button: setting its visibility changes nothing, and
  // MessageDialogShowsButton answers true for it regardless.
  if (code == kMessageDialogCancelButton) dialog->hasCancelButton = value;
  if (code == kMessageDialogAlternateButton) dialog->hasAlternateActionButton = value;
}

// False clears the role whichever button it is called on.
void SetRole(int32_t* role, int32_t code, bool value) { *role = value ? code : kMessageDialogNoButton; }

// The button is borrowed from the dialog; MDButtonGetter adds the reference for callers outside.
RuntimeObjectHeader* ButtonOfCode(MessageDialogObject* dialog, int32_t code) {
  switch (code) {
    case kMessageDialogActionButton:
      return dialog->actionButton;
    case kMessageDialogCancelButton:
      return dialog->cancelButton;
    case kMessageDialogAlternateButton:
      return dialog->alternateButton;
    default:
      return nullptr;
  }
}

RuntimeObjectHeader* ShowFor(RuntimeObjectHeader* dialog, void* parentPane) {
  if (!dialog) {
    RaiseNilObjectException();
    return nullptr;
  }
  // Set for this run only and cleared after it, so the dialog keeps no pointer to a window's pane
  // that may be gone later.
  AsDialog(dialog)->parentPane = parentPane;
  const int32_t pressed = ShowMessageDialogModal(AsDialog(dialog));
  AsDialog(dialog)->parentPane = nullptr;
  // Turns the code that ended the run into the button object, with a reference for the caller.
  // Code 0, for example, gives the cancel button.
  return MDButtonGetter(dialog, pressed);
}

}  // namespace

// Buttons store no state of their own: the answer is worked out from the dialog's fields and the
// button's class.
bool MDBBooleanGetter(RuntimeObjectHeader* button, int32_t parameter) {
  MessageDialogObject* dialog = DialogOf(button);
  if (!dialog) return false;
  const int32_t code = CodeOf(button);
  switch (parameter) {
    case kVisibleProperty:
      return MessageDialogShowsButton(dialog, code);
    case kDefaultProperty:
      // The first test is needed because -1 is also the stored value for no default. A button
      // without a role would otherwise match a cleared defaultButton and answer true.
      return code != kMessageDialogNoButton && dialog->defaultButton == code;
    case kCancelProperty:
      return code != kMessageDialogNoButton && dialog->cancelBehaviour == code;
    default:
      return false;
  }
}

void MDBBooleanSetter(RuntimeObjectHeader* button, int32_t parameter, bool value) {
  MessageDialogObject* dialog = DialogOf(button);
  if (!dialog) return;
  const int32_t code = CodeOf(button);
  if (code == kMessageDialogNoButton) return;
  switch (parameter) {
    case kVisibleProperty:
      SetVisible(dialog, code, value);
      break;
    case kDefaultProperty:
      // One field holds the role, so giving it to a button takes it from the previous one. Setting
      // it on the cancel button changes defaultButton from 1 to 0, and the action button then
      // answers false.
      SetRole(&dialog->defaultButton, code, value);
      break;
    case kCancelProperty:
      SetRole(&dialog->cancelBehaviour, code, value);
      break;
    default:
      break;
  }
}

TULOstring MDBCaptionGetter(RuntimeObjectHeader* button, int32_t) {
  MessageDialogObject* dialog = DialogOf(button);
  TULOstring* caption = dialog ? CaptionOf(dialog, CodeOf(button)) : nullptr;
  if (!caption) return nullptr;
  // The caller gets its own reference. The caption can still be empty here, as the standard texts
  // are filled in only by a show.
  RuntimeLockString(*caption);
  return *caption;
}

void MDBCaptionSetter(RuntimeObjectHeader* button, int32_t, TULOstring caption) {
  MessageDialogObject* dialog = DialogOf(button);
  TULOstring* field = dialog ? CaptionOf(dialog, CodeOf(button)) : nullptr;
  if (!field) return;
  // The new string is locked before the old one is unlocked. If both are the same string, the
  // other order could free it before it is stored again.
  RuntimeLockString(caption);
  RuntimeUnlockString(*field);
  *field = caption;
}

// The parameter here is a button code, 0 cancel, 1 action, 2 alternate, and not one of the
// property numbers above. Other values find no button.
RuntimeObjectHeader* MDButtonGetter(RuntimeObjectHeader* dialog, int32_t parameter) {
  if (!dialog) return nullptr;
  RuntimeObjectHeader* button = ButtonOfCode(AsDialog(dialog), parameter);
  RuntimeLockObject(button);
  return button;
}

void MDIconSetter(RuntimeObjectHeader* dialog, uint32_t, int32_t value) {
  if (!dialog) return;
  // Accepts -1 to 3, the ends of the icon enum. A value of 4 raises the out-of-bounds exception,
  // and the early return keeps the previous icon.
  if (value < kMessageDialogNoIcon || value > kMessageDialogQuestion) {
    TULOstring message = StringFromLiteral(("The integer value " + std::to_string(value) +
                                            " is not in the range of enumerated icons for the MessageDialog class.")
                                               .c_str());
    RaiseNewExceptionWithMessage(OutOfBoundsExceptionClassDefinition(), message, 0);
    // Gives up the reference this function got from creating the message.
    StringRelease(message);
    return;
  }
  AsDialog(dialog)->icon = value;
}

RuntimeObjectHeader* MessageDialogShowModal(RuntimeObjectHeader* dialog) { return ShowFor(dialog, nullptr); }

RuntimeObjectHeader* MessageDialogShowModalWithin(RuntimeObjectHeader* dialog, RuntimeObjectHeader* parent) {
  // A nil parent leaves the pane nil, which makes the call the same as MessageDialogShowModal.
  void* pane = parent ? reinterpret_cast<WindowObject*>(parent)->pane : nullptr;
  return ShowFor(dialog, pane);
}

}  // namespace kq
