// Stands in for the main loop while a test waits for background work.
#pragma once

#include <chrono>
#include <thread>

#include "kernel/application/BackgroundTask.h"

namespace kq::test {

// Runs the main loop's pass over the tasks until none is left for it (at most
// three minutes, which a loaded two-core machine running the sanitizer build
// under the emulator may need for a child process); true when none is left.
inline bool MainLoopTasksFinish() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  while (AnyBackgroundTaskActive() && std::chrono::steady_clock::now() < deadline) {
    RunBackgroundTasks(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return !AnyBackgroundTaskActive();
}

}  // namespace kq::test
