// Closing a control: the controls inside it close first, each getting its
// Close event and losing its pane, and each leaves its window's map, where
// the later members of a control array move down to fill the gap.
#include "ui/ControlAccessors.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/ControlWindow.h"
#include "ui/PaneChainHold.h"
#include "ui/PaneSlots.h"
#include "ui/WindowClass.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

void ClearFocusOn(SubPane* pane) {
  if (pane && GetFocusPane() == pane) RuntimeClearFocus();
}

void TakeOutPane(ControlObject* control) {
  SubPane* pane = control->pane;
  if (!pane) return;
  control->pane = nullptr;
  pane->Detach();
  // Hearing that it is hidden, a plug-in may close the window, and the pane
  // with it: held, it goes only once the hold ends.
  PaneChainHold hold(pane);
  pane->Show(false);
  if (!hold.ClosedMeanwhile()) pane->Close();
}

// Removes the entry under the key when it holds the control; true when it did.
bool RemoveEntry(ControlMap* map, TULOstring key, RuntimeObjectHeader* control) {
  RuntimeObjectHeader* held = nullptr;
  if (!map->Lookup(key, &held) || held != control) return false;
  map->Remove(key);
  return true;
}

// The members after the removed one take one index less.
void RenumberLaterMembers(ControlMap* map, TULOstring name, int32_t removedIndex) {
  for (int32_t k = removedIndex + 1;; ++k) {
    TULOstring key = ArrayMemberKey(name, k);
    RuntimeObjectHeader* member = nullptr;
    const bool found = map->Lookup(key, &member);
    if (found) map->Remove(key);
    StringRelease(key);
    if (!found) return;
    if (IsControl(member)) AsControlObject(member)->index = k - 1;
    TULOstring lowerKey = ArrayMemberKey(name, k - 1);
    map->Insert(lowerKey, member);
    StringRelease(lowerKey);
  }
}

// A window's map holds one reference per entry until the window closes; a
// closed window gave them back and keeps only the controls held elsewhere,
// until they close or their finalizers take them out. A container's map
// holds its references until the container goes.
bool MapHoldsReferences(RuntimeObjectHeader* window) {
  return AsWindowObject(window)->pane || IsContainerControl(window);
}

void LeaveWindow(RuntimeObjectHeader* control) {
  ControlObject* self = AsControlObject(control);
  const bool held = MapHoldsReferences(self->window);
  ControlMap* map = AsWindowObject(self->window)->controls;
  uint32_t removed = 0;
  if (map) {
    // The Name may change meanwhile: the key is made from a reference of our own.
    TULOstring name = StringShare(self->name);
    const int32_t index = self->index;
    if (index == kControlNotInArray) {
      removed += RemoveEntry(map, name, control);
    } else {
      TULOstring key = ArrayMemberKey(name, index);
      if (RemoveEntry(map, key, control)) {
        ++removed;
        RenumberLaterMembers(map, name, index);
      }
      StringRelease(key);
    }
    StringRelease(name);
  }
  removed += ControlMapRemoveEntriesOf(control);
  self->window = nullptr;
  while (held && removed--) RuntimeUnlockObject(control);
}

void CloseOne(RuntimeObjectHeader* control) {
  ControlObject* self = AsControlObject(control);
  ClearFocusOn(self->pane);
  ControlFireEvent(control, kControlClose);
  TakeOutPane(self);
  if (self->window) LeaveWindow(control);
}

}  // namespace

void ControlClose(RuntimeObjectHeader* control) {
  if (!control) return;
  ClearFocusOn(AsControlObject(control)->pane);
  ControlList closing;
  closing.Append(control);
  ControlsInside(control, closing);
  // Each is held until it is closed: a Close handler may drop the others.
  for (uint32_t i = 0; i < closing.Count(); ++i) RuntimeLockObject(closing[i]);
  for (uint32_t i = closing.Count(); i-- > 0;) {
    CloseOne(closing[i]);
    RuntimeUnlockObject(closing[i]);
  }
}

}  // namespace kq
