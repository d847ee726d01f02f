#include "kernel/application/MainLoop.h"

#include <algorithm>

#include "kernel/application/Application.h"
#include "kernel/application/ApplicationState.h"
#include "kernel/application/BackgroundTask.h"
#include "kernel/application/CancelState.h"
#include "kernel/registration/CommunicationPoint.h"
#include "kernel/exceptions/MainLoopCatch.h"
#include "kernel/application/MainLoopPump.h"
#include "kernel/application/Pollable.h"
#include "kernel/threads/ForeignThreadCalls.h"
#include "kernel/threads/Scheduler.h"
#include "kernel/application/SignalQuit.h"
#include "kernel/application/Toolbox.h"
#include "kernel/registration/WindowingPoint.h"

namespace kq {

namespace {

// How long the pump may wait for an event: for the next one in RuntimeRun's
// loop, not at all in DoEvents's pass, at most the rest of its pause after it.
constexpr int32_t kWaitForNextEvent = -1;
int32_t gPumpWaitMilliseconds = kWaitForNextEvent;

// Set while the application refuses to quit by itself (its CancelClose), so
// that the loop waits for events again instead of asking on and on.
bool gAutoQuitRefused = false;

// Only RuntimeRun's loop ends the application this way: DoEvents during the
// Open event, before any window could open, must not.
bool AutoQuitDue() {
  return !gWindowing->anyWindowOpen() && !RuntimeIsQuitting() && RuntimeIsRunning() && ApplicationAutoQuitEnabled();
}

// A pane that holds the mouse gets MouseDrag on every iteration, events or
// not, so the pump must not wait then; nor while some background task has no
// time-out of its own to wake the loop; nor when the application is about to
// quit by itself, which may well have no event left to wait for. A wait that
// DoEvents's pause bounds already ends before such work is due.
void PumpOnce() {
  if (gWindowing->dragHeldPane()) {
    MainLoopPumpGTK(false);
    return;
  }
  const bool quitPending = AutoQuitDue() && !gAutoQuitRefused;
  if (gPumpWaitMilliseconds > 0 && !quitPending) {
    MainLoopPumpGTKWithin(static_cast<uint32_t>(gPumpWaitMilliseconds));
    return;
  }
  MainLoopPumpGTK(gPumpWaitMilliseconds == kWaitForNextEvent && !AnyBackgroundTaskActive() && !quitPending);
}

// One iteration whose pump waits as asked; DoEvents's passes nest in the
// handlers of others, and each gives the outer one its wait back.
void IterateWaiting(int32_t waitMilliseconds) {
  ServePendingQuitSignal();
  const int32_t outer = gPumpWaitMilliseconds;
  gPumpWaitMilliseconds = waitMilliseconds;
  RuntimeMainLoopIteration();
  gPumpWaitMilliseconds = outer;
}

// Longer than any pause of DoEvents, short enough to count in milliseconds.
constexpr uint32_t kLongestTaskWaitTicks = 0x7fffffff / 1000;

// How long DoEvents's pause may wait for an event before the main loop has
// work of its own: a thread to give the processor to, a task without a
// time-out of its own, a pane that holds the mouse.
uint32_t MillisecondsUntilLoopWork(uint32_t limit) {
  if (gWindowing->dragHeldPane()) return 0;
  const uint32_t ticks = TicksUntilNextBackgroundTask(kLongestTaskWaitTicks, true);
  limit = std::min(limit, TicksToMilliseconds(static_cast<int32_t>(ticks)));
  return ThreadTimeUntilAnotherCanRun(ThreadCurrentRecord(), limit);
}

// DoEvents's pause on the main thread: passes whose wait watches every source
// of the main loop (sockets, serial ports, timers, signals, windows) serve
// what arrives at once, until the time is up.
void ServeMainLoopFor(uint32_t milliseconds) {
  const uint32_t start = ThreadMilliseconds();
  for (uint32_t spent = 0; spent < milliseconds; spent = ThreadMilliseconds() - start) {
    IterateWaiting(static_cast<int32_t>(MillisecondsUntilLoopWork(milliseconds - spent)));
  }
}

void AutoQuitIfDue() {
  gAutoQuitRefused = false;
  if (!AutoQuitDue()) return;
  ApplicationQuit(nullptr, true);
  gAutoQuitRefused = !RuntimeIsQuitting();
}

}  // namespace

void RuntimeMainLoopIteration() {
  gWindowing->showPendingWindows();
  PumpOnce();
  gWindowing->idleFocusedPane();
  PollAllObjects();
  gCommunication->serialTickAll();
  gCommunication->socketPollAll(false);
  ClearUserCancelled();
  RunBackgroundTasks(true);
  AutoQuitIfDue();
}

void RuntimeRunMainLoop() {
  while (!RuntimeIsQuitting()) CallFunctionWithExceptionHandling(&RuntimeMainLoopIteration);
  gWindowing->closeAllWindows();
}

void MainLoopDoEvents(bool block) {
  ServePendingQuitSignal();
  if (!ThreadIsMainThread()) {
    YieldToNextThread();
    return;
  }
  IterateWaiting(block ? kWaitForNextEvent : 0);
}

void RuntimeDoEvents(RuntimeObjectHeader*, int32_t milliseconds) {
  if (!ThreadCallIsOwn("RuntimeDoEvents", __builtin_return_address(0))) return;
  MainLoopDoEvents(false);
  if (milliseconds > 0 && ThreadIsMainThread()) {
    ServeMainLoopFor(static_cast<uint32_t>(milliseconds));
  } else if (milliseconds >= 0) {
    ThreadSleepCurrent(milliseconds);
  }
}

}  // namespace kq
