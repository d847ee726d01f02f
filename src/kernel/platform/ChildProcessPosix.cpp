#include "kernel/platform/ChildProcessPosix.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/pidfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "kernel/application/SignalQuit.h"

namespace kq {

namespace {

constexpr size_t kReadPieceSize = 512;

int ParseDescriptorName(const char* name) {
  if (*name == '\0') return -1;
  int value = 0;
  for (; *name; ++name) {
    if (*name < '0' || *name > '9') return -1;
    value = value * 10 + (*name - '0');
  }
  return value;
}

// Waits until the descriptor is readable. A quit signal that arrives meanwhile
// ends the program here on the main thread; an application thread, or a quit
// already under way, waits on and leaves the signal to the main thread.
void WaitUntilReadable(int descriptor) {
  pollfd waits[2] = {{descriptor, POLLIN, 0}, {QuitSignalDescriptor(), POLLIN, 0}};
  for (;;) {
    ServePendingQuitSignal();
    if (gRecordedQuitSignal.load(std::memory_order_relaxed) != 0) waits[1].fd = -1;
    if (poll(waits, 2, -1) < 0 && errno != EINTR) return;
    if (waits[0].revents != 0) return;
  }
}

// Runs in the vfork child: only system calls, nothing that allocates.
[[noreturn]] void ExecChild(const char* program, const char* const argv[], const int pipeEnds[2]) {
  int sink = pipeEnds ? pipeEnds[1] : open("/dev/null", O_WRONLY);
  if (pipeEnds) close(pipeEnds[0]);
  if (sink < 0 || dup2(sink, STDOUT_FILENO) < 0 || dup2(STDOUT_FILENO, STDERR_FILENO) < 0) _exit(-1);
  if (sink != STDOUT_FILENO && sink != STDERR_FILENO) close(sink);
  // When the pipe itself landed on descriptor 1, dup2 kept its close-on-exec flag.
  fcntl(STDOUT_FILENO, F_SETFD, 0);
  CloseDescriptorsFrom(3);
  execvp(program, const_cast<char* const*>(argv));
  _exit(-1);
}

}  // namespace

void CloseDescriptorsListedInProc(int first) {
  int directory = open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return;
  // procfs positions follow descriptor numbers, so closing while reading skips nothing.
  alignas(dirent64) char buffer[1024];
  ssize_t size;
  while ((size = getdents64(directory, buffer, sizeof buffer)) > 0) {
    for (ssize_t offset = 0; offset < size;) {
      const dirent64* entry = reinterpret_cast<const dirent64*>(buffer + offset);
      int descriptor = ParseDescriptorName(entry->d_name);
      if (descriptor >= first && descriptor != directory) close(descriptor);
      offset += entry->d_reclen;
    }
  }
  close(directory);
}

void CloseDescriptorsFrom(int first) {
  if (close_range(static_cast<unsigned>(first), ~0U, 0) == 0) return;
  CloseDescriptorsListedInProc(first);
}

pid_t StartChildProcess(const char* program, const char* const argv[], int* output) {
  int pipeEnds[2];
  if (output && pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
  pid_t child = vfork();
  if (child == 0) ExecChild(program, argv, output ? pipeEnds : nullptr);
  if (output) {
    close(pipeEnds[1]);
    if (child < 0) {
      close(pipeEnds[0]);
    } else {
      *output = pipeEnds[0];
    }
  }
  return child;
}

std::string ReadAllAndClose(int descriptor) {
  std::string text;
  char piece[kReadPieceSize];
  for (;;) {
    WaitUntilReadable(descriptor);
    ssize_t got = read(descriptor, piece, sizeof piece);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(piece, static_cast<size_t>(got));
  }
  close(descriptor);
  return text;
}

bool WaitForChild(pid_t child, int* waitStatus) {
  // Without a process descriptor (an old kernel) the wait cannot be watched.
  const int ended = pidfd_open(child, 0);
  if (ended >= 0) {
    WaitUntilReadable(ended);
    close(ended);
  }
  int status;
  pid_t result;
  do {
    result = waitpid(child, &status, 0);
  } while (result < 0 && errno == EINTR);
  if (waitStatus && result == child) *waitStatus = status;
  return result == child;
}

bool ReapChildIfEnded(pid_t child) {
  int status;
  pid_t result = waitpid(child, &status, WNOHANG);
  return result == child || (result < 0 && errno == ECHILD);
}

}  // namespace kq
