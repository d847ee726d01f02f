// Firing a control's events into compiled code. A compiled Boolean fills only
// the low byte of the result.
#include "kernel/objects/MemberLookup.h"
#include "kernel/objects/ObjectEvents.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"

namespace kq {
namespace {

using PlainHandler = void (*)(RuntimeObjectHeader* control);
using KeyHandler = int32_t (*)(RuntimeObjectHeader* control, TULOstring key);
using PointHandler = void (*)(RuntimeObjectHeader* control, int32_t x, int32_t y);
using WheelHandler = int32_t (*)(RuntimeObjectHeader* control, int32_t x, int32_t y, int32_t dx, int32_t dy);
using ItemHandler = int32_t (*)(RuntimeObjectHeader* control, RuntimeObjectHeader* item);

// The cast drops the upper three bytes before the test, because they may hold leftovers: a result
// of 0x1200 counts as false and 0x1201 as true.
bool Took(int32_t result) { return static_cast<uint8_t>(result) != 0; }

// Nothing checks Handler against the event, so the caller must pair each event with the signature
// its handler is compiled for; a wrong pair would pass the wrong arguments. The result is null
// when no handler is found.
template <typename Handler>
Handler HandlerOf(RuntimeObjectHeader* control, ControlEvent event) {
  return reinterpret_cast<Handler>(ControlEventHandler(control, event));
}

}  // namespace

bool IsControl(RuntimeObjectHeader* object) { return ObjectIsAClassNamed(object, ControlClassDefinition()); }

void* ControlEventHandler(RuntimeObjectHeader* control, ControlEvent event) {
  // The event number selects the hook table: numbers below kControlOwnEventCount use Control's own
  // hooks and the rest RectControl's, which receives the number unshifted.
  const ObjectHook* hook = event < kControlOwnEventCount ? ControlOwnEventHook(event) : RectControlEventHook(event);
  return ObjectEventHandler(control, hook);
}

void ControlFireEvent(RuntimeObjectHeader* control, ControlEvent event) {
  if (auto handler = HandlerOf<PlainHandler>(control, event)) handler(control);
}

// Returns true when a handler exists and reports the key as taken; without a handler the && stops
// before the call and the answer is false.
bool ControlFireKeyDown(RuntimeObjectHeader* control, TULOstring key) {
  auto handler = HandlerOf<KeyHandler>(control, kControlKeyDown);
  return handler && Took(handler(control, key));
}

void ControlFireKeyUp(RuntimeObjectHeader* control, TULOstring key) {
  if (auto handler = HandlerOf<KeyHandler>(control, kControlKeyUp)) handler(control, key);
}

// Finds the handler by event name in the control's own table instead of through a hook, so it also
// reaches handlers installed on this one instance.
void ControlFireNamedEvent(RuntimeObjectHeader* control, const char* name) {
  TULOstring eventName = StringFromLiteral(name);
  const int32_t row = EventRowNamed(control, eventName);
  StringRelease(eventName);
  // A null control and an unknown name both give -1, so this test has to come before eventTable is
  // read.
  if (row < 0) return;
  if (auto handler = reinterpret_cast<PlainHandler>(control->eventTable[row].handler)) handler(control);
}

bool ControlFireMouseEnter(RuntimeObjectHeader* control) {
  if (!control) return false;
  ControlFireEvent(control, kControlMouseEnter);
  // Set after the handler returns, so code running inside MouseEnter still sees the previous
  // value.
  AsControlObject(control)->mouseInside = 1;
  return true;
}

// Mirrors ControlFireMouseEnter: the flag is cleared after the handler, and the result is true
// even when no handler exists.
bool ControlFireMouseExit(RuntimeObjectHeader* control) {
  if (!control) return false;
  ControlFireEvent(control, kControlMouseExit);
  AsControlObject(control)->mouseInside = 0;
  return true;
}

// The result says that there was a control, not that a handler ran; ControlHasMouseMove answers
// the latter question. The point is handed over unchanged, unlike in ControlFireMouseWheel.
bool ControlFireMouseMove(RuntimeObjectHeader* control, int32_t x, int32_t y) {
  if (!control) return false;
  if (auto handler = HandlerOf<PointHandler>(control, kControlMouseMove)) handler(control, x, y);
  return true;
}

bool ControlFireMouseWheel(RuntimeObjectHeader* control, int32_t x, int32_t y, int32_t dx, int32_t dy) {
  auto handler = HandlerOf<WheelHandler>(control, kControlMouseWheel);
  if (!control || !handler) return false;
  const ControlObject* self = AsControlObject(control);
  // The point is made relative to the control, while the deltas pass through as they are: x 130
  // with left 100 reaches the handler as 30.
  return Took(handler(control, x - self->left, y - self->top, dx, dy));
}

bool ControlHasMouseMove(RuntimeObjectHeader* control) {
  return control && ControlEventHandler(control, kControlMouseMove) != nullptr;
}

bool ControlFireContextualMenuAction(RuntimeObjectHeader* control, RuntimeObjectHeader* item) {
  auto handler = HandlerOf<ItemHandler>(control, kControlContextualMenuAction);
  if (!control || !handler) return false;
  // Holds the item across the call, so that a handler which lets go of its own references does not
  // end the item's life midway.
  RuntimeLockObject(item);
  const bool took = Took(handler(control, item));
  RuntimeUnlockObject(item);
  return took;
}

}  // namespace kq
