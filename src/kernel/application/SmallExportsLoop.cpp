#include "kernel/application/SmallExportsLoop.h"

#include <sys/time.h>

#include "kernel/application/BackgroundTask.h"
#include "kernel/application/CancelState.h"
#include "kernel/application/DebugMode.h"
#include "kernel/registration/CommunicationPoint.h"
#include "kernel/application/MainLoop.h"
#include "kernel/application/Pollable.h"
#include "kernel/application/SignalQuit.h"
#include "kernel/application/Toolbox.h"
#include "kernel/threads/ForeignThreadCalls.h"
#include "kernel/threads/Scheduler.h"

namespace kq {

namespace {

// Reading the clock on every pass of a tight loop would cost more than the loop.
constexpr uint32_t kCallsPerCheck = 50;
// The cancel key is read at most once a second.
constexpr uint32_t kTicksPerFullPass = 60;

struct BackgroundThrottle {
  uint32_t calls = 0;
  uint32_t lastCheckTick = 0;
  uint32_t lastFullPassTick = 0;
};

// The main thread's, which runs the tasks and polls.
BackgroundThrottle gThrottle;

// Each application Thread's own: one shared with the main thread, or with
// another Thread, would let one caller's checks use up another's.
thread_local BackgroundThrottle tThreadThrottle;

// Sockets with an owner object raise its events, which must wait for the main
// loop; the others are polled only for debugging, to keep the link served.
void PollFromLoop() {
  if (!RuntimeInDebugMode()) return;
  gCommunication->socketPollAll(true);
  PollAllObjects();
}

// A Thread's long loop hands the processor on once a tick, as
// YieldToNextThread does. Running the tasks there would yield from inside the
// scheduler's own task, which then counts as running and is never run again:
// the main loop would stop handing the processor on, and the Thread would
// never be picked again.
void YieldFromThreadLoop() {
  BackgroundThrottle& throttle = tThreadThrottle;
  if (++throttle.calls < kCallsPerCheck) return;
  throttle.calls = 0;
  const uint32_t now = TickCount();
  if (now == throttle.lastCheckTick) return;
  throttle.lastCheckTick = now;
  ThreadSchedulerYield();
}

}  // namespace

uint32_t RuntimeTicks() { return TickCount(); }

double RuntimeMicroseconds() {
  timeval now;
  gettimeofday(&now, nullptr);
  return static_cast<double>(now.tv_sec) * 1000000.0 + now.tv_usec;
}

void RuntimeBeep() { SysBeep(); }

void RuntimeBackgroundTask() {
  if (!ThreadIsMainThread()) {
    if (ThreadCallIsOwn("RuntimeBackgroundTask", __builtin_return_address(0))) YieldFromThreadLoop();
    return;
  }
  ServePendingQuitSignal();
  if (++gThrottle.calls < kCallsPerCheck) return;
  gThrottle.calls = 0;
  const uint32_t now = TickCount();
  if (now == gThrottle.lastCheckTick) return;
  RunBackgroundTasks(false);
  if (now - gThrottle.lastFullPassTick > kTicksPerFullPass) {
    PollUserCancelKey();
    gThrottle.lastFullPassTick = now;
  }
  PollFromLoop();
  gThrottle.lastCheckTick = now;
}

// The iteration clears the flag as it ends, so the key is read after it.
bool getUserCancelled() {
  MainLoopDoEvents(false);
  return PollUserCancelKey();
}

}  // namespace kq
