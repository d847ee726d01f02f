#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "kernel/application/Console.h"
#include "kernel/threads/Scheduler.h"

namespace kq {
namespace {

bool StandardStreamsToDevNull() {
  const int devNull = open("/dev/null", O_RDWR);
  if (devNull < 0) return false;
  bool redirected = true;
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    if (dup2(devNull, descriptor) < 0) redirected = false;
  }
  if (devNull > STDERR_FILENO) close(devNull);
  return redirected;
}

}  // namespace

bool DaemonizeApp(RuntimeObjectHeader*) {
  // A service may ask to stay where it was started, under a supervisor that
  // keeps it in the foreground.
  if (ServiceDeclinesDaemonizing()) return false;
  // The child keeps only the calling thread: the first switch to any other
  // application thread would wait for ever.
  if (ThreadLiveCount() > 1) return false;
  // What is still buffered belongs to the terminal, and must not be written twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child > 0) _exit(0);
  if (setsid() < 0) return false;
  // A daemon must not keep the folder it was started in busy (or mounted).
  if (chdir("/") < 0) return false;
  return StandardStreamsToDevNull();
}

}  // namespace kq
