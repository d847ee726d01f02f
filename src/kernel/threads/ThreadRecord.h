// The record of one thread of the cooperative scheduler. The main thread's
// record is static; every application thread gets one from threadRun until the
// next yield after it ended.
#pragma once

#include <pthread.h>

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/containers/SimpleVector.h"

namespace kq {

class RuntimeThreadImp;

// The threads waiting on one lock, first in, first out.
using ThreadWaitList = SimpleVector<RuntimeThreadImp*>;

enum ThreadStateBits : uint32_t {
  kThreadSuspended = 1,
  kThreadSleeping = 2,
  kThreadWaiting = 4,
  kThreadEnded = 8,
};

class RuntimeThreadImp final {
 public:
  explicit RuntimeThreadImp(RuntimeObjectHeader* threadObject);
  ~RuntimeThreadImp();
  RuntimeThreadImp(const RuntimeThreadImp&) = delete;
  RuntimeThreadImp& operator=(const RuntimeThreadImp&) = delete;

  virtual uint32_t SavedStackPointer() const { return mSavedStackPointer; }
  // The highest address of the stack in use: the exception dispatcher's limit.
  virtual uint32_t StackBase() const { return mStackBase; }

  pthread_t mThreadID;
  uint32_t mStackBase = 0;
  uint32_t mStackSize = 0;
  uint32_t mSavedStackPointer = 0;
  RuntimeObjectHeader* mThreadObject;  // nil for the main thread and once the thread ended
  RuntimeThreadImp* mNext = nullptr;
  uint32_t mWakeTime = 0;    // scheduler milliseconds
  uint32_t mSleepStart = 0;  // scheduler milliseconds
  int32_t mSuspendCount = 0;
  int32_t mRunQueueEntries = 0;
  uint8_t mWakeEarly = 0;
  uint8_t mDead = 0;
  uint8_t mKilled = 0;
  uint32_t mState = 0;  // ThreadStateBits

  // The lock whose wait list holds this record, nil when it waits on none.
  ThreadWaitList* mWaitingOn = nullptr;
  // Signalled when the scheduler hands this thread the processor.
  pthread_cond_t mTurn;
};

}  // namespace kq
