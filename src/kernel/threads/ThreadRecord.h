// The record of one thread of the cooperative scheduler. The main thread's
// record is static; every application thread gets one from threadRun until the
// next yield after it ended.
#pragma once

#include <pthread.h>

#include <csetjmp>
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

// An exception that a raise stored, with a reference, into the variable of a
// compiled handler whose frame is frame and whose code runs from codeStart to
// codeEnd.
struct HandlerVariable {
  void* frame;
  RuntimeObjectHeader** variable;
  RuntimeObjectHeader* exception;
  const uint8_t* codeStart;
  const uint8_t* codeEnd;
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
  // RuntimeStackCheck raises below it: what is left holds the raise.
  int64_t mStackLimit = 0;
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
  // How many CriticalSections and Mutexes this thread owns. A record that
  // ends owning some is kept until they are freed, so that no later thread's
  // record takes its address and with it their ownership.
  int32_t mHeldLocks = 0;

  // The lock whose wait list holds this record, nil when it waits on none.
  ThreadWaitList* mWaitingOn = nullptr;
  // The owner field of that lock, nil for a lock without an owner: the thread
  // is roused when the owner ends without letting go.
  RuntimeThreadImp* const* mAwaitedOwner = nullptr;
  // Signalled when the scheduler hands this thread the processor.
  pthread_cond_t mTurn;
  // Where the start routine takes back a Run that a ThreadEndException left
  // unhandled; nil for the main thread and outside Run.
  jmp_buf* mRunExit = nullptr;
  // The unhandled exception that made the thread leave Run, reported once it
  // has; one reference.
  RuntimeObjectHeader* mAbandonedBy = nullptr;
  // The handler variables that raises filled inside Run (ThreadHandlerVariables.h).
  SimpleVector<HandlerVariable> mHandlerVariables;
  // Where the innermost compiled frame of an abandoned Run would have resumed.
  const uint8_t* mAbandonedAt = nullptr;
  // Tells this thread from every other of the process, also from a later one
  // whose record takes this record's address; never 0.
  uint32_t mSerial;
};

}  // namespace kq
