#include <errno.h>
#include <fcntl.h>
#include <glib-unix.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "kernel/application/SignalQuit.h"
#include "kernel/platform/ThreadPointerUnix.h"
#include "kernel/threads/Scheduler.h"

namespace kq {

std::atomic<int> gRecordedQuitSignal{0};

namespace {

// The handler also writes the signal's number here, to wake the main loop or
// a wait for input; the number itself is taken from gRecordedQuitSignal.
int gSignalPipe[2] = {-1, -1};

// Set once a signal's quit has begun: the application's CancelClose, the
// windows' events and the shutdown tasks may re-enter the run-time, and a
// further signal of another kind must not start the quit over inside them.
std::atomic<bool> gServingQuitSignal{false};

// The quit belongs to the thread that runs GTK.
pthread_t gMainThread;

// How long the main thread may compute without coming back into the run-time
// before the quit interrupts it where it is.
constexpr unsigned kSecondsToServe = 1;

// Registered before the application loads, so that it runs after every exit
// handler registered later: the plug-in copies are gone, the output written.
void EndByInterruptAfterQuit() {
  const bool interrupted = gRecordedQuitSignal.load(std::memory_order_relaxed) == SIGINT &&
                           gServingQuitSignal.load(std::memory_order_relaxed);
  if (!interrupted) return;
  std::fflush(nullptr);
  signal(SIGINT, SIG_DFL);
  sigset_t interrupt;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  pthread_sigmask(SIG_UNBLOCK, &interrupt, nullptr);
  raise(SIGINT);
}

bool BeginServingQuitSignal() { return !gServingQuitSignal.exchange(true, std::memory_order_relaxed); }

[[noreturn]] void ServeRecordedQuitSignal() {
  RuntimeSignalQuit(gRecordedQuitSignal.load(std::memory_order_relaxed) != SIGHUP);
}

// The main thread has not come back into the run-time in time: the quit runs
// from where it was interrupted, and never returns there.
void ServeOverdueQuitSignal(int) {
  const int savedErrno = errno;
  if (!pthread_equal(pthread_self(), gMainThread)) {
    pthread_kill(gMainThread, SIGALRM);
  } else if (BeginServingQuitSignal()) {
    ServeRecordedQuitSignal();
  }
  KeepThreadPointerAcrossHandlerReturn();
  errno = savedErrno;
}

// Installed only once a quit signal came, so that until then an application
// keeps SIGALRM to itself.
void ArmServingDeadline() {
  struct sigaction action = {};
  action.sa_handler = ServeOverdueQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGALRM, &action, nullptr);
  alarm(kSecondsToServe);
}

void RecordSignal(int signalNumber) {
  const int savedErrno = errno;
  // The first signal decides how the program ends.
  int nothingRecorded = 0;
  if (gRecordedQuitSignal.compare_exchange_strong(nothingRecorded, signalNumber)) ArmServingDeadline();
  const unsigned char number = static_cast<unsigned char>(signalNumber);
  // A full pipe already holds a request, which is all that matters.
  ssize_t written = write(gSignalPipe[1], &number, 1);
  (void)written;
  KeepThreadPointerAcrossHandlerReturn();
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

void DrainSignalPipe() {
  unsigned char numbers[16];
  while (read(gSignalPipe[0], numbers, sizeof numbers) > 0) {
  }
}

// Whoever started the program chose to keep this signal from it: nohup for a
// hang-up, a shell for the keyboard's signals to its background jobs.
bool StartedIgnoring(int signalNumber) {
  struct sigaction current = {};
  return sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

void InstallQuitSignalHandlers() {
  if (gSignalPipe[0] >= 0 || !MakeSignalPipe()) return;
  gMainThread = pthread_self();
  g_unix_fd_add(gSignalPipe[0], G_IO_IN, SignalRecorded, nullptr);
  std::atexit(EndByInterruptAfterQuit);
  struct sigaction action = {};
  action.sa_handler = RecordSignal;
  sigemptyset(&action.sa_mask);
  // Back to the default action as the handler starts: a second identical
  // signal ends the process at once, whatever the first one's quit is doing.
  action.sa_flags = SA_RESETHAND;
  for (int signalNumber : {SIGTERM, SIGINT, SIGQUIT, SIGHUP}) {
    if (!StartedIgnoring(signalNumber)) sigaction(signalNumber, &action, nullptr);
  }
}

int QuitSignalDescriptor() { return gSignalPipe[0]; }

void RunPendingQuitSignal() {
  if (!ThreadIsMainThread()) return;
  // Drained even while a quit runs, so that the main loop's watch on the pipe
  // does not fire on and on inside that quit's own events.
  if (gSignalPipe[0] >= 0) DrainSignalPipe();
  if (gRecordedQuitSignal.load(std::memory_order_relaxed) == 0 || !BeginServingQuitSignal()) return;
  // The quit's own waits must not be cut short by the deadline.
  alarm(0);
  ServeRecordedQuitSignal();
}

bool QuitSignalAwaitsMainThread() {
  return gRecordedQuitSignal.load(std::memory_order_relaxed) != 0 &&
         !gServingQuitSignal.load(std::memory_order_relaxed);
}

}  // namespace kq
