/*
 * Reads and writes a control property that is kept twice, in the control's record and in its
 * pane's. The exported functions pass the plain field accessor of their type to Get or Set, which
 * choose the record and unpack the offset for it. While a pane exists, its field is what a getter
 * answers; the control's copy, which a write also updates, serves when there is no pane.
 */
#include "ui/PaneAccessors.h"

#include "kernel/objects/FieldAccessors.h"
#include "ui/ControlObject.h"
#include "ui/Pane.h"

namespace kq {
namespace {

constexpr uint32_t kOffsetMask = 0x3FF;
constexpr uint32_t kPaneOffsetShift = 20;

// For example, packed 0x01800040 gives offset 0x40 in the control and 0x18 in the pane.
uint32_t ControlOffset(uint32_t packed) { return packed & kOffsetMask; }
uint32_t PaneOffset(uint32_t packed) { return (packed >> kPaneOffsetShift) & kOffsetMask; }

SubPane* PaneOf(RuntimeObjectHeader* control) { return control ? AsControlObject(control)->pane : nullptr; }

// The shared accessors read and write a field at an offset of any record.
RuntimeObjectHeader* AsRecord(SubPane* pane) { return reinterpret_cast<RuntimeObjectHeader*>(pane); }

template <typename Value>
Value Get(RuntimeObjectHeader* control, uint32_t packed, Value (*getter)(RuntimeObjectHeader*, uint32_t)) {
  // A nil control reads as 0 or nil.
  if (!control) return Value{};
  if (SubPane* pane = PaneOf(control)) return getter(AsRecord(pane), PaneOffset(packed));
  return getter(control, ControlOffset(packed));
}

// Value is deduced from both the argument and the setter, so the two types must agree exactly:
// shortSetter and boolSetter take an int32_t as well.
template <typename Value>
void Set(RuntimeObjectHeader* control, uint32_t packed, Value value,
         void (*setter)(RuntimeObjectHeader*, uint32_t, Value)) {
  if (!control) return;
  if (SubPane* pane = PaneOf(control)) {
    setter(AsRecord(pane), PaneOffset(packed), value);
    // The pane already holds the new value here, while the control's own field still has the old
    // one until the setter below runs.
    pane->Refresh(true);
  }
  setter(control, ControlOffset(packed), value);
}

}  // namespace

int32_t paneIntGetter(RuntimeObjectHeader* control, uint32_t packed) { return Get(control, packed, &intGetter); }

void paneIntSetter(RuntimeObjectHeader* control, uint32_t packed, int32_t value) {
  Set(control, packed, value, &intSetter);
}

int32_t paneShortGetter(RuntimeObjectHeader* control, uint32_t packed) { return Get(control, packed, &shortGetter); }

void paneShortSetter(RuntimeObjectHeader* control, uint32_t packed, int32_t value) {
  Set(control, packed, value, &shortSetter);
}

int32_t paneBoolGetter(RuntimeObjectHeader* control, uint32_t packed) { return Get(control, packed, &boolGetter); }

void paneBoolSetter(RuntimeObjectHeader* control, uint32_t packed, int32_t value) {
  Set(control, packed, value, &boolSetter);
}

TULOstring paneStringGetter(RuntimeObjectHeader* control, uint32_t packed) {
  return Get(control, packed, &stringGetter);
}

void paneStringSetter(RuntimeObjectHeader* control, uint32_t packed, TULOstring value) {
  Set(control, packed, value, &stringSetter);
}

RuntimeObjectHeader* paneObjGetter(RuntimeObjectHeader* control, uint32_t packed) {
  return Get(control, packed, &objGetter);
}

void paneObjSetter(RuntimeObjectHeader* control, uint32_t packed, RuntimeObjectHeader* value) {
  Set(control, packed, value, &objSetter);
}

}  // namespace kq
