#include "debugger/DebuggerCommandLoop.h"

#include <poll.h>

#include <cstdio>
#include <cstdlib>

#include "debugger/DebuggerCommands.h"
#include "debugger/DebuggerState.h"
#include "kernel/application/BackgroundTask.h"
#include "kernel/application/Pollable.h"
#include "kernel/application/ShutdownTask.h"
#include "kernel/application/Timer.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/threads/Scheduler.h"
#include "net/SerialPorts.h"
#include "net/SocketLayer.h"

namespace kq {
namespace {

// Between passes a stopped program sleeps on its link rather than spinning;
// the bound keeps the run-time's own tasks on time.
constexpr int kLongestWaitMs = 10;
constexpr int kMillisecondsPerTick = 1000 / 60;

void HoldRuntimeStill() {
  ThreadSwitchingDisable();
  TimerPollingSuspend();
  SerialTicksSuspend();
  SocketEventsSuspend();
}

void LetRuntimeGo() {
  ThreadSwitchingEnable();
  TimerPollingResume();
  SerialTicksResume();
  SocketEventsResume();
}

void ReleaseHeldObjects() {
  for (uint32_t i = gDebugger.held.Count(); i-- > 0;) {
    RuntimeObjectHeader* object = gDebugger.held[i];
    gDebugger.held.RemoveAt(i);
    RuntimeUnlockObject(object);
  }
}

}  // namespace

DSDelegate gDSDelegate;

// A request that resumes is not undone by the requests that came after it in
// the same read: TCP may join them in one segment.
void DSDelegate::CommandReceived(const std::string& tag, const std::string& arguments) {
  if (DebuggerCommandDispatch(tag, arguments)) resume = 1;
}

void DSDelegate::Connected() { connected = 1; }

void DSDelegate::ConnectionLost() {
  connected = 0;
  DebuggerExitProcess();
}

void DebuggerPumpEvents() {
  PollAllObjects();
  SocketPollAll(true);
  RunBackgroundTasks(false);
}

void DebuggerWaitForLink() {
  DebuggerConnection* connection = DebuggerCurrentConnection();
  const int descriptor = connection ? connection->Handle() : -1;
  const int untilTask = static_cast<int>(TicksUntilNextBackgroundTask(1)) * kMillisecondsPerTick;
  pollfd link{descriptor, POLLIN, 0};
  poll(&link, descriptor >= 0 ? 1 : 0, untilTask < kLongestWaitMs ? untilTask : kLongestWaitMs);
}

void DebuggerCommandLoop() {
  gDebugger.stopRequest = 0;
  // Without a link nothing could ever resume the program.
  if (!gDebugger.link) {
    ReportFailure("DebuggerSupport", 0, "sDebugClientSocket");
    return;
  }
  HoldRuntimeStill();
  gDSDelegate.resume = 0;
  for (;;) {
    DebuggerPumpEvents();
    if (gDSDelegate.resume) break;
    DebuggerWaitForLink();
  }
  LetRuntimeGo();
  ReleaseHeldObjects();
}

void DebuggerStopRequest() {
  gDebugger.stepMode = kStepNext;
  gDebugger.stepFrame = 0;
  gDebugger.stepThreadSerial = ThreadMainRecord()->mSerial;
  gDebugger.stopRequest = 1;
}

void DebuggerExitProcess() {
  if (DebuggerConnection* connection = DebuggerCurrentConnection()) {
    connection->Close();
    DebuggerConnectionHolder* holder = gDebugger.link;
    gDebugger.link = nullptr;
    DebuggerConnectionHolderRelease(holder);
  }
  if (ThreadIsMainThread()) {
    RunShutdownTasks();
    std::exit(1);
  }
  // Stopped on an application thread, the main thread waits for its turn:
  // ending the process from here must not wait for it, as the static
  // destructors would. What must go with the process (the plug-ins' copies)
  // goes through quick_exit's handlers.
  std::fflush(nullptr);
  std::quick_exit(1);
}

}  // namespace kq
