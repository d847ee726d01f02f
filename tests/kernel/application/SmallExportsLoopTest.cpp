// Long loops call RuntimeBackgroundTask on every pass; it does real work only
// on every 50th call.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "kernel/application/BackgroundTask.h"
#include "kernel/application/SmallExportsLoop.h"

namespace kq {
namespace {

class CountingTask : public BackgroundTask {
 public:
  CountingTask() : BackgroundTask(0) { Stop(); }
  void Run() override { ++runs; }
  int runs = 0;
};

// Long enough for the 60-per-second tick to move.
void NextTick() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

// Calls until the task ran once, so that the call counter starts from zero.
bool SyncWithThrottle(CountingTask& task) {
  for (int i = 0; i < 200 && task.runs == 0; ++i) {
    NextTick();
    for (int call = 0; call < 50 && task.runs == 0; ++call) RuntimeBackgroundTask();
  }
  return task.runs == 1;
}

TEST(SmallExportsLoopTest, BackgroundTasksRunOnEveryFiftiethCallOnly) {
  CountingTask task;
  ASSERT_TRUE(SyncWithThrottle(task));
  NextTick();
  for (int call = 0; call < 49; ++call) RuntimeBackgroundTask();
  EXPECT_EQ(task.runs, 1);
  RuntimeBackgroundTask();
  EXPECT_EQ(task.runs, 2);
}

}  // namespace
}  // namespace kq
