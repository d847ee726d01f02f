// A ContainerControl's properties that live in its EmbeddedWindowControl:
// they answer 0, or do nothing, while the container has none.
#include "ui/WindowClassContainer.h"

#include "kernel/objects/FieldAccessors.h"
#include "ui/ControlAccessors.h"
#include "ui/ControlObject.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

// Folds two cases into one nil: no container, and a container that has no control yet. The
// accessors below need only one test.
RuntimeObjectHeader* EmbeddedControlOf(RuntimeObjectHeader* container) {
  return container ? AsWindowObject(container)->embeddedControl : nullptr;
}

// Takes a reference on behalf of the caller and hands the same pointer back. The object can be
// nil, as when eWindowControlGetter finds no control.
RuntimeObjectHeader* LockedField(RuntimeObjectHeader* object) {
  RuntimeLockObject(object);
  return object;
}

}  // namespace

// The name is kept in the container itself, so it can be set before there is an embedded control.
void eWindowInitialParentSetter(RuntimeObjectHeader* container, int32_t, TULOstring name) {
  if (container) StringAssign(&AsWindowObject(container)->initialParent, &name);
}

// The offset counts from the start of the control's object, not the container's, and is not
// checked here. The TabPanelIndex row, for example, passes offsetof(ControlObject, tabPanelIndex).
int32_t eWindowIntPassThroughGetter(RuntimeObjectHeader* container, uint32_t offset) {
  RuntimeObjectHeader* control = EmbeddedControlOf(container);
  return control ? intGetter(control, offset) : 0;
}

bool eWindowBoolPassThroughGetter(RuntimeObjectHeader* container, uint32_t offset) {
  RuntimeObjectHeader* control = EmbeddedControlOf(container);
  return control && boolGetter(control, offset);
}

// Serves the properties that need no more than a store at an offset. Enabled and AutoDeactivate
// are Booleans too, but their rows name setters that go through Control's own.
void eWindowBoolPassThroughSetter(RuntimeObjectHeader* container, uint32_t offset, bool value) {
  if (RuntimeObjectHeader* control = EmbeddedControlOf(container)) boolSetter(control, offset, value);
}

// With no control the answer is a nil string.
TULOstring eWindowStringPassThroughGetter(RuntimeObjectHeader* container, uint32_t offset) {
  RuntimeObjectHeader* control = EmbeddedControlOf(container);
  return control ? stringGetter(control, offset) : nullptr;
}

bool eWindowEnabledGetter(RuntimeObjectHeader* container, int32_t) {
  RuntimeObjectHeader* control = EmbeddedControlOf(container);
  return control && AsControlObject(control)->enabled;
}

RuntimeObjectHeader* eWindowControlGetter(RuntimeObjectHeader* container, int32_t) {
  return LockedField(EmbeddedControlOf(container));
}

// Unlike its neighbours this reads the container's own field, so the answer does not depend on the
// embedded control.
RuntimeObjectHeader* eWindowContainingWindowGettter(RuntimeObjectHeader* container, int32_t) {
  return container ? LockedField(AsWindowObject(container)->containingWindow) : nullptr;
}

// Adds no reference of its own: whatever ControlParentGetter returns is passed on as it is.
RuntimeObjectHeader* eWindowParentGetter(RuntimeObjectHeader* container, int32_t) {
  RuntimeObjectHeader* control = EmbeddedControlOf(container);
  return control ? ControlParentGetter(control, 0) : nullptr;
}

// A value set while there is no control is dropped, not kept for later. The same holds for the
// other setters here that forward to the control.
void eWindowParentSetter(RuntimeObjectHeader* container, int32_t, RuntimeObjectHeader* parent) {
  if (RuntimeObjectHeader* control = EmbeddedControlOf(container)) ControlParentSetter(control, 0, parent);
}

int32_t eWindowTabIndexGetter(RuntimeObjectHeader* container, int32_t) {
  RuntimeObjectHeader* control = EmbeddedControlOf(container);
  return control ? ControlTabIndexGetter(control, 0) : 0;
}

void eWindowTabIndexSetter(RuntimeObjectHeader* container, int32_t, int32_t index) {
  if (RuntimeObjectHeader* control = EmbeddedControlOf(container)) ControlTabIndexSetter(control, 0, index);
}

bool eWindowTabStopGetter(RuntimeObjectHeader* container, int32_t) {
  RuntimeObjectHeader* control = EmbeddedControlOf(container);
  return control && AsControlObject(control)->tabStop;
}

void eWindowTabStopSetter(RuntimeObjectHeader* container, int32_t, bool tabStop) {
  if (RuntimeObjectHeader* control = EmbeddedControlOf(container)) ControlTabStopSetter(control, 0, tabStop);
}

// Has no getter beside it: the property table reads TabPanelIndex through
// eWindowIntPassThroughGetter with the field's offset.
void eWindowTabPanelIndexSetter(RuntimeObjectHeader* container, int32_t, int32_t index) {
  if (RuntimeObjectHeader* control = EmbeddedControlOf(container)) ControlTabPanelIndexSetter(control, 0, index);
}

void eWindowEnabledSetter(RuntimeObjectHeader* container, int32_t, bool enabled) {
  if (RuntimeObjectHeader* control = EmbeddedControlOf(container)) controlEnabledSetter(control, 0, enabled);
}

// Only the write needs Control's own setter; reading goes through the Boolean pass-through with an
// offset.
void eWindowAutoDeactivateSetter(RuntimeObjectHeader* container, int32_t, bool autoDeactivate) {
  if (RuntimeObjectHeader* control = EmbeddedControlOf(container)) {
    controlAutoDeactivateSetter(control, 0, autoDeactivate);
  }
}

void eWindowHelpTagSetter(RuntimeObjectHeader* container, int32_t, TULOstring text) {
  if (RuntimeObjectHeader* control = EmbeddedControlOf(container)) controlHelpTagSetter(control, 0, text);
}

}  // namespace kq
