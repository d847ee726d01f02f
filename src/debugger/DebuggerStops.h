// When the program stops in the debugger: the exported stop points that
// compiled code calls, and the hooks the first connection installs.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// The connection's texts when no front end answers in time.
constexpr char kNoFrontEndCondition[] = "Could not locate the target IDE for debugging.";
constexpr char kNoFrontEndMessage[] =
    "Since we could not locate the target IDE to start a debug session, this application will now exit.";
constexpr uint32_t kFrontEndWaitTicks = 300;
// How long after a try that found nobody listening the next one is made.
constexpr uint32_t kFrontEndRetryTicks = 6;

// Exported.
void RuntimeDebuggerBreak();
void DebuggerHook();
void BreakOnExceptions(int32_t mode);
void RemoteDebuggerStartup(TULOstring host);

// Installed at the first connection.
void DebuggerExceptionHook(RuntimeObjectHeader* exception);
void DebuggerObjectDestroyedHook(RuntimeObjectHeader* object);

// The in-debugger guard: true when this call took it.
bool DebuggerEnterGuard();
void DebuggerLeaveGuard(bool taken);

}  // namespace kq
