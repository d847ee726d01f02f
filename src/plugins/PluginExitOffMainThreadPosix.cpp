#include "plugins/PluginExitOffMainThreadPosix.h"

#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "plugins/PluginExtractPosix.h"

namespace kq {
namespace {

pthread_t gMainThread;

// Registered after the run-time's own statics, so it runs before their
// destructors would.
void EndAtOnceOffMainThread(int status, void*) {
  if (pthread_equal(pthread_self(), gMainThread)) return;
  PluginDiscardCopies();
  std::fflush(nullptr);
  _exit(status);
}

}  // namespace

void PluginEndExitsOffMainThreadAtOnce() {
  [[maybe_unused]] static const bool registered =
      (gMainThread = pthread_self(), on_exit(EndAtOnceOffMainThread, nullptr) == 0);
}

}  // namespace kq
