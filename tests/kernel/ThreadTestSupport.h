// Thread objects driven from C++: each gets a private event table whose Run
// handler is a plain function, and raised exceptions are recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/objects/RuntimeClass.h"
#include "kernel/threads/Scheduler.h"
#include "kernel/threads/Thread.h"
#include "support/OwnEventTable.h"
#include "support/RaisedExceptions.h"

namespace kq::test {

using ThreadBody = void (*)(ThreadObject* thread);

inline RuntimeObjectHeader* NewObjectOf(ObjectDefinition* definition) {
  return RuntimeNewObject(ObjectDefinitionConvert(definition));
}

// A new Thread (one reference, the caller's) whose Run event calls body.
inline ThreadObject* NewTestThread(ThreadBody body) {
  RuntimeObjectHeader* object = NewObjectOf(ThreadClassDefinition());
  SetOwnEventHandler(object, 0, reinterpret_cast<void*>(body));
  return reinterpret_cast<ThreadObject*>(object);
}

class SchedulerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ThreadSetStackLimits(kMainThreadStackSize, __builtin_frame_address(0));
  }
  void TearDown() override {
    // Every test lets its threads end; the last yield frees their records.
    YieldToNextThread();
    EXPECT_EQ(ThreadCount(), 1) << "threads left running";
  }

  // Yields until the thread has ended.
  static void Join(ThreadObject* thread) {
    while (thread->record) YieldToNextThread();
  }

  static std::vector<RaisedException> TakeRaised() { return RecordRaises::Take(); }

  RecordRaises mRaises;
};

}  // namespace kq::test
