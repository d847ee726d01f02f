// Thread objects driven from C++: each gets a private event table whose Run
// handler is a plain function, and raised exceptions are recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kernel/ExceptionClasses.h"
#include "kernel/ExceptionRaise.h"
#include "kernel/RuntimeClass.h"
#include "kernel/Scheduler.h"
#include "kernel/Thread.h"
#include "support/RaisedExceptions.h"

namespace kq::test {

using ThreadBody = void (*)(ThreadObject* thread);

inline RuntimeObjectHeader* NewObjectOf(ObjectDefinition* definition) {
  return RuntimeNewObject(ObjectDefinitionConvert(definition));
}

// A new Thread (one reference, the caller's) whose Run event calls body.
inline ThreadObject* NewTestThread(ThreadBody body) {
  RuntimeObjectHeader* object = NewObjectOf(ThreadClassDefinition());
  RuntimeClass* c = object->classPtr;
  auto* rows = static_cast<RuntimeEventEntry*>(std::malloc(sizeof(RuntimeEventEntry) * c->events.count));
  for (uint32_t i = 0; i < c->events.count; ++i) {
    rows[i] = c->events.items[i];
    StringAddRef(&rows[i].name);
  }
  rows[0].handler = reinterpret_cast<void*>(body);
  object->eventTable = rows;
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
