/*
 * Stops the program and serves the front end's commands, whether the stop comes from a direct
 * break, the statement hook, a raised exception or the main-loop poller. Each stop takes the
 * in-debugger guard, records the frame, sends its tag and stays in the command loop until that
 * returns. A direct break without a connection first makes one and then installs the exception and
 * destruction hooks, the poller and the breakpoint table. The statement hook never connects:
 * without a connection it lets the program run on.
 */
#include "debugger/DebuggerStops.h"

#include <cstdio>
#include <cstdlib>

#include "debugger/DebuggerBreakpoints.h"
#include "debugger/DebuggerCommandLoop.h"
#include "debugger/DebuggerState.h"
#include "debugger/DebuggerValueText.h"
#include "debugger/DebuggerWireFields.h"
#include "kernel/application/DebugMode.h"
#include "kernel/application/Pollable.h"
#include "kernel/application/SmallExportsLoop.h"
#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/objects/ClassDefinition.h"
#include "kernel/threads/Scheduler.h"

namespace kq {
namespace {

// Taken off the hook's return address to get the address of the call itself, by which breakpoints
// are looked up: 0x1005 gives 0x1000.
constexpr uint32_t kHookCallLength = 5;

// Turns a stop request into a stop at the next main-loop pass, when no
// compiled statement runs that the statement hook could stop.
class DebuggerStopPoller final : public Pollable {
 public:
  void Poll() override {
    if (gDebugger.stopRequest) RuntimeDebuggerBreak();
  }
};

DebuggerStopPoller gDELPoller;

// The frame is stored twice: in the shared state, and as the thread's saved stack pointer, from
// which DebuggerStackCrawl starts its walk.
void RecordStopFrame(void* frame) {
  gDebugger.stopFrame = static_cast<StackFrame*>(frame);
  ThreadSetSavedStackPointer(frame);
}

void StopAndServe(const char* tag, const std::string& arguments) {
  DebuggerSendReply(tag, arguments);
  DebuggerCommandLoop();
}

// A front end started together with the program may not listen yet when the
// first try reaches it: a try that ended without a link is made again a
// moment later, until the wait is over.
void WaitForFrontEnd() {
  const uint32_t start = RuntimeTicks();
  // ConnectToFrontEnd has just made the first try, so the retry interval counts from here.
  uint32_t lastTry = start;
  while (!gDSDelegate.connected) {
    DebuggerPumpEvents();
    // Tested again after the pump, so that a link that came up during this pass is not taken for a
    // timeout.
    if (gDSDelegate.connected) break;
    const uint32_t now = RuntimeTicks();
    // Unsigned subtraction keeps the elapsed time right across a wrap of the 32-bit value: start
    // 0xFFFFFFF0 and now 0x10 give 32.
    if (now - start > kFrontEndWaitTicks) {
      ReportFailure("DebuggerSupport", 0, kNoFrontEndCondition, kNoFrontEndMessage);
      std::exit(1);
    }
    DebuggerConnection* connection = DebuggerCurrentConnection();
    if (connection && connection->MayTryAgain() && now - lastTry >= kFrontEndRetryTicks) {
      lastTry = now;
      connection->Connect();
    }
    DebuggerWaitForLink();
  }
}

void ConnectToFrontEnd() {
  DebuggerConnectionHolder* previous = gDebugger.link;
  gDebugger.link = DebuggerConnectionCreate(gDebugger.host.empty() ? kDebuggerLocalHost : gDebugger.host);
  if (previous) DebuggerConnectionHolderRelease(previous);
  // The delegate is added before the connect starts, so that it cannot miss the opening.
  gDebugger.link->connection->AddDelegate(&gDSDelegate);
  gDebugger.link->connection->Connect();
  // Returns only once the link is up, since a timeout ends the process; the hooks below are
  // therefore not installed before a front end has answered.
  WaitForFrontEnd();
  SetExceptionRaisedHook(DebuggerExceptionHook);
  RuntimeSetObjectDestroyedHook(DebuggerObjectDestroyedHook);
  PollableAdd(&gDELPoller);
  DebuggerBreakpointsCreate();
}

// The stack grows down, so a called routine has a lower frame address than its caller. With
// stepFrame 0x1000, a statement in a callee at 0xF80 does not end a step over, one in the frame at
// 0x1000 does, and a step out waits for a higher frame such as 0x1040.
bool StepConditionHolds(const StackFrame* frame) {
  const auto caller = static_cast<int32_t>(reinterpret_cast<uintptr_t>(frame->link));
  bool holds;
  switch (gDebugger.stepMode) {
    case kStepNext: holds = true; break;
    case kStepOver: holds = caller >= gDebugger.stepFrame; break;
    case kStepOut: holds = caller > gDebugger.stepFrame; break;
    default: return false;
  }
  const uint32_t serial = gDebugger.stepThreadSerial;
  // A step bound to the main thread may end in any thread; one bound to another thread ends only
  // there.
  return holds && (serial == ThreadMainRecord()->mSerial || serial == ThreadCurrentRecord()->mSerial);
}

// Only the class's own name is compared, ignoring case; superclasses are not looked at.
bool IsQuittingException(RuntimeObjectHeader* exception) {
  TULOstring name = exception->classPtr->name;
  return StringCompareNoCase(name, EndExceptionClassDefinition()->className) == 0 ||
         StringCompareNoCase(name, ThreadEndExceptionClassDefinition()->className) == 0;
}

}  // namespace

bool DebuggerEnterGuard() {
  if (gDebugger.inDebugger) return false;
  gDebugger.inDebugger = 1;
  return true;
}

// A call that did not take the guard passes false and so leaves the guard of the outer stop in
// place.
void DebuggerLeaveGuard(bool taken) {
  if (taken) gDebugger.inDebugger = 0;
}

// Kept out of line so that frame address 0 is this call's own frame, whose link leads to the
// caller.
__attribute__((noinline)) void RuntimeDebuggerBreak() {
  if (!RuntimeInDebugMode()) return;
  const bool taken = DebuggerEnterGuard();
  if (!taken) return;
  RecordStopFrame(__builtin_frame_address(0));
  if (!DebuggerCurrentConnection()) ConnectToFrontEnd();
  StopAndServe("BREAK", "");
  DebuggerLeaveGuard(taken);
}

// The frame and return address are this call's own: the statement is the
// 5-byte call that came here, and the frame's link is the compiled routine's.
__attribute__((noinline, optimize("no-omit-frame-pointer"))) void DebuggerHook() {
  const bool taken = DebuggerEnterGuard();
  if (!taken) return;
  auto* frame = static_cast<StackFrame*>(__builtin_frame_address(0));
  RecordStopFrame(frame);
  const uint8_t* statement = static_cast<const uint8_t*>(__builtin_return_address(0)) - kHookCallLength;
  const bool stops = StepConditionHolds(frame) ||
                     DebuggerBreakpointAt(gDebugger.breakpoints, gDebugger.codeBase, gDebugger.codeLength, statement);
  if (stops && DebuggerCurrentConnection()) {
    // Cleared before commands are served: clearing it after the loop would wipe a mode set during
    // the stop.
    gDebugger.stepMode = kStepNone;
    StopAndServe("BREAK", "");
  }
  DebuggerLeaveGuard(taken);
}

// Mode 0 turns the trap on and 1 turns it off; any other value goes back to the front end's own
// setting.
void BreakOnExceptions(int32_t mode) {
  gDebugger.breakOnExceptions = mode == 0 ? 1 : mode == 1 ? 0 : gDebugger.frontEndTrap;
}

void RemoteDebuggerStartup(TULOstring host) { gDebugger.host = DebuggerUTF8Text(host); }

// An exception raised while commands are being served finds the guard taken and does not trap
// again. A nil exception does trap, with an empty class name.
__attribute__((noinline)) void DebuggerExceptionHook(RuntimeObjectHeader* exception) {
  if (!gDebugger.breakOnExceptions) return;
  if (exception && IsQuittingException(exception)) return;
  const bool taken = DebuggerEnterGuard();
  if (!taken) return;
  RecordStopFrame(__builtin_frame_address(0));
  StopAndServe("TRAP", exception ? DebuggerUTF8Text(exception->classPtr->name) : "");
  DebuggerLeaveGuard(taken);
}

void DebuggerObjectDestroyedHook(RuntimeObjectHeader* object) {
  for (uint32_t i = gDebugger.watched.Count(); i-- > 0;) {
    if (gDebugger.watched[i] != object) continue;
    // The list holds no reference, so an entry left behind could later match a new object at the
    // same address.
    gDebugger.watched.RemoveAt(i);
    DebuggerSendReply("ODN", DebuggerShortHexField(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object))));
    return;
  }
}

}  // namespace kq
