#include "kernel/application/BackgroundTask.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/application/Pollable.h"
#include "kernel/application/Toolbox.h"

namespace kq {
namespace {

// A task left to the main loop that writes its name into a log when it runs.
class LoggingTask final : public BackgroundTask {
 public:
  LoggingTask(std::string* log, char name, int32_t periodTicks = 0)
      : BackgroundTask(periodTicks), mLog(log), mName(name) {
    Stop();
  }
  void Run() override {
    *mLog += mName;
    if (onRun) onRun();
  }
  std::function<void()> onRun;

 private:
  std::string* mLog;
  char mName;
};

TEST(BackgroundTaskTest, PeriodZeroRunsOnEveryPass) {
  std::string log;
  LoggingTask task(&log, 'a');
  for (int pass = 0; pass < 3; ++pass) RunBackgroundTasks(true);
  EXPECT_EQ("aaa", log);
}

TEST(BackgroundTaskTest, TaskWhosePeriodHasNotPassedWaits) {
  std::string log;
  LoggingTask task(&log, 'a', 100000000);
  RunBackgroundTasks(true);
  RunBackgroundTasks(false);
  EXPECT_EQ("", log);
}

TEST(BackgroundTaskTest, TheNextDueTimeCountsOnlyTasksWithAPeriod) {
  std::string log;
  LoggingTask waiting(&log, 'w', 100000000);
  EXPECT_EQ(TicksUntilNextBackgroundTask(5), 5u);
  LoggingTask everyPass(&log, 'e');
  EXPECT_EQ(TicksUntilNextBackgroundTask(5), 5u);
  LoggingTask soon(&log, 's', 3);
  EXPECT_LE(TicksUntilNextBackgroundTask(5), 3u);
}

TEST(BackgroundTaskTest, WalkRunsLastRegisteredFirst) {
  std::string log;
  LoggingTask a(&log, 'a'), b(&log, 'b'), c(&log, 'c');
  RunBackgroundTasks(true);
  EXPECT_EQ("cba", log);
}

TEST(BackgroundTaskTest, TaskDeletedInsideAnotherTasksRunIsNotRun) {
  std::string log;
  LoggingTask a(&log, 'a');
  LoggingTask* b = new LoggingTask(&log, 'b');
  LoggingTask c(&log, 'c');
  c.onRun = [&b] {
    delete b;
    b = nullptr;
  };
  RunBackgroundTasks(true);
  EXPECT_EQ("ca", log);
  RunBackgroundTasks(true);
  EXPECT_EQ("caca", log);
}

TEST(BackgroundTaskTest, TaskMayDeleteItselfAndTheRestStillRun) {
  std::string log;
  LoggingTask a(&log, 'a'), b(&log, 'b');
  LoggingTask* c = new LoggingTask(&log, 'c');
  c->onRun = [c] { delete c; };
  RunBackgroundTasks(true);
  RunBackgroundTasks(true);
  EXPECT_EQ("cbaba", log);
}

TEST(BackgroundTaskTest, TaskRemovingSeveralOthersRunsEachSurvivorOnce) {
  std::string log;
  LoggingTask a(&log, 'a');
  auto b = std::make_unique<LoggingTask>(&log, 'b');
  auto c = std::make_unique<LoggingTask>(&log, 'c');
  LoggingTask d(&log, 'd');
  d.onRun = [&] {
    b.reset();
    c.reset();
  };
  RunBackgroundTasks(true);
  EXPECT_EQ("da", log);
}

TEST(BackgroundTaskTest, TaskWithOwnTimeoutIsLeftOutOfTheMainLoopPass) {
  std::string log;
  LoggingTask task(&log, 'a');
  EXPECT_NE(0u, task.Start());
  EXPECT_TRUE(task.HasOwnTimeout());
  RunBackgroundTasks(true);
  EXPECT_EQ("", log);
  RunBackgroundTasks(false);
  EXPECT_EQ("a", log);
  task.Stop();
  EXPECT_FALSE(task.HasOwnTimeout());
}

TEST(BackgroundTaskTest, OnlyTasksWithoutTimeoutMakeTheLoopActive) {
  std::string log;
  bool activeBefore = AnyBackgroundTaskActive();
  {
    LoggingTask task(&log, 'a');
    task.Start();
    EXPECT_EQ(activeBefore, AnyBackgroundTaskActive());
    task.Stop();
    EXPECT_TRUE(AnyBackgroundTaskActive());
  }
  EXPECT_EQ(activeBefore, AnyBackgroundTaskActive());
}

TEST(BackgroundTaskTest, PeriodZeroTimeoutFiresFromTheGLibLoop) {
  std::string log;
  LoggingTask task(&log, 'a');
  task.Start();
  for (int i = 0; i < 1000 && log.empty(); ++i) g_main_context_iteration(nullptr, FALSE);
  EXPECT_EQ('a', log.at(0));
}

// The processor time this thread has used so far, in microseconds.
int64_t ThreadCpuMicroseconds() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * int64_t{1000000} + usage.ru_utime.tv_usec +
         usage.ru_stime.tv_usec;
}

// A task of period 0 runs once in each pass of the main loop and does not
// keep the loop awake: a pass that waits for a time-out a second away sleeps
// through that second, and the task runs when the time-out wakes the loop.
TEST(BackgroundTaskTest, PeriodZeroRunsOncePerPassAndLetsTheLoopSleep) {
  std::string log;
  LoggingTask task(&log, 'a');
  task.Start();
  for (int pass = 0; pass < 3; ++pass) g_main_context_iteration(nullptr, FALSE);
  EXPECT_EQ(log, "aaa");

  log.clear();
  bool woken = false;
  g_timeout_add(
      1000, [](gpointer flag) -> gboolean { return *static_cast<bool*>(flag) = true, G_SOURCE_REMOVE; }, &woken);
  const auto started = std::chrono::steady_clock::now();
  const int64_t cpuBefore = ThreadCpuMicroseconds();
  int passes = 0;
  while (!woken) {
    g_main_context_iteration(nullptr, TRUE);
    ++passes;
  }
  const int64_t cpuUsed = ThreadCpuMicroseconds() - cpuBefore;
  const int64_t waited =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
  task.Stop();
  EXPECT_LT(cpuUsed, waited / 10) << passes << " passes";
  EXPECT_FALSE(log.empty());
  EXPECT_LE(log.size(), static_cast<size_t>(passes));
}

TEST(BackgroundTaskTest, DeletedTaskRemovesItsTimeout) {
  std::string log;
  uint32_t source;
  {
    LoggingTask task(&log, 'a', 60);
    source = task.Start();
    EXPECT_NE(nullptr, g_main_context_find_source_by_id(nullptr, source));
  }
  EXPECT_EQ(nullptr, g_main_context_find_source_by_id(nullptr, source));
}

// A task whose work yields to the others (a plug-in's TULOYieldToKQ runs the
// due tasks) is not run again inside itself, whether the main loop's pass or
// its own time-out started it.
TEST(BackgroundTaskTest, TaskThatYieldsIsNotRunAgainInsideItself) {
  for (const bool byTimeout : {false, true}) {
    SCOPED_TRACE(byTimeout ? "by its time-out" : "by the pass");
    std::string log;
    int depth = 0;
    int deepest = 0;
    LoggingTask task(&log, 'a');
    task.onRun = [&] {
      deepest = std::max(deepest, ++depth);
      if (depth < 4) RunBackgroundTasks(false);
      --depth;
    };
    if (byTimeout) {
      task.Start();
      for (int i = 0; i < 100000 && log.empty(); ++i) g_main_context_iteration(nullptr, FALSE);
      task.Stop();
    } else {
      RunBackgroundTasks(false);
    }
    EXPECT_EQ(deepest, 1);
  }
}

// A run from the task's own time-out counts as its last run, as one from the
// pass does: the task is not due again until its period has passed.
TEST(BackgroundTaskTest, RunFromTheTimeoutRecordsItsTime) {
  std::string log;
  LoggingTask task(&log, 'a', 30);
  uint32_t ticksUntilDue = 0;
  task.onRun = [&] { ticksUntilDue = task.TicksUntilDue(TickCount()); };
  task.Start();
  for (int i = 0; i < 100000 && log.empty(); ++i) g_main_context_iteration(nullptr, TRUE);
  task.Stop();
  ASSERT_EQ(log, "a");
  EXPECT_GT(ticksUntilDue, 0u);
}

// A task with a period gives the main context no time to wake at, which
// would have every pass read the clock before its poll and after it; it runs
// at every period all the same. Out of descriptors for its timer, or past the
// timers a process may hold, it runs from a GLib time-out.
TEST(BackgroundTaskTest, APeriodRunsTheTaskWithoutATimeForTheMainContext) {
  enum class Timers { kLeft, kNoDescriptor, kAllHeld };
  for (const Timers timers : {Timers::kLeft, Timers::kNoDescriptor, Timers::kAllHeld}) {
    SCOPED_TRACE(static_cast<int>(timers));
    std::string others;
    std::vector<std::unique_ptr<LoggingTask>> holders;
    for (int32_t i = 0; timers == Timers::kAllHeld && i < BackgroundTask::kMostTimerDescriptors; ++i) {
      holders.push_back(std::make_unique<LoggingTask>(&others, 'b', 1000));
      holders.back()->Start();
    }
    rlimit saved{};
    ASSERT_EQ(0, getrlimit(RLIMIT_NOFILE, &saved));
    if (timers == Timers::kNoDescriptor) {
      // The lowest free descriptor becomes the limit: no new one can be had.
      const int lowestFree = dup(0);
      ASSERT_GE(lowestFree, 0);
      close(lowestFree);
      rlimit none = saved;
      none.rlim_cur = static_cast<rlim_t>(lowestFree);
      ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &none));
    }
    std::string log;
    LoggingTask task(&log, 'a', 1);
    GSource* source = g_main_context_find_source_by_id(nullptr, task.Start());
    ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &saved));
    ASSERT_NE(nullptr, source);
    EXPECT_EQ(timers == Timers::kLeft, g_source_get_ready_time(source) == -1);
    for (int i = 0; i < 100000 && log.size() < 2; ++i) g_main_context_iteration(nullptr, TRUE);
    task.Stop();
    EXPECT_EQ(log, "aa");
  }
}

// A pollable that writes its name into a log when polled.
class LoggingPollable final : public Pollable {
 public:
  LoggingPollable(std::string* log, char name) : mLog(log), mName(name) {}
  void Poll() override {
    *mLog += mName;
    if (onPoll) onPoll();
  }
  std::function<void()> onPoll;

 private:
  std::string* mLog;
  char mName;
};

TEST(PollableTest, PolledLastRegisteredFirst) {
  std::string log;
  LoggingPollable a(&log, 'a'), b(&log, 'b'), c(&log, 'c');
  for (Pollable* p : {&a, &b, &c}) PollableAdd(p);
  PollAllObjects();
  EXPECT_EQ("cba", log);
  for (Pollable* p : {&a, &b, &c}) PollableRemove(p);
  PollAllObjects();
  EXPECT_EQ("cba", log);
}

TEST(PollableTest, RegisteredTwiceIsPolledTwiceAndOneRemovalTakesTheLaterOut) {
  std::string log;
  LoggingPollable a(&log, 'a'), b(&log, 'b');
  PollableAdd(&a);
  PollableAdd(&b);
  PollableAdd(&a);
  PollAllObjects();
  EXPECT_EQ("aba", log);
  PollableRemove(&a);
  log.clear();
  PollAllObjects();
  EXPECT_EQ("ba", log);
  PollableRemove(&a);
  PollableRemove(&b);
}

TEST(PollableTest, PollableMayRemoveItselfWhilePolled) {
  std::string log;
  LoggingPollable a(&log, 'a'), b(&log, 'b');
  b.onPoll = [&b] { PollableRemove(&b); };
  PollableAdd(&a);
  PollableAdd(&b);
  PollAllObjects();
  PollAllObjects();
  EXPECT_EQ("baa", log);
  PollableRemove(&a);
}

TEST(PollableTest, RemovingAnUnregisteredPollableChangesNothing) {
  std::string log;
  LoggingPollable a(&log, 'a'), b(&log, 'b');
  PollableAdd(&a);
  PollableRemove(&b);
  PollAllObjects();
  EXPECT_EQ("a", log);
  PollableRemove(&a);
}

}  // namespace
}  // namespace kq
