// Starting child programs without a shell in between, and collecting what they print.
#pragma once

#include <sys/types.h>

#include <string>

namespace kq {

// Starts program (searched in PATH when it has no slash) with argv, which ends
// with nil. With output given, the child's standard output and error both go
// to a pipe whose read end is stored there; otherwise to /dev/null, so that a
// child nobody reads from is not killed by SIGPIPE. Returns the child's id, or
// -1 when nothing could be started.
pid_t StartChildProcess(const char* program, const char* const argv[], int* output);

// Everything readable from the descriptor until end of file; closes it.
std::string ReadAllAndClose(int descriptor);

// Waits for the child to end; false when it is not a child of ours. The
// wait status goes to status when given.
bool WaitForChild(pid_t child, int* status = nullptr);

// True when the child has ended (normally or by a signal) and is reaped, or
// when it is not (or no longer) ours to reap.
bool ReapChildIfEnded(pid_t child);

// Closes every descriptor from first upwards. Safe between vfork and exec.
void CloseDescriptorsFrom(int first);
// The fallback for kernels without close_range: the descriptors /proc lists.
void CloseDescriptorsListedInProc(int first);

}  // namespace kq
