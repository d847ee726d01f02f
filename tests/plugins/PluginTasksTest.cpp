#include "plugins/PluginTasks.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "kernel/application/BackgroundTask.h"
#include "plugins/PluginEnvironment.h"

namespace kq {
namespace {

void Count(void* data) { ++*static_cast<int*>(data); }

TEST(PluginTasks, RunWithTheirDataUntilUnregistered) {
  int runs = 0;
  const int32_t first = PluginRegisterBackgroundTask(Count, 0, &runs);
  const int32_t second = PluginRegisterBackgroundTask(nullptr, 0, nullptr);
  EXPECT_EQ(second, first + 1);
  RunBackgroundTasks(false);
  RunBackgroundTasks(false);
  EXPECT_EQ(runs, 2);

  PluginUnregisterBackgroundTask(first);
  PluginUnregisterBackgroundTask(first);  // deleted once
  PluginUnregisterBackgroundTask(second);
  PluginUnregisterBackgroundTask(-5);
  RunBackgroundTasks(false);
  EXPECT_EQ(runs, 2);
  const int32_t third = PluginRegisterBackgroundTask(nullptr, 0, nullptr);
  EXPECT_EQ(third, second + 1);
  PluginUnregisterBackgroundTask(third);
}

// A task whose procedure yields to the run-time runs the other due tasks but
// not itself again, however often its time-out fires meanwhile.
int gDepth = 0;
int gDeepest = 0;
int gRuns = 0;
void Yield(void*) {
  ++gRuns;
  gDeepest = std::max(gDeepest, ++gDepth);
  if (gDepth < 4) TULOYieldToKQ();
  --gDepth;
}

TEST(PluginTasks, TaskThatYieldsIsNotRunInsideItself) {
  const int32_t id = PluginRegisterBackgroundTask(Yield, 1, nullptr);
  for (int i = 0; i < 100000 && gRuns < 3; ++i) g_main_context_iteration(nullptr, TRUE);
  PluginUnregisterBackgroundTask(id);
  EXPECT_GE(gRuns, 3);
  EXPECT_EQ(gDeepest, 1);
}

// A plug-in's own thread may not run the run-time's tasks nor change them:
// its calls do nothing, and the first call of each entry is reported.
TEST(PluginTasks, CallsFromAThreadOfThePluginsOwnDoNothing) {
  int runs = 0;
  const int32_t id = PluginRegisterBackgroundTask(Count, 0, &runs);
  testing::internal::CaptureStderr();
  int32_t foreignId = -1;
  std::thread([&] {
    for (int i = 0; i < 3; ++i) TULOYieldToKQ();
    foreignId = PluginRegisterBackgroundTask(Count, 0, &runs);
    PluginUnregisterBackgroundTask(id);
  }).join();
  const char* const kWord = " called from a thread that is not the main thread: the call does nothing.\n";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("TULOYieldToKQ") + kWord +
                                                        "PluginRegisterBackgroundTask" + kWord +
                                                        "PluginUnregisterBackgroundTask" + kWord);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(foreignId, 0);
  RunBackgroundTasks(false);
  EXPECT_EQ(runs, 1);
  PluginUnregisterBackgroundTask(id);
}

}  // namespace
}  // namespace kq
