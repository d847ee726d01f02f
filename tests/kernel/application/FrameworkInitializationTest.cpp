/*
 * Checks that RunFrameworkInitialization calls its callback exactly once without an assertion
 * report, and that a nil callback gives one report with the condition fpCallback.
 */
#include "kernel/application/FrameworkInitialization.h"

#include <gtest/gtest.h>

#include "support/AssertRecorder.h"

namespace kq {
namespace {

int gCalls = 0;

void CountCall() { ++gCalls; }

TEST(FrameworkInitialization, CallsTheCallbackOnce) {
  // The counter is global, so a repeated run would otherwise start above 0.
  gCalls = 0;
  RunFrameworkInitialization(&CountCall);
  EXPECT_EQ(gCalls, 1);
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST(FrameworkInitialization, NilCallbackIsReportedAndNotCalled) {
  RunFrameworkInitialization(nullptr);
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].condition, "fpCallback");
}

}  // namespace
}  // namespace kq
