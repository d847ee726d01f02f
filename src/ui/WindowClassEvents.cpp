/*
 * Calls the event handlers of a window with the argument list that each event declares. Each
 * function gets the handler through WindowEventHandler and casts it to a function type; without a
 * handler nothing is called, and the functions that return a bool answer false. Boolean results
 * pass through LowByte before they are used.
 */
#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/WindowClass.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

// Goes into the failure report as the source path, next to the line number.
const char kSourcePath[] = "../Common/ClassLib/RuntimeWindow";

// The cast is unchecked: the function type given here must agree with the event's row in
// gWindowEvents, both in its parameters and in whether it returns a Boolean.
template <typename Handler>
Handler HandlerOf(RuntimeObjectHeader* window, WindowEvent event) {
  return reinterpret_cast<Handler>(WindowEventHandler(window, event));
}

// A compiled Boolean fills only the low byte of the result register.
bool LowByte(int32_t result) { return static_cast<uint8_t>(result) != 0; }

}  // namespace

void WindowFireEvent(RuntimeObjectHeader* window, WindowEvent event) {
  if (auto handler = HandlerOf<void (*)(RuntimeObjectHeader*)>(window, event)) handler(window);
}

void WindowFireEnableMenuItems(RuntimeObjectHeader* window) { WindowFireEvent(window, kWindowEnableMenuItems); }

void WindowFireAddMenuHandlers(RuntimeObjectHeader* window, RuntimeObjectHeader* source) {
  if (auto handler = HandlerOf<void (*)(RuntimeObjectHeader*, RuntimeObjectHeader*)>(window, kWindowAddMenuHandlers))
    handler(window, source);
}

// A missing window is reported and then counts as not cancelling, the same answer as a window
// without a handler.
bool WindowFireCancelClose(RuntimeObjectHeader* window, bool appQuitting) {
  if (!window) {
    ReportFailure(kSourcePath, __LINE__, "form");
    return false;
  }
  auto handler = HandlerOf<int32_t (*)(RuntimeObjectHeader*, bool)>(window, kWindowCancelClose);
  // Only the low byte counts: a result of 0x100 is false and 0x101 is true, whereas testing the
  // whole register would take both as true.
  return handler && LowByte(handler(window, appQuitting));
}

bool WindowFireKeyDown(RuntimeObjectHeader* window, TULOstring key) {
  auto handler = HandlerOf<int32_t (*)(RuntimeObjectHeader*, TULOstring)>(window, kWindowKeyDown);
  return handler && LowByte(handler(window, key));
}

void WindowFireKeyUp(RuntimeObjectHeader* window, TULOstring key) {
  if (auto handler = HandlerOf<void (*)(RuntimeObjectHeader*, TULOstring)>(window, kWindowKeyUp)) handler(window, key);
}

// Serves the events that take just a position and return nothing, such as MouseMove, MouseDrag and
// MouseUp; MouseDown returns a Boolean and has its own function.
void WindowFirePointEvent(RuntimeObjectHeader* window, WindowEvent event, int32_t x, int32_t y) {
  if (auto handler = HandlerOf<void (*)(RuntimeObjectHeader*, int32_t, int32_t)>(window, event)) handler(window, x, y);
}

bool WindowFireMouseDown(RuntimeObjectHeader* window, int32_t x, int32_t y) {
  auto handler = HandlerOf<int32_t (*)(RuntimeObjectHeader*, int32_t, int32_t)>(window, kWindowMouseDown);
  return handler && LowByte(handler(window, x, y));
}

bool WindowFireMouseWheel(RuntimeObjectHeader* window, int32_t x, int32_t y, int32_t dx, int32_t dy) {
  auto handler =
      HandlerOf<int32_t (*)(RuntimeObjectHeader*, int32_t, int32_t, int32_t, int32_t)>(window, kWindowMouseWheel);
  return handler && LowByte(handler(window, x, y, dx, dy));
}

bool WindowFireConstructContextualMenu(RuntimeObjectHeader* window, RuntimeObjectHeader* base, int32_t x, int32_t y) {
  auto handler = HandlerOf<int32_t (*)(RuntimeObjectHeader*, RuntimeObjectHeader*, int32_t, int32_t)>(
      window, kWindowConstructContextualMenu);
  return handler && LowByte(handler(window, base, x, y));
}

bool WindowFireContextualMenuAction(RuntimeObjectHeader* window, RuntimeObjectHeader* item) {
  auto handler =
      HandlerOf<int32_t (*)(RuntimeObjectHeader*, RuntimeObjectHeader*)>(window, kWindowContextualMenuAction);
  if (!handler) return false;
  // Keeps the item alive through the call, even if the handler drops the last other reference to
  // it. The early return above comes before the lock, so lock and unlock stay paired.
  RuntimeLockObject(item);
  const bool handled = LowByte(handler(window, item));
  RuntimeUnlockObject(item);
  return handled;
}

}  // namespace kq
