#include <errno.h>
#include <fcntl.h>
#include <glib-unix.h>
#include <signal.h>
#include <unistd.h>

#include <initializer_list>

#include "kernel/SignalQuit.h"

namespace kq {
namespace {

// The handler writes the signal's number here; the main thread reads it.
int gSignalPipe[2] = {-1, -1};

void RecordSignal(int signalNumber) {
  const int savedErrno = errno;
  const unsigned char number = static_cast<unsigned char>(signalNumber);
  // A full pipe already holds a request, which is all that matters.
  ssize_t written = write(gSignalPipe[1], &number, 1);
  (void)written;
  errno = savedErrno;
}

gboolean SignalRecorded(gint, GIOCondition, gpointer) {
  RunPendingQuitSignal();
  return G_SOURCE_CONTINUE;
}

bool MakeSignalPipe() {
  if (pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) == 0) return true;
  gSignalPipe[0] = gSignalPipe[1] = -1;
  return false;
}

}  // namespace

void InstallQuitSignalHandlers() {
  if (gSignalPipe[0] >= 0 || !MakeSignalPipe()) return;
  g_unix_fd_add(gSignalPipe[0], G_IO_IN, SignalRecorded, nullptr);
  struct sigaction action = {};
  action.sa_handler = RecordSignal;
  sigemptyset(&action.sa_mask);
  for (int signalNumber : {SIGTERM, SIGQUIT, SIGHUP}) sigaction(signalNumber, &action, nullptr);
}

int QuitSignalDescriptor() { return gSignalPipe[0]; }

void RunPendingQuitSignal() {
  unsigned char number = 0;
  if (gSignalPipe[0] < 0 || read(gSignalPipe[0], &number, 1) != 1) return;
  RuntimeSignalQuit(number != SIGHUP);
}

}  // namespace kq
