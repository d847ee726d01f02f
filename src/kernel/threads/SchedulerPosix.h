// The POSIX side of the scheduler: the one mutex, hand-over between threads
// and idle waits.
#pragma once

#include <cstdint>

#include "kernel/threads/Scheduler.h"

#include "kernel/threads/ThreadRecord.h"

namespace kq {

// Makes next the current record and, unless it is self, wakes next's thread and
// waits until the scheduler hands the processor back to self.
void SchedulerSwitchTo(RuntimeThreadImp* self, RuntimeThreadImp* next);

// Bytes of a thread's stack block that go to its own storage (thread
// descriptor, thread-local data) besides the guard page.
constexpr uint32_t kThreadStorageAllowance = 16 * 1024;

// Starts a detached POSIX thread that runs the record's Thread once it is
// handed the processor; false when the thread could not be made.
bool SchedulerStartPosixThread(RuntimeThreadImp* record, uint32_t stackSize);

void SchedulerSleepMilliseconds(uint32_t milliseconds);

// The lowest address of the calling thread's stack as the system made it
// (above its guard); 0 when the system cannot say.
uintptr_t SchedulerStackLowEnd();

// The head of the thread list and the current record, which the main record
// starts as (it owns the mutex from program load).
RuntimeThreadImp*& SchedulerThreadList();
RuntimeThreadImp*& SchedulerCurrent();

// Runs the thread's body on its own POSIX thread; returns the record that
// gets the processor after it.
RuntimeThreadImp* SchedulerThreadBody(RuntimeThreadImp* record, void* stackBase);

}  // namespace kq
