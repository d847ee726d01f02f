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

// A control made inside a hidden or disabled container starts hidden or
// disabled, its own properties unchanged.
void TakeContainersState(RuntimeObjectHeader* control) {
  ControlObject* self = AsControlObject(control);
  ControlMap* map = self->window ? AsWindowObject(self->window)->controls : nullptr;
  if (!map) return;
  StringMapIterator<RuntimeObjectHeader*> iterator(map);
  RuntimeObjectHeader* object = nullptr;
  while (iterator.Next(&object)) {
    if (!IsControl(object)) continue;
    const ControlObject* container = AsControlObject(object);
    if (!container->pane || !container->pane->HasChild(self->pane, true)) continue;
    if (!container->enabled && self->enabled) self->pane->BroadcastState(kPaneStateDisable);
    if (!container->visible && self->visible) self->pane->BroadcastState(kPaneStateHide);
  }
}

}  // namespace

void RuntimeCreateControlPane(RuntimeObjectHeader* control) {
  if (!control) {
    ReportFailure(kControlSource, __LINE__, "We weren't passed in a control, we got nil.");
    return;
  }
  ControlFireEvent(control, kControlCreatePane);
  ControlObject* self = AsControlObject(control);
  SubPane* pane = self->pane;
  if (!pane) return;
  SubPaneSetRunControl(pane, control);
  pane->mPanelIndex = self->tabPanelIndex;
  if (self->tabIndex >= 0) pane->SetOrderIndex(self->tabIndex);
  if (!self->visible) pane->BroadcastState(kPaneStateHide);
  if (!self->enabled) pane->BroadcastState(kPaneStateDisable);
  pane->SetTabStop(self->tabStop != 0);
  TakeContainersState(control);
  pane->SetHelpTag(self->helpTag);
  pane->mMouseCursor = MouseCursorRecordOf(self->mouseCursor);
  pane->mAutoDeactivate = self->autoDeactivate;
  PaneSetDelegate(pane, new RuntimePaneDelegate(control));
  pane->PaneCreated();
}

}  // namespace kq
