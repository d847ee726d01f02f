/*
 * Replaces the signal's default action for the whole process, so one call covers every thread.
 */
#include "kernel/platform/WriteLimitSignalPosix.h"

#include <signal.h>

namespace kq {
namespace {

// Returning is enough: the interrupted write reports the error itself.
void IgnoreFileSizeSignal(int) {}

}  // namespace

void KeepFileSizeLimitAsWriteError() {
  struct sigaction action = {};
  action.sa_handler = IgnoreFileSizeSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGXFSZ, &action, nullptr);
}

}  // namespace kq
