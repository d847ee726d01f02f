// The stopped state: the thread that stopped serves the debugger link and the
// run-time's own machinery, and holds the application's events back, until a
// request resumes it.
#pragma once

#include <string>

#include "debugger/DebuggerConnectionDelegate.h"

namespace kq {

class DSDelegate final : public DebuggerConnectionDelegate {
 public:
  void CommandReceived(const std::string& tag, const std::string& arguments) override;
  void Connected() override;
  void ConnectionLost() override;

  uint8_t resume = 0;
  uint8_t connected = 0;
};

extern DSDelegate gDSDelegate;

// Runs until a request resumes the program.
void DebuggerCommandLoop();

// One pass of what must go on while stopped: pollable objects, sockets without
// an owner, due background tasks. GTK events are not processed.
void DebuggerPumpEvents();

// Waits for the link's descriptor at most until the next pass is due.
void DebuggerWaitForLink();

// Step mode 1 on the main thread's record with the stop request set: the next
// statement or main-loop pass stops.
void DebuggerStopRequest();

// Closes the link and ends the process with status 1.
[[noreturn]] void DebuggerExitProcess();

}  // namespace kq
