// The cooperative scheduler: application threads run on POSIX threads, but
// only the one holding the scheduler mutex runs run-time or application code,
// and it gives the processor away only by yielding. The next thread is picked
// round-robin over a run queue in which each thread owns as many entries as
// its priority.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/threads/ThreadRecord.h"

namespace kq {

// The monotonic clock in milliseconds, in 32 bits that wrap: sleeps and wakes
// are measured in it, finer than the ticks the language reads.
uint32_t ThreadMilliseconds();

RuntimeThreadImp* ThreadCurrentRecord();
RuntimeThreadImp* ThreadMainRecord();
bool ThreadIsMainThread();

// Gives the current thread's processor to the next thread and returns when it
// is picked again; true while more than one thread is alive.
bool ThreadSchedulerYield();

// The next record to run, nil when every live thread is suspended or waiting
// (reported once per process). With wait, sleeps until some thread is due.
RuntimeThreadImp* ThreadSchedulerPickNext(bool wait);

// "Infinite loop detected in the thread scheduler..." once per process.
void ThreadReportDeadlockOnce();

// Milliseconds until the earliest sleeping thread is due; 0 when some thread can run now.
uint32_t ThreadTimeUntilNextWake();

// Milliseconds until a yield could pick a live thread other than self, 0 when
// one can run now (a sleeper that may wake early can); limit when none will
// be sooner (threads that are suspended or wait on a lock become due only
// through another thread's doing).
uint32_t ThreadTimeUntilAnotherCanRun(const RuntimeThreadImp* self, uint32_t limit);

// Gives the record (nil: the main record) n entries in the run queue.
void ThreadSetRunQueueEntries(RuntimeThreadImp* record, int32_t n);

// The main thread's stack, as the start-up records it from the frame of main.
constexpr uint32_t kMainThreadStackSize = 0x40000;

// Stack kept below the stack check's bound, for raising StackOverflowException
// and for what follows when nothing handles it: an application thread
// reports it back at the base of its stack, the main thread where it stands.
constexpr uint32_t kThreadStackReserve = 32 * 1024;
constexpr uint32_t kMainThreadStackReserve = 256 * 1024;

// Records the current thread's stack from base down to its real end, which
// the system says, and where RuntimeStackCheck raises: the reserve above
// that end, and for the main thread no lower than the nominal bound of size
// (a tenth of it kept), which alone holds where the system cannot say. The
// main record also gets its five run-queue entries.
void ThreadSetStackLimits(uint32_t size, void* base);

// Makes the record due at once, whatever time it was told to wake.
void ThreadMakeDue(RuntimeThreadImp* record);
void ThreadRecordSleep(RuntimeThreadImp* record, int32_t milliseconds, bool wakeEarly);
void ThreadSleepCurrent(int32_t milliseconds);

// Makes sure the main loop's pass gives application threads the processor.
void ThreadStartBackgroundTask();

void ThreadKillAll();
void ThreadSwitchingDisable();
void ThreadSwitchingEnable();

// Records in the thread list, and those of them whose thread has not ended.
int32_t ThreadCount();
// The index-th record of the thread list from 0, with its Thread object and
// state word; false, with a failed check reported, past the end.
bool ThreadListEntryAt(int32_t index, RuntimeThreadImp** record, RuntimeObjectHeader** threadObject, uint32_t* state);
// Where a walk of the running thread's stack starts: the debugger's stop frame.
void ThreadSetSavedStackPointer(void* frame);
int32_t ThreadLiveCount();

// A record that ended, freed by the next yield of another thread.
void ThreadPushDead(RuntimeThreadImp* record);
// The record owns one CriticalSection or Mutex fewer; a record that ended is
// freed once it owns none.
void ThreadLetGoOfLock(RuntimeThreadImp* record);

// Exported.
void YieldToNextThread();
int32_t DebuggerThreadCount();
RuntimeObjectHeader* DebuggerThreadLookup(int32_t unused, int32_t n);

}  // namespace kq
