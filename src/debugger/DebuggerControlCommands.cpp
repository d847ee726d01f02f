#include "debugger/DebuggerBreakpoints.h"
#include "debugger/DebuggerCommandLoop.h"
#include "debugger/DebuggerCommands.h"
#include "debugger/DebuggerState.h"
#include "kernel/threads/Scheduler.h"
#include "ui/Window.h"
#include "ui/WindowList.h"

namespace kq {
namespace {

// Step over and step out of a thread other than the main one and the one that
// stopped measure from where that thread last yielded; otherwise from the
// compiled routine that was running when the program stopped. An identifier
// that is no thread record is never read: no thread matches it, so its step
// never stops.
int32_t StepReferenceFrame(RuntimeThreadImp* thread) {
  if (thread != ThreadMainRecord() && thread != ThreadCurrentRecord()) {
    return DebuggerIsThreadRecord(thread) ? static_cast<int32_t>(thread->SavedStackPointer()) : 0;
  }
  const StackFrame* stop = gDebugger.stopFrame;
  return stop ? static_cast<int32_t>(reinterpret_cast<uintptr_t>(stop->link)) : 0;
}

// Thread 0 is the thread that stopped: the front end's own senders send the
// step requests without a thread.
RuntimeThreadImp* StepThread(const DebuggerRequest& request) {
  const uintptr_t record = request.Address(1);
  return record ? reinterpret_cast<RuntimeThreadImp*>(record) : ThreadCurrentRecord();
}

// An identifier that is no thread record steps no thread.
uint32_t SerialOfThread(RuntimeThreadImp* thread) {
  if (thread == ThreadMainRecord() || thread == ThreadCurrentRecord()) return thread->mSerial;
  return DebuggerIsThreadRecord(thread) ? thread->mSerial : 0;
}

bool BeginStep(const DebuggerRequest& request, int32_t mode) {
  RuntimeThreadImp* thread = StepThread(request);
  gDebugger.stepMode = mode;
  gDebugger.stepThreadSerial = SerialOfThread(thread);
  gDebugger.stepFrame = mode == kStepNext ? 0 : StepReferenceFrame(thread);
  return true;
}

}  // namespace

bool DebuggerRun(const DebuggerRequest&) {
  if (Window* front = WindowListAt(0); front && WindowIsVisible(front)) WindowShow(front);
  gDebugger.stepMode = kStepNone;
  gDebugger.stopRequest = 0;
  return true;
}

bool DebuggerQuit(const DebuggerRequest&) { DebuggerExitProcess(); }

bool DebuggerBreak(const DebuggerRequest&) {
  DebuggerStopRequest();
  return true;
}

bool DebuggerStep(const DebuggerRequest& request) { return BeginStep(request, kStepNext); }

bool DebuggerStepOver(const DebuggerRequest& request) { return BeginStep(request, kStepOver); }

bool DebuggerStepOut(const DebuggerRequest& request) { return BeginStep(request, kStepOut); }

bool DebuggerBreakpointSetCommand(const DebuggerRequest& request) {
  DebuggerBreakpointSet(static_cast<int32_t>(request.Number(1)), true);
  return false;
}

bool DebuggerBreakpointClearCommand(const DebuggerRequest& request) {
  DebuggerBreakpointSet(static_cast<int32_t>(request.Number(1)), false);
  return false;
}

bool DebuggerTrap(const DebuggerRequest& request) {
  gDebugger.frontEndTrap = static_cast<uint8_t>(request.Number(1, 1));
  gDebugger.breakOnExceptions = gDebugger.frontEndTrap;
  return false;
}

}  // namespace kq
