// The data-notification binding: a notifier that the field follows (its
// text pulled in on every notification) and that the field updates.
#include "text/EditField.h"
#include "ui/ControlAccessors.h"
#include "ui/DataBindingInterfaces.h"

namespace kq {
namespace {

using ReceiverCall = void (*)(RuntimeObjectHeader*, RuntimeObjectHeader*);
using StringAnswer = TULOstring (*)(RuntimeObjectHeader*);
using BooleanAnswer = bool (*)(RuntimeObjectHeader*);
using StringCall = void (*)(RuntimeObjectHeader*, TULOstring);

// Does nothing for a null notifier or when the lookup finds no such method, so
// EditFieldSetDataSource can call it for an absent old or new notifier.
void CallReceiverMethod(RuntimeObjectHeader* notifier, const char* name, RuntimeObjectHeader* control) {
  if (!notifier) return;
  if (auto call = reinterpret_cast<ReceiverCall>(DataBindingMethod(notifier, DataNotifierInterface(), name))) {
    call(notifier, control);
  }
}

// Text and enabled state are pulled independently: a notifier may offer either one, and the
// enabled state is applied even when there is no pane.
void PullFromNotifier(RuntimeObjectHeader* control) {
  RuntimeObjectHeader* notifier = AsEditField(control)->dataNotifier;
  if (!notifier) return;
  auto getString = reinterpret_cast<StringAnswer>(DataBindingMethod(notifier, StringProviderInterface(), "getString"));
  EditControl* pane = EditPaneOf(control);
  if (getString && pane) {
    TULOstring text = getString(notifier);
    pane->SetText(text);
    // The string returned by getString is released here once the pane has been given it.
    StringRelease(text);
  }
  auto available =
      reinterpret_cast<BooleanAnswer>(DataBindingMethod(notifier, DataAvailableProviderInterface(), "DataAvailable"));
  if (available) controlEnabledSetter(control, 0, uint8_t(available(notifier)) != 0);
}

}  // namespace

void EditFieldSetDataSource(RuntimeObjectHeader* control, RuntimeObjectHeader* notifier) {
  EditFieldObject* self = AsEditField(control);
  CallReceiverMethod(self->dataNotifier, "removeDataNotificationReceiver", control);
  // The new notifier is locked before the old one is unlocked. If both are the same object with
  // one lock, the count goes 1, 2, 1 and never reaches 0 in between.
  if (notifier) RuntimeLockObject(notifier);
  RuntimeUnlockObject(self->dataNotifier);
  self->dataNotifier = notifier;
  CallReceiverMethod(notifier, "addDataNotificationReceiver", control);
  PullFromNotifier(control);
}

// Sends the pane's current text to the notifier. Without a pane it sends a null string, not the
// text kept in the field.
void EditPushToNotifier(RuntimeObjectHeader* control) {
  RuntimeObjectHeader* notifier = AsEditField(control)->dataNotifier;
  if (!notifier) return;
  auto setString = reinterpret_cast<StringCall>(DataBindingMethod(notifier, StringInterfaceInterface(), "setString"));
  if (!setString) return;
  EditControl* pane = EditPaneOf(control);
  TULOstring text = pane ? pane->GetTextUTF8() : nullptr;
  setString(notifier, text);
  StringRelease(text);
}

}  // namespace kq
