// Making a control's pane: the class's CreatePane hook makes the pane of its
// kind, and the pane then takes the control's state. The control's Open
// comes later, from its window, once all its controls exist.
#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/ControlAccessors.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/ControlWindow.h"
#include "ui/MouseCursor.h"
#include "ui/Pane.h"
#include "ui/RuntimePaneDelegate.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

// Tells the pane the state code; false when the control lost the pane on the
// way (a plug-in's state callback may close the control), which may then be
// freed.
bool TellState(const ControlObject* self, SubPane* pane, int32_t code) {
  pane->BroadcastState(code);
  return self->pane == pane;
}

// A control made inside a hidden or disabled container starts hidden or
// disabled, its own properties unchanged. The containers are looked up before
// the pane hears anything: a callback that closes a control changes the map.
bool TakeContainersState(RuntimeObjectHeader* control, SubPane* pane) {
  const ControlObject* self = AsControlObject(control);
  ControlMap* map = self->window ? AsWindowObject(self->window)->controls : nullptr;
  if (!map) return true;
  bool disable = false;
  bool hide = false;
  StringMapIterator<RuntimeObjectHeader*> iterator(map);
  RuntimeObjectHeader* object = nullptr;
  while (iterator.Next(&object)) {
    if (!IsControl(object)) continue;
    const ControlObject* container = AsControlObject(object);
    if (!container->pane || !container->pane->HasChild(pane, true)) continue;
    disable = disable || (!container->enabled && self->enabled);
    hide = hide || (!container->visible && self->visible);
  }
  if (disable && !TellState(self, pane, kPaneStateDisable)) return false;
  return !hide || TellState(self, pane, kPaneStateHide);
}

// Each state code may reach plug-in code that closes the control: the pane is
// used only while the control still has it.
void TakeControlsState(RuntimeObjectHeader* control) {
  ControlObject* self = AsControlObject(control);
  SubPane* pane = self->pane;
  if (!pane) return;
  SubPaneSetRunControl(pane, control);
  pane->mPanelIndex = self->tabPanelIndex;
  if (self->tabIndex >= 0) pane->SetOrderIndex(self->tabIndex);
  if (!self->visible && !TellState(self, pane, kPaneStateHide)) return;
  if (!self->enabled && !TellState(self, pane, kPaneStateDisable)) return;
  pane->SetTabStop(self->tabStop != 0);
  if (!TakeContainersState(control, pane)) return;
  pane->SetHelpTag(self->helpTag);
  pane->mMouseCursor = MouseCursorRecordOf(self->mouseCursor);
  pane->mAutoDeactivate = self->autoDeactivate;
  PaneSetDelegate(pane, new RuntimePaneDelegate(control));
  pane->PaneCreated();
}

}  // namespace

void RuntimeCreateControlPane(RuntimeObjectHeader* control) {
  if (!control) {
    ReportFailure(kControlSource, __LINE__, "We weren't passed in a control, we got nil.");
    return;
  }
  // The CreatePane hook, and the state the pane takes, may close the control
  // and drop it: it goes only once the pane is made.
  RuntimeLockObject(control);
  ControlFireEvent(control, kControlCreatePane);
  TakeControlsState(control);
  RuntimeUnlockObject(control);
}

}  // namespace kq
