// What the debugger keeps for the whole process: the link, the step state, the
// breakpoints and the object lists that the stops and the interpreter share.
#pragma once

#include <cstdint>
#include <string>

#include "debugger/DebuggerConnectionHolder.h"
#include "kernel/containers/SimpleVector.h"
#include "kernel/exceptions/ExceptionFrameWalk.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/threads/ThreadRecord.h"

namespace kq {

enum DebuggerStepMode : int32_t {
  kStepNone = 0,
  kStepNext = 1,
  kStepOver = 2,
  kStepOut = 3,
};

struct DebuggerState {
  DebuggerConnectionHolder* link = nullptr;  // the current holder; nil before the first stop
  std::string host;                          // empty: the local front end
  int32_t stepMode = kStepNone;
  // The serial number of the thread a step stops in, 0 for none: a record's
  // address may pass to a later thread once the stepped one ended.
  uint32_t stepThreadSerial = 0;
  int32_t stepFrame = 0;
  uint8_t stopRequest = 0;
  uint8_t breakOnExceptions = 0;
  uint8_t frontEndTrap = 0;
  uint8_t inDebugger = 0;
  StackFrame* stopFrame = nullptr;
  const uint8_t* codeBase = nullptr;
  uint32_t codeLength = 0;
  const void* dataBase = nullptr;
  uint8_t* breakpoints = nullptr;
  // Objects kept alive until the program resumes, with one reference each.
  SimpleVector<RuntimeObjectHeader*> held;
  // Objects whose destruction is reported; not counted references.
  SimpleVector<RuntimeObjectHeader*> watched;
};

extern DebuggerState gDebugger;

// The connection of the current holder, nil without one.
DebuggerConnection* DebuggerCurrentConnection();

// Sends when there is a connection; otherwise nothing.
void DebuggerSendReply(const std::string& tag, const std::string& arguments);

}  // namespace kq
