#include "kernel/application/MainLoop.h"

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
#include "kernel/registration/WindowingPoint.h"

namespace kq {

namespace {

// Cleared only while DoEvents asks for a pump that does not wait.
bool gBlocking = true;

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
// quit by itself, which may well have no event left to wait for.
void PumpOnce() {
  if (gWindowing->dragHeldPane()) {
    MainLoopPumpGTK(false);
    return;
  }
  const bool quitPending = AutoQuitDue() && !gAutoQuitRefused;
  MainLoopPumpGTK(gBlocking && !AnyBackgroundTaskActive() && !quitPending);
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
  gBlocking = block;
  RuntimeMainLoopIteration();
  gBlocking = true;
}

void RuntimeDoEvents(RuntimeObjectHeader*, int32_t milliseconds) {
  if (!ThreadCallIsOwn("RuntimeDoEvents", __builtin_return_address(0))) return;
  MainLoopDoEvents(false);
  if (milliseconds >= 0) ThreadSleepCurrent(milliseconds);
}

}  // namespace kq
