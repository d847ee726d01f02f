/*
 * Keeps the cancel flag and the wait cursor count for long operations, polling Escape through the
 * registered keyboard.
 */
#include "kernel/application/CancelState.h"

#include <cstdint>

#include "kernel/registration/KeyboardPoint.h"
#include "kernel/application/MainLoopPump.h"

namespace kq {

namespace {

constexpr uint32_t kEscapeKeyCode = 53;

bool gUserCancelled = false;
int32_t gAutoWaitCursorDisableCount = 0;

}  // namespace

void ClearUserCancelled() { gUserCancelled = false; }

bool PollUserCancelKey() {
  gUserCancelled = gKeyboard->classicKeyIsDown(kEscapeKeyCode);
  return gUserCancelled;
}

bool ProcessEventAndCheckCancel() {
  // Pending events are handled before the key is polled.
  MainLoopPumpGTK(false);
  return PollUserCancelKey();
}

// A count, not a flag: two disables need two enables to return to 0.
void DisableAutoWaitCursor() { ++gAutoWaitCursorDisableCount; }

void EnableAutoWaitCursor() { --gAutoWaitCursorDisableCount; }

}  // namespace kq
