#include "controls/CheckBox.h"
#include "ui/ActionInterfaces.h"
#include "ui/DataBindingInterfaces.h"

namespace kq {
// Closing the window takes every control's pane away first; the window's
// own pane may be gone by then and is not looked at.
bool RuntimeCheckBoxRouter::StillOpen() const {
  const CheckBoxObject* self = AsCheckBox(mOwner);
  if (self->router != this || !self->control.window) return false;
  const SubPane* pane = self->control.pane;
  return pane && !pane->mClosing;
}

// The control is held for the whole sequence, so that a handler that lets go
// of it does not free it under the checks; a handler that closes the window
// ends the sequence at the next check.
void RuntimeCheckBoxRouter::ValueChanged(SubPane* pane) {
  CheckBoxObject* self = AsCheckBox(mOwner);
  self->state = static_cast<CheckBox*>(pane)->GetState();
  self->value = self->state != kCheckBoxUnchecked;
  if (self->reentered || !StillOpen()) return;
  self->reentered = 1;
  RuntimeObjectHeader* owner = mOwner;
  RuntimeLockObject(owner);
  NotifyDataReceivers(self->dataReceivers);
  if (StillOpen()) {
    FireHandler(owner, CheckBoxEventHook(kClickAction));
    if (StillOpen()) {
      NotifyActionReceivers(self->value ? self->checkedReceivers : self->uncheckedReceivers);
      if (StillOpen()) self->reentered = 0;
    }
  }
  RuntimeUnlockObject(owner);
}

}  // namespace kq
