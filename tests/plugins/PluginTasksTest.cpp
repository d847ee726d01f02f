#include "plugins/PluginTasks.h"

#include <gtest/gtest.h>

#include "kernel/application/BackgroundTask.h"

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

}  // namespace
}  // namespace kq
