/*
 * Holds the cancel flag and the wait-cursor count, which has no floor: each enable must follow its
 * own disable.
 */
#include "kernel/CancelState.h"

#include <cstdint>

namespace kq {

namespace {

bool gUserCancelled = false;
int32_t gAutoWaitCursorDisableCount = 0;

}  // namespace

void ClearUserCancelled() { gUserCancelled = false; }

void DisableAutoWaitCursor() { ++gAutoWaitCursorDisableCount; }

void EnableAutoWaitCursor() { --gAutoWaitCursorDisableCount; }

}  // namespace kq
