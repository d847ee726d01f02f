// Time and event processing for compiled code: ticks, microseconds, the beep,
// and the cooperative processing that long loops call on every pass.
#pragma once

#include <cstdint>

namespace kq {

// Exported.
uint32_t RuntimeTicks();
// Seconds and microseconds of the wall clock, as microseconds.
double RuntimeMicroseconds();
void RuntimeBeep();
// Called by compiled code inside long loops: cheap on most calls, it runs the
// due background tasks and polls only when the tick changed, and reads the
// cancel key at most once a second. On an application Thread it only hands
// the processor on, at most once a tick, and comes back.
void RuntimeBackgroundTask();
// One main-loop iteration that does not wait, then whether the user is
// holding the cancel key.
bool getUserCancelled();

}  // namespace kq
