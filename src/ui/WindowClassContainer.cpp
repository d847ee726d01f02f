// A ContainerControl's properties that live in its EmbeddedWindowControl, and
// its embedding into a host window, control or panel page. The run-time has
// no EmbeddedWindowControl yet, so every container is without one: the
// pass-throughs answer 0 and embedding stops after checking its arguments.
#include "ui/WindowClassContainer.h"

#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/CommonRunView";

RuntimeObjectHeader* EmbeddedControlOf(RuntimeObjectHeader* container) {
  return container ? AsWindowObject(container)->embeddedControl : nullptr;
}

bool CheckContainer(RuntimeObjectHeader* container, int line) {
  if (container) return true;
  ReportFailure(kSourcePath, line, "templateWindow");
  return false;
}

RuntimeObjectHeader* LockedField(RuntimeObjectHeader* object) {
  RuntimeLockObject(object);
  return object;
}

}  // namespace

void eWindowInitialParentSetter(RuntimeObjectHeader* container, int32_t, TULOstring name) {
  if (container) StringAssign(&AsWindowObject(container)->initialParent, &name);
}

int32_t eWindowIntPassThroughGetter(RuntimeObjectHeader* container, uint32_t offset) {
  RuntimeObjectHeader* control = EmbeddedControlOf(container);
  return control ? intGetter(control, offset) : 0;
}

bool eWindowBoolPassThroughGetter(RuntimeObjectHeader* container, uint32_t offset) {
  RuntimeObjectHeader* control = EmbeddedControlOf(container);
  return control && boolGetter(control, offset);
}

void eWindowBoolPassThroughSetter(RuntimeObjectHeader* container, uint32_t offset, bool value) {
  if (RuntimeObjectHeader* control = EmbeddedControlOf(container)) boolSetter(control, offset, value);
}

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

RuntimeObjectHeader* eWindowContainingWindowGettter(RuntimeObjectHeader* container, int32_t) {
  return container ? LockedField(AsWindowObject(container)->containingWindow) : nullptr;
}

void EmbedWithin(RuntimeObjectHeader* container, RuntimeObjectHeader* hostWindow, int32_t, int32_t, int32_t, int32_t) {
  if (!CheckContainer(container, __LINE__)) return;
  if (!hostWindow) RaiseNilObjectException();
}

void EmbedWithinControl(RuntimeObjectHeader* container, RuntimeObjectHeader* hostControl, int32_t, int32_t, int32_t,
                        int32_t) {
  if (!CheckContainer(container, __LINE__)) return;
  if (!hostControl) {
    RaiseNilObjectException();
    return;
  }
  if (!IsControl(hostControl) || !AsControlObject(hostControl)->window) {
    RaiseNewExceptionOfDefinition(InvalidParentExceptionClassDefinition());
  }
}

void EmbedWithinPanel(RuntimeObjectHeader* container, RuntimeObjectHeader*, int32_t, int32_t, int32_t, int32_t,
                      int32_t) {
  if (!EmbeddedControlOf(container)) {
    ReportFailure(kSourcePath, __LINE__, "templateWindow and templateWindow->mEmbeddedWindowControl");
  }
}

}  // namespace kq
