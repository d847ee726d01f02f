#include "kernel/threads/SchedulerPosix.h"

#include <errno.h>
#include <limits.h>
#include <poll.h>
#include <pthread.h>
#include <time.h>

#include <algorithm>

#include "kernel/application/SignalQuit.h"

namespace kq {
namespace {

pthread_mutex_t gSchedulerMutex = PTHREAD_MUTEX_INITIALIZER;

// Records are made by the thread that holds the scheduler, or before main.
// Constant-initialized, so the main record's serial, made during static
// initialization, comes from it too.
uint32_t gLastThreadSerial = 0;

uint32_t NextThreadSerial() {
  if (++gLastThreadSerial == 0) ++gLastThreadSerial;
  return gLastThreadSerial;
}

// The main thread owns the scheduler from program load.
struct MainThreadRecord {
  RuntimeThreadImp record{nullptr};
  MainThreadRecord() { pthread_mutex_lock(&gSchedulerMutex); }
};

MainThreadRecord gMainThread;
RuntimeThreadImp* gThreadList = &gMainThread.record;
RuntimeThreadImp* gCurrentThread = &gMainThread.record;

void WaitForTurn(RuntimeThreadImp* self) {
  while (gCurrentThread != self) pthread_cond_wait(&self->mTurn, &gSchedulerMutex);
}

void* ThreadStartRoutine(void* argument) {
  auto* record = static_cast<RuntimeThreadImp*>(argument);
  pthread_mutex_lock(&gSchedulerMutex);
  WaitForTurn(record);
  RuntimeThreadImp* next = SchedulerThreadBody(record, __builtin_frame_address(0));
  // The record is dead now and may be freed as soon as the mutex is free.
  gCurrentThread = next;
  pthread_cond_signal(&next->mTurn);
  pthread_mutex_unlock(&gSchedulerMutex);
  return nullptr;
}

int64_t MonotonicMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void SleepWithoutWatch(int64_t deadline) {
  const int64_t left = deadline - MonotonicMilliseconds();
  if (left <= 0) return;
  timespec delay{static_cast<time_t>(left / 1000), static_cast<long>(left % 1000) * 1000000L};
  while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {
  }
}

}  // namespace

uint32_t ThreadMilliseconds() { return static_cast<uint32_t>(MonotonicMilliseconds()); }

RuntimeThreadImp::RuntimeThreadImp(RuntimeObjectHeader* threadObject)
    : mThreadID(pthread_self()), mThreadObject(threadObject), mSerial(NextThreadSerial()) {
  pthread_cond_init(&mTurn, nullptr);
}

RuntimeThreadImp::~RuntimeThreadImp() { pthread_cond_destroy(&mTurn); }

RuntimeThreadImp*& SchedulerThreadList() { return gThreadList; }

RuntimeThreadImp*& SchedulerCurrent() { return gCurrentThread; }

RuntimeThreadImp* ThreadMainRecord() { return &gMainThread.record; }

void SchedulerSwitchTo(RuntimeThreadImp* self, RuntimeThreadImp* next) {
  gCurrentThread = next;
  if (next == self) return;
  pthread_cond_signal(&next->mTurn);
  WaitForTurn(self);
}

bool SchedulerStartPosixThread(RuntimeThreadImp* record, uint32_t stackSize) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  // Below the system's minimum no thread can be made at all. The thread's
  // storage and the stack check's reserve come out of the same block, so
  // they are asked for on top of what Run is to have.
  const size_t wanted = std::max<size_t>(stackSize, PTHREAD_STACK_MIN);
  pthread_attr_setstacksize(&attributes, wanted + kThreadStorageAllowance + kThreadStackReserve);
  int err = pthread_create(&record->mThreadID, &attributes, ThreadStartRoutine, record);
  pthread_attr_destroy(&attributes);
  return err == 0;
}

uintptr_t SchedulerStackLowEnd() {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
  void* address = nullptr;
  size_t size = 0;
  const bool known = pthread_attr_getstack(&attributes, &address, &size) == 0;
  pthread_attr_destroy(&attributes);
  // The guard pages below the stack are not part of what it reports.
  return known ? reinterpret_cast<uintptr_t>(address) : 0;
}

void SchedulerSleepMilliseconds(uint32_t milliseconds) {
  // The handler may run on any thread, so the sleep watches the quit signals'
  // pipe rather than hoping to be interrupted itself: the main thread must get
  // its turn to end the program.
  pollfd quitSignal{QuitSignalDescriptor(), POLLIN, 0};
  const int64_t deadline = MonotonicMilliseconds() + milliseconds;
  for (int64_t left = milliseconds; left > 0 && !QuitSignalAwaitsMainThread();
       left = deadline - MonotonicMilliseconds()) {
    const bool woken = poll(&quitSignal, 1, static_cast<int>(left)) > 0;
    // Once the quit is under way its pipe is the main thread's business.
    if (woken && !QuitSignalAwaitsMainThread()) SleepWithoutWatch(deadline);
  }
}

}  // namespace kq
