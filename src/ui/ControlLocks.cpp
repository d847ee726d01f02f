// The lock flags, which tie a control's edges to those of its container when
// the container is resized; the pane's layout reads them.
#include "ui/ControlAccessors.h"
#include "ui/ControlObject.h"

namespace kq {
namespace {

// The member pointer selects which of the four flags to use, so the null check lives in one place;
// a null control reads as unlocked.
bool Read(RuntimeObjectHeader* control, uint8_t ControlObject::*flag) {
  return control && AsControlObject(control)->*flag != 0;
}

// Changes the field and nothing else: no pane is moved or redrawn here, so a new lock shows its
// effect when layout next reads it. A null control is ignored.
void Write(RuntimeObjectHeader* control, uint8_t ControlObject::*flag, bool lock) {
  if (control) AsControlObject(control)->*flag = lock;
}

}  // namespace

bool controlLockLeftGetter(RuntimeObjectHeader* control, int32_t) { return Read(control, &ControlObject::lockLeft); }

// The unnamed second argument, present in each accessor here, is ignored; the function itself
// fixes which edge is meant.
void controlLockLeftSetter(RuntimeObjectHeader* control, int32_t, bool lock) {
  Write(control, &ControlObject::lockLeft, lock);
}

bool controlLockTopGetter(RuntimeObjectHeader* control, int32_t) { return Read(control, &ControlObject::lockTop); }

void controlLockTopSetter(RuntimeObjectHeader* control, int32_t, bool lock) {
  Write(control, &ControlObject::lockTop, lock);
}

bool controlLockRightGetter(RuntimeObjectHeader* control, int32_t) { return Read(control, &ControlObject::lockRight); }

void controlLockRightSetter(RuntimeObjectHeader* control, int32_t, bool lock) {
  Write(control, &ControlObject::lockRight, lock);
}

bool controlLockBottomGetter(RuntimeObjectHeader* control, int32_t) {
  return Read(control, &ControlObject::lockBottom);
}

void controlLockBottomSetter(RuntimeObjectHeader* control, int32_t, bool lock) {
  Write(control, &ControlObject::lockBottom, lock);
}

}  // namespace kq
