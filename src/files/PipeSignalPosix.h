// Writing to a pipe or a socket whose reader has gone raises SIGPIPE, whose
// default action ends the process, with its windows and unsaved documents. A
// stream over one holds the signal back around its writes and drops the one
// a write raised, so the write fails with EPIPE, which the stream keeps as
// its last error. Only the writing thread's mask changes, and a SIGPIPE that
// was already waiting is left to its owner. The application's standard output
// is no such stream: a console program whose reader left still ends as
// programs in a pipeline do.
#pragma once

#include <signal.h>

namespace kq {

// Whether writes to the descriptor can raise SIGPIPE: a pipe or a socket.
bool DescriptorRaisesPipeSignal(int descriptor);

class PipeSignalHeld {
 public:
  // Holds SIGPIPE back until the end of the scope when held is true.
  explicit PipeSignalHeld(bool held);
  ~PipeSignalHeld();
  PipeSignalHeld(const PipeSignalHeld&) = delete;
  PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

 private:
  bool mHeld;
  bool mAlreadyPending = false;
  sigset_t mSavedMask;
};

}  // namespace kq
