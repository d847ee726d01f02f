#include "kernel/application/DescriptorWatch.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

namespace kq {
namespace {

// Work that other cases left ready in the main context would take the
// passes these cases count.
void DrainMainContext() {
  for (int i = 0; i < 100 && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

// A pipe whose read end is watched; every call of the watch is counted.
class DescriptorWatchTest : public testing::Test {
 protected:
  void SetUp() override {
    DrainMainContext();
    ASSERT_EQ(0, pipe(mEnds));
  }
  void TearDown() override {
    DescriptorWatchRemove(mWatch);
    close(mEnds[0]);
    if (mEnds[1] >= 0) close(mEnds[1]);
  }

  static void Count(void* owner) {
    DescriptorWatchTest* test = static_cast<DescriptorWatchTest*>(owner);
    ++test->mCalls;
    if (test->mRemoveInCall) DescriptorWatchRemove(test->mWatch);
    if (test->mCalls == 1 && test->mPumpInCall) {
      Pump();
      test->mCallsAfterNestedPump = test->mCalls;
    }
  }

  // Runs the pending GLib work without waiting.
  static void Pump() {
    for (int i = 0; i < 10; ++i) g_main_context_iteration(nullptr, FALSE);
  }

  int mEnds[2];
  DescriptorWatch mWatch{};
  int mCalls = 0;
  bool mRemoveInCall = false;
  bool mPumpInCall = false;
  int mCallsAfterNestedPump = 0;
};

TEST_F(DescriptorWatchTest, ReadableWatchWakesOnlyOnceDataIsThere) {
  DescriptorWatchSet(mWatch, mEnds[0], true, false, Count, this);
  Pump();
  EXPECT_EQ(0, mCalls);
  ASSERT_EQ(1, write(mEnds[1], "x", 1));
  g_main_context_iteration(nullptr, TRUE);
  EXPECT_GE(mCalls, 1);
}

TEST_F(DescriptorWatchTest, WritableWatchWakesAtOnceOnAnEmptyPipe) {
  DescriptorWatchSet(mWatch, mEnds[1], false, true, Count, this);
  g_main_context_iteration(nullptr, TRUE);
  EXPECT_GE(mCalls, 1);
}

TEST_F(DescriptorWatchTest, AWatchRemovedInItsOwnCallIsNotCalledAgain) {
  mRemoveInCall = true;
  ASSERT_EQ(1, write(mEnds[1], "x", 1));
  DescriptorWatchSet(mWatch, mEnds[0], true, false, Count, this);
  g_main_context_iteration(nullptr, TRUE);
  Pump();
  EXPECT_EQ(1, mCalls);
  EXPECT_EQ(0u, mWatch.sourceId);
}

TEST_F(DescriptorWatchTest, NoConditionsRemovesTheWatch) {
  ASSERT_EQ(1, write(mEnds[1], "x", 1));
  DescriptorWatchSet(mWatch, mEnds[0], true, false, Count, this);
  DescriptorWatchSet(mWatch, mEnds[0], false, false, Count, this);
  Pump();
  EXPECT_EQ(0, mCalls);
  EXPECT_EQ(0u, mWatch.sourceId);
}

TEST_F(DescriptorWatchTest, SettingTheSameConditionsKeepsTheSource) {
  DescriptorWatchSet(mWatch, mEnds[0], true, false, Count, this);
  uint32_t first = mWatch.sourceId;
  DescriptorWatchSet(mWatch, mEnds[0], true, false, Count, this);
  EXPECT_EQ(first, mWatch.sourceId);
  DescriptorWatchSet(mWatch, mEnds[0], true, true, Count, this);
  EXPECT_NE(0u, mWatch.sourceId);
  EXPECT_TRUE(mWatch.writable);
}

TEST_F(DescriptorWatchTest, ChangedConditionsKeepTheSourceAndTakeEffect) {
  DescriptorWatchSet(mWatch, mEnds[1], true, false, Count, this);
  const uint32_t first = mWatch.sourceId;
  Pump();
  EXPECT_EQ(0, mCalls);
  DescriptorWatchSet(mWatch, mEnds[1], false, true, Count, this);
  EXPECT_EQ(first, mWatch.sourceId);
  g_main_context_iteration(nullptr, TRUE);
  EXPECT_GE(mCalls, 1);
  DescriptorWatchSet(mWatch, mEnds[1], true, false, Count, this);
  EXPECT_EQ(first, mWatch.sourceId);
  const int calls = mCalls;
  Pump();
  EXPECT_EQ(calls, mCalls);
}

// A main loop run inside the call (a modal dialog) neither calls the owner
// again nor loses the watch, even for a descriptor that stays hung up.
TEST_F(DescriptorWatchTest, AMainLoopInsideTheCallLeavesTheWatchForAfterIt) {
  mPumpInCall = true;
  ASSERT_EQ(1, write(mEnds[1], "x", 1));
  close(mEnds[1]);
  mEnds[1] = -1;
  DescriptorWatchSet(mWatch, mEnds[0], true, false, Count, this);
  g_main_context_iteration(nullptr, TRUE);
  EXPECT_EQ(1, mCallsAfterNestedPump);
  g_main_context_iteration(nullptr, TRUE);
  EXPECT_EQ(2, mCalls);
}

// The owner learns what the main context's poll found without polling again:
// once, in its own watch's call only.
TEST_F(DescriptorWatchTest, TheCallHandsOverWhatThePollFoundOnceAndToItsOwnWatchOnly) {
  static DescriptorWatch other{};
  static DescriptorWatch* own = nullptr;
  static std::vector<uint16_t> seen;
  seen.clear();
  own = &mWatch;
  ASSERT_EQ(1, write(mEnds[1], "x", 1));
  EXPECT_EQ(0, DescriptorWatchTakeReadyConditions(mWatch));
  DescriptorWatchSet(
      mWatch, mEnds[0], true, false,
      [](void*) {
        DescriptorWatch& watch = *own;
        seen.push_back(DescriptorWatchTakeReadyConditions(other));
        seen.push_back(DescriptorWatchTakeReadyConditions(watch));
        seen.push_back(DescriptorWatchTakeReadyConditions(watch));
        DescriptorWatchRemove(watch);
      },
      this);
  g_main_context_iteration(nullptr, TRUE);
  ASSERT_EQ(3u, seen.size());
  EXPECT_EQ(0, seen[0]);
  EXPECT_EQ(G_IO_IN, seen[1] & (G_IO_IN | G_IO_OUT));
  EXPECT_EQ(0, seen[2]);
  EXPECT_EQ(0, DescriptorWatchTakeReadyConditions(mWatch));
}

// The calls of one pass share a stamp that the next pass's calls do not; a
// bound that the watches' owners share for each pass rests on it.
TEST(DescriptorWatchPassTest, CallsOfOnePassShareAStampThatTheNextPassDoesNot) {
  DrainMainContext();
  int ends[2][2];
  ASSERT_EQ(0, pipe(ends[0]));
  ASSERT_EQ(0, pipe(ends[1]));
  std::vector<int64_t> stamps;
  DescriptorWatch watches[2]{};
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(1, write(ends[i][1], "x", 1));
    DescriptorWatchSet(
        watches[i], ends[i][0], true, false,
        [](void* seen) { static_cast<std::vector<int64_t>*>(seen)->push_back(DescriptorWatchPassStamp()); },
        &stamps);
  }
  EXPECT_EQ(0, DescriptorWatchPassStamp());
  g_main_context_iteration(nullptr, FALSE);
  ASSERT_EQ(2u, stamps.size());
  EXPECT_NE(0, stamps[0]);
  EXPECT_EQ(stamps[0], stamps[1]);
  // The pipes stay readable: the next pass calls both again.
  g_usleep(1000);
  g_main_context_iteration(nullptr, FALSE);
  ASSERT_EQ(4u, stamps.size());
  EXPECT_NE(stamps[0], stamps[2]);
  EXPECT_EQ(stamps[2], stamps[3]);
  EXPECT_EQ(0, DescriptorWatchPassStamp());
  for (int i = 0; i < 2; ++i) {
    DescriptorWatchRemove(watches[i]);
    close(ends[i][0]);
    close(ends[i][1]);
  }
}

}  // namespace
}  // namespace kq
