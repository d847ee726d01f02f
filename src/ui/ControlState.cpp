// Visibility, enabling, activation, the Tab order and the panel page of a
// control: stored in the instance, and passed to the pane and to the
// controls inside it when the pane exists.
#include "ui/ControlAccessors.h"
#include "ui/ControlObject.h"
#include "ui/ControlWindow.h"
#include "ui/Pane.h"

namespace kq {

// Once there is a pane, its state is the answer, which can differ from the control's own field,
// for instance when FollowParent has passed on a hidden parent's state. Without a pane the field
// answers.
bool ControlVisibleGetter(RuntimeObjectHeader* control, int32_t) {
  if (!control) return false;
  const ControlObject* self = AsControlObject(control);
  return self->pane ? self->pane->mVisible != 0 : self->visible != 0;
}

void ControlVisibleSetter(RuntimeObjectHeader* control, int32_t, bool visible) {
  if (!control) return;
  // The field records the control's own wish, which FollowParent and ReturnToContentPane consult
  // later when the control changes parent.
  AsControlObject(control)->visible = visible;
  ControlBroadcastState(control, visible ? kPaneStateShow : kPaneStateHide);
}

// Reads the control's own field even when a pane exists, unlike ControlVisibleGetter.
bool controlEnabledGetter(RuntimeObjectHeader* control, int32_t) {
  return control && AsControlObject(control)->enabled != 0;
}

void controlEnabledSetter(RuntimeObjectHeader* control, int32_t, bool enabled) {
  if (!control) return;
  AsControlObject(control)->enabled = enabled;
  ControlBroadcastState(control, enabled ? kPaneStateEnable : kPaneStateDisable);
}

// Activation has no field in the instance, so a control without a pane is never active.
bool controlActiveGetter(RuntimeObjectHeader* control, int32_t) {
  SubPane* pane = control ? AsControlObject(control)->pane : nullptr;
  return pane && pane->mActive;
}

bool controlAutoDeactivateGetter(RuntimeObjectHeader* control, int32_t) {
  return control && AsControlObject(control)->autoDeactivate != 0;
}

void controlAutoDeactivateSetter(RuntimeObjectHeader* control, int32_t, bool autoDeactivate) {
  if (!control) return;
  ControlObject* self = AsControlObject(control);
  self->autoDeactivate = autoDeactivate;
  // The pane keeps its own copy, so both must be written or they would disagree.
  if (self->pane) self->pane->mAutoDeactivate = autoDeactivate;
}

void ControlTabStopSetter(RuntimeObjectHeader* control, int32_t, bool tabStop) {
  if (!control) return;
  ControlObject* self = AsControlObject(control);
  self->tabStop = tabStop;
  if (self->pane) self->pane->SetTabStop(tabStop);
}

// A null control gives 0, whereas a control outside the Tab order gives -1.
int32_t ControlTabIndexGetter(RuntimeObjectHeader* control, int32_t) {
  return control ? AsControlObject(control)->tabIndex : 0;
}

void ControlTabIndexSetter(RuntimeObjectHeader* control, int32_t, int32_t index) {
  if (!control) return;
  ControlObject* self = AsControlObject(control);
  self->tabIndex = index;
  // A negative index is stored but not passed on, so the pane keeps the order it had.
  if (index >= 0 && self->pane) self->pane->SetOrderIndex(index);
}

// The controls inside sit on the same page.
void ControlTabPanelIndexSetter(RuntimeObjectHeader* control, int32_t, int32_t index) {
  if (!control) return;
  ControlObject* self = AsControlObject(control);
  self->tabPanelIndex = index;
  ControlList inside;
  ControlsInside(control, inside);
  // Writes the field of each inner control directly; SetPanelIndex below is called for this
  // control's pane alone.
  for (uint32_t i = 0; i < inside.Count(); ++i) AsControlObject(inside[i])->tabPanelIndex = index;
  if (self->pane) self->pane->SetPanelIndex(index);
}

// Converts the stored 1-based page to a 0-based one: 3 reads as 2, and 0, meaning no panel, reads
// as -1. A null control gives 0, the same as the first page.
int32_t ControlPanelIndexGetter(RuntimeObjectHeader* control, int32_t) {
  return control ? AsControlObject(control)->tabPanelIndex - 1 : 0;
}

// The inverse of the getter: index 2 is stored as 3, and -1 is stored as 0, which takes the
// control off the pages.
void ControlPanelIndexSetter(RuntimeObjectHeader* control, int32_t param, int32_t index) {
  ControlTabPanelIndexSetter(control, param, index + 1);
}

}  // namespace kq
