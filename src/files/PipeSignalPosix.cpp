/*
 * Blocks SIGPIPE for the calling thread during a scope, then discards one that arrived within it.
 * The constructor notes the old mask and whether the signal was already pending, and the
 * destructor relies on both.
 */
#include "files/PipeSignalPosix.h"

#include <pthread.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>

namespace kq {
namespace {

sigset_t PipeSignalOnly() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  return set;
}

bool PipeSignalPending() {
  sigset_t pending;
  return sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
}

}  // namespace

bool DescriptorRaisesPipeSignal(int descriptor) {
  struct stat64 status;
  return fstat64(descriptor, &status) == 0 && (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode));
}

PipeSignalHeld::PipeSignalHeld(bool held) : mHeld(held) {
  if (!mHeld) return;
  const sigset_t pipe = PipeSignalOnly();
  pthread_sigmask(SIG_BLOCK, &pipe, &mSavedMask);
  mAlreadyPending = PipeSignalPending();
}

PipeSignalHeld::~PipeSignalHeld() {
  if (!mHeld) return;
  const int savedErrno = errno;
  // This must precede restoring the mask, which would deliver the pending signal. The zero timeout
  // keeps the wait from blocking.
  if (!mAlreadyPending && PipeSignalPending()) {
    const sigset_t pipe = PipeSignalOnly();
    const timespec now = {0, 0};
    sigtimedwait(&pipe, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &mSavedMask, nullptr);
  // The calls above may change errno, which the caller still needs from its write.
  errno = savedErrno;
}

}  // namespace kq
