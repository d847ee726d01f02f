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

BackgroundThrottle gThrottle;

// Sockets with an owner object raise its events, which must wait for the main
// loop; the others are polled only for debugging, to keep the link served.
void PollFromLoop() {
  if (!RuntimeInDebugMode()) return;
  gCommunication->socketPollAll(true);
  PollAllObjects();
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
