// Stands in for the main loop while a test waits for background work.
#pragma once

#include <chrono>
#include <thread>

#include "kernel/application/BackgroundTask.h"

namespace kq::test {

// Runs the main loop's pass over the tasks until none is left for it (at most
// about 20 seconds); true when none is left.
inline bool MainLoopTasksFinish() {
  for (int i = 0; i < 400 && AnyBackgroundTaskActive(); ++i) {
    RunBackgroundTasks(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return !AnyBackgroundTaskActive();
}

}  // namespace kq::test
