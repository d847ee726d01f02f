// The POSIX side of the scheduler: the one mutex, hand-over between threads
// and idle waits.
#pragma once

#include <cstdint>

#include "kernel/threads/ThreadRecord.h"

namespace kq {

// Makes next the current record and, unless it is self, wakes next's thread and
// waits until the scheduler hands the processor back to self.
void SchedulerSwitchTo(RuntimeThreadImp* self, RuntimeThreadImp* next);

// Starts a detached POSIX thread that runs the record's Thread once it is
// handed the processor; false when the thread could not be made.
bool SchedulerStartPosixThread(RuntimeThreadImp* record, uint32_t stackSize);

void SchedulerSleepMilliseconds(uint32_t milliseconds);

// The head of the thread list and the current record, which the main record
// starts as (it owns the mutex from program load).
RuntimeThreadImp*& SchedulerThreadList();
RuntimeThreadImp*& SchedulerCurrent();

// Runs the thread's body on its own POSIX thread; returns the record that
// gets the processor after it.
RuntimeThreadImp* SchedulerThreadBody(RuntimeThreadImp* record, void* stackBase);

}  // namespace kq
