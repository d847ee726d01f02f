/*
 * Checks the life of a scheduler thread: starting, sharing turns by priority, sleeping,
 * suspending, killing, identifiers and stack limits. The bodies work with plain globals as
 * counters, traces and a start signal, while the main thread drives the scheduler by yielding or
 * joining and then reads them. A thread object has a record only while it runs, so a null record
 * is the sign that the thread has ended. The cases that end the process or can happen once per
 * process run in a death test's child.
 */
#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/ThreadTestSupport.h"
#include "kernel/application/BackgroundTask.h"
#include "kernel/threads/Semaphore.h"
#include "kernel/threads/Thread.h"
#include "support/AssertRecorder.h"

namespace kq::test {
namespace {

using ThreadTest = SchedulerFixture;

// Plain variables without a lock, which relies on the scheduler running one of its threads at a
// time. They keep their values from test to test, so a test resets those it uses.
std::string gTrace;
bool gGo = false;
int gCounter = 0;

struct OwnedThread {
  ThreadObject* t;
  explicit OwnedThread(ThreadBody body) : t(NewTestThread(body)) {}
  ~OwnedThread() { RuntimeUnlockObject(&t->header); }
  OwnedThread(const OwnedThread&) = delete;
  OwnedThread& operator=(const OwnedThread&) = delete;
  ThreadObject* operator->() const { return t; }
};

// Adds 1 to gCounter at each turn it gets, so the counter shows whether the thread was picked. It
// returns once it sees that it has been killed.
void YieldUntilKilled(ThreadObject*) {
  while (!ThreadCurrentRecord()->mKilled) {
    ++gCounter;
    YieldToNextThread();
  }
}

TEST_F(ThreadTest, YieldingAloneReturnsFalse) { EXPECT_FALSE(ThreadSchedulerYield()); }

TEST_F(ThreadTest, ClassDefinitionHasTheThreadMembers) {
  ObjectDefinition* definition = ThreadClassDefinition();
  EXPECT_EQ(definition, ThreadClassDefinition());
  EXPECT_EQ(TextOf(definition->className), "Thread");
  EXPECT_EQ(definition->objectSize, 36u);
  std::string properties;
  for (InstanceVariable* v = definition->ivars; v; v = v->next) properties += TextOf(v->name) + " ";
  EXPECT_EQ(properties, "StackSize ThreadID Priority State ");
  std::string methods;
  for (ObjectMethod* m = definition->methods; m; m = m->next) methods += TextOf(m->name) + " ";
  EXPECT_EQ(methods, "Run Suspend Resume Sleep Kill ");
  ASSERT_NE(definition->hooks, nullptr);
  EXPECT_EQ(TextOf(definition->hooks->name), "Run");
}

pthread_t gRunThread;
RuntimeObjectHeader* gCurrentInRun = nullptr;

void RecordWhereItRuns(ThreadObject*) {
  gRunThread = pthread_self();
  gCurrentInRun = TULOGetCurrentThread();
}

TEST_F(ThreadTest, RunFiresTheRunEventOnAThreadOfItsOwn) {
  OwnedThread thread(&RecordWhereItRuns);
  EXPECT_EQ(thread->priority, 5);
  EXPECT_EQ(ThreadGetState(thread.t, 0), 4);
  threadRun(thread.t);
  Join(thread.t);
  EXPECT_FALSE(pthread_equal(gRunThread, pthread_self()));
  EXPECT_EQ(gCurrentInRun, &thread->header);
  // TULOGetCurrentThread gave the body a counted reference. Without this release the reference
  // count checked below would be 2 instead of 1.
  RuntimeUnlockObject(gCurrentInRun);
  EXPECT_EQ(TULOGetCurrentThread(), nullptr);
  EXPECT_EQ(ThreadGetID(thread.t, 0), 0u);
  EXPECT_EQ(thread->header.refCount, 1);
}

void LetterUntilDone(ThreadObject* thread) {
  while (!gGo) YieldToNextThread();
  // The number of letters grows with the priority, 36 for priority 3 and 12 for priority 1. Both
  // threads so finish at about the same time, and the ratio can be checked over the whole trace.
  for (int i = 0; i < 12 * thread->priority; ++i) {
    gTrace += thread->priority == 3 ? 'A' : 'B';
    YieldToNextThread();
  }
}

TEST_F(ThreadTest, PriorityIsTheShareOfPicks) {
  gTrace.clear();
  gGo = false;
  OwnedThread a(&LetterUntilDone), b(&LetterUntilDone);
  ThreadSetPriority(a.t, 0, 3);
  ThreadSetPriority(b.t, 0, 0);  // ignored
  ThreadSetPriority(b.t, 0, 1);
  threadRun(a.t);
  threadRun(b.t);
  EXPECT_EQ(a->record->mRunQueueEntries, 3);
  EXPECT_EQ(b->record->mRunQueueEntries, 1);
  gGo = true;
  Join(a.t);
  Join(b.t);
  // Between two clearings of the visited marks, three picks of A for each of B.
  EXPECT_EQ(std::count(gTrace.begin(), gTrace.end(), 'A'), 36);
  std::vector<size_t> bs;
  for (size_t i = 0; i < gTrace.size(); ++i) {
    if (gTrace[i] == 'B') bs.push_back(i);
  }
  ASSERT_EQ(bs.size(), 12u);
  // One B and three A's make a round, so the positions of two neighbouring B's differ by 4.
  for (size_t i = 1; i < bs.size(); ++i) EXPECT_EQ(bs[i] - bs[i - 1], 4u) << gTrace;
}

uint32_t gSleepStart = 0;
uint32_t gSleepEnd = 0;

void SleepTenthOfASecond(ThreadObject* thread) {
  gSleepStart = ThreadMilliseconds();
  ThreadSleep(thread, 100, false);
  gSleepEnd = ThreadMilliseconds();
}

TEST_F(ThreadTest, SleepingThreadWaitsForItsWakeTime) {
  OwnedThread thread(&SleepTenthOfASecond);
  threadRun(thread.t);
  EXPECT_EQ(ThreadGetState(thread.t, 0), 3);
  Join(thread.t);
  // The unsigned difference stays right even if the millisecond counter wraps between the two
  // readings.
  EXPECT_GE(gSleepEnd - gSleepStart, 100u);
}

void SleepAnHourWakingEarly(ThreadObject* thread) { ThreadSleep(thread, 3600000, true); }

TEST_F(ThreadTest, WakeEarlySleeperIsPickedBeforeItsWakeTime) {
  OwnedThread thread(&SleepAnHourWakingEarly);
  threadRun(thread.t);
  // The number of turns is bounded, so a sleeper that is not picked early fails the check below
  // instead of holding up the test for an hour.
  for (int i = 0; i < 20 && thread->record; ++i) YieldToNextThread();
  EXPECT_EQ(thread->record, nullptr);
}

void CountAndSuspend(ThreadObject* thread) {
  while (!gGo) {
    ++gCounter;
    ThreadSuspend(thread);
  }
}

TEST_F(ThreadTest, SuspendedThreadRunsOnlyAfterResume) {
  gCounter = 0;
  gGo = false;
  OwnedThread thread(&CountAndSuspend);
  threadRun(thread.t);
  EXPECT_EQ(ThreadGetState(thread.t, 0), 2);
  for (int i = 0; i < 5; ++i) YieldToNextThread();
  EXPECT_EQ(gCounter, 1);
  ThreadResume(thread.t);
  // A count of -1 would swallow the next suspend, which would only bring it back to 0, and the
  // thread would run on.
  ThreadResume(thread.t);  // never below 0
  EXPECT_EQ(thread->record->mSuspendCount, 0);
  YieldToNextThread();
  EXPECT_EQ(gCounter, 2);
  // Lets the resumed thread leave its loop. Otherwise it would suspend itself again, and Join
  // would wait for a thread that cannot end.
  gGo = true;
  ThreadResume(thread.t);
  Join(thread.t);
}

std::vector<uint32_t> gSeenIDs;
std::vector<RuntimeThreadImp*> gSeenRecords;

void NoteIdentifier(ThreadObject* thread) {
  gSeenIDs.push_back(ThreadGetID(thread, 0));
  gSeenRecords.push_back(ThreadCurrentRecord());
}

// One after another, the threads' records mostly share one address.
TEST_F(ThreadTest, ThreadsAliveAtDifferentTimesHaveDifferentIdentifiers) {
  gSeenIDs.clear();
  gSeenRecords.clear();
  for (int i = 0; i < 3; ++i) {
    OwnedThread thread(&NoteIdentifier);
    threadRun(thread.t);
    Join(thread.t);
    YieldToNextThread();
  }
  ASSERT_EQ(gSeenIDs.size(), 3u);
  for (size_t i = 0; i < gSeenIDs.size(); ++i) {
    EXPECT_NE(gSeenIDs[i], 0u);
    for (size_t j = 0; j < i; ++j) {
      EXPECT_NE(gSeenIDs[i], gSeenIDs[j]) << "records " << gSeenRecords[i] << " and " << gSeenRecords[j];
    }
  }
}

TEST_F(ThreadTest, KillEndsTheThreadThroughThreadEndException) {
  gCounter = 0;
  OwnedThread thread(&YieldUntilKilled);
  threadRun(thread.t);
  ThreadKill(thread.t);
  // Checked without a Join, because ThreadKill itself waits until the thread has ended.
  EXPECT_EQ(thread->record, nullptr);
  ASSERT_EQ(TakeRaised().size(), 1u);
  EXPECT_EQ(RaisedExceptions().size(), 0u);
  ThreadKill(thread.t);  // not running: nothing
  EXPECT_TRUE(TakeRaised().empty());
}

TEST_F(ThreadTest, KillWakesASleepingOrSuspendedThread) {
  for (ThreadBody body : {&SleepAnHourWakingEarly, &CountAndSuspend}) {
    gGo = false;
    OwnedThread thread(body);
    threadRun(thread.t);
    // Set only after the thread has suspended itself and before the kill, so that CountAndSuspend
    // leaves its loop when it is woken. The sleeping body needs no signal, as it returns after its
    // sleep.
    gGo = true;
    ThreadKill(thread.t);
    EXPECT_EQ(thread->record, nullptr);
    std::vector<RaisedException> raised = TakeRaised();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].className, "ThreadEndException");
  }
}

void KillItself(ThreadObject* thread) { ThreadKill(thread); }

TEST_F(ThreadTest, KillingTheCurrentThreadRaisesThere) {
  OwnedThread thread(&KillItself);
  threadRun(thread.t);
  Join(thread.t);
  std::vector<RaisedException> raised = TakeRaised();
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].className, "ThreadEndException");
}

TEST_F(ThreadTest, KillAllEndsEveryThread) {
  OwnedThread a(&YieldUntilKilled), b(&YieldUntilKilled);
  threadRun(a.t);
  threadRun(b.t);
  EXPECT_TRUE(AnyBackgroundTaskActive());
  ThreadKillAll();
  EXPECT_EQ(a->record, nullptr);
  EXPECT_EQ(b->record, nullptr);
  EXPECT_FALSE(ThreadSchedulerYield());
  EXPECT_FALSE(AnyBackgroundTaskActive());
}

TEST_F(ThreadTest, MainLoopPassYieldsUnlessSwitchingIsDisabled) {
  gCounter = 0;
  OwnedThread thread(&YieldUntilKilled);
  threadRun(thread.t);
  // Read after threadRun, since the thread has already counted its first turn by then.
  int ranBefore = gCounter;
  ThreadSwitchingDisable();
  for (int i = 0; i < 10; ++i) RunBackgroundTasks(true);
  EXPECT_EQ(gCounter, ranBefore);
  ThreadSwitchingEnable();
  for (int i = 0; i < 10; ++i) RunBackgroundTasks(true);
  EXPECT_GT(gCounter, ranBefore);
  ThreadKill(thread.t);
  TakeRaised();
}

uint32_t gStackSizeInRun = 0;

void RecordStackSize(ThreadObject*) { gStackSizeInRun = ThreadCurrentRecord()->mStackSize; }

TEST_F(ThreadTest, StackSizeRules) {
  OwnedThread thread(&RecordStackSize);
  EXPECT_EQ(ThreadGetStackSize(thread.t, 0), 65536);
  ThreadSetStackSize(thread.t, 0, 200000);
  EXPECT_EQ(ThreadGetStackSize(thread.t, 0), 200000);
  // Zero brings back the default of 65536 and is not kept as a size.
  ThreadSetStackSize(thread.t, 0, 0);
  EXPECT_EQ(thread->stackSize, 65536);
  threadRun(thread.t);
  Join(thread.t);
  // The record holds the stack as the system made it: at least what was asked.
  EXPECT_GE(gStackSizeInRun, 65536u);
}

// Keeps the thread alive but idle, so that main can call Run and set the stack size while it still
// counts as running.
void SuspendOnce(ThreadObject* thread) { ThreadSuspend(thread); }

TEST_F(ThreadTest, RunningThreadRefusesRunAndStackSize) {
  OwnedThread thread(&SuspendOnce);
  threadRun(thread.t);
  threadRun(thread.t);
  ThreadSetStackSize(thread.t, 0, 100000);
  EXPECT_EQ(ThreadGetStackSize(thread.t, 0), 65536);
  std::vector<RaisedException> raised = TakeRaised();
  ASSERT_EQ(raised.size(), 2u);
  EXPECT_EQ(raised[0].className, "ThreadAlreadyRunningException");
  EXPECT_EQ(raised[0].message, "You cannot call Run on a thread that is already running.");
  EXPECT_EQ(raised[0].errorNumber, 0);
  EXPECT_EQ(raised[1].className, "ThreadAlreadyRunningException");
  ThreadResume(thread.t);
  Join(thread.t);
}

// What "now - 1" gives while the clock still reads 0.
void MakeMainWakeAtClockZero(ThreadObject*) {
  // Main now looks like a sleeper due at the largest clock value, which taken literally is more
  // than 49 days away. The scheduler must still pick it: only main sets gGo, and threadRun returns
  // only once main runs again.
  ThreadMainRecord()->mWakeTime = 0xFFFFFFFF;
  ThreadMainRecord()->mSleepStart = 0xFFFFFFFF;
  while (!gGo) YieldToNextThread();
}

TEST_F(ThreadTest, WakeTimeAtClockZeroDoesNotStrandAThread) {
  gGo = false;
  OwnedThread thread(&MakeMainWakeAtClockZero);
  threadRun(thread.t);
  gGo = true;
  Join(thread.t);
}

SemaphoreObject* gBlocking = nullptr;

void WaitOnBlocking(ThreadObject*) { Semaphore_Signal(gBlocking); }

// Every thread waits: 0 when the scheduler reports it once with its message.
int DeadlockScenario() {
  gBlocking = reinterpret_cast<SemaphoreObject*>(NewObjectOf(SemaphoreClassDefinition()));
  Semaphore_Signal(gBlocking);
  OwnedThread thread(&WaitOnBlocking);
  threadRun(thread.t);
  if (ThreadGetState(thread.t, 0) != 1) return 1;
  // With main suspended and the other thread waiting for the semaphore, no thread can run. The
  // count is set directly because ThreadSuspend would stop main right here.
  ThreadMainRecord()->mSuspendCount = 1;
  // Both picks must come back with nothing, yet together they leave a single report.
  if (ThreadSchedulerPickNext(false) || ThreadSchedulerPickNext(false)) return 2;
  ThreadMainRecord()->mSuspendCount = 0;
  if (Asserts().reports.size() != 1 || Asserts().reports[0].condition != "false") return 3;
  if (Asserts().reports[0].message !=
      "Infinite loop detected in the thread scheduler.  This is likely caused by incorrectly locking "
      "resources with semaphores or critical sections.") {
    return 4;
  }
  semaphore_release(gBlocking);
  while (thread->record) YieldToNextThread();
  return 0;
}

// In a process of its own, since the report comes once per process; one
// started afresh, as the emulator cannot start threads in a bare fork of a
// process that has run threads.
TEST_F(ThreadTest, DeadlockIsReportedOncePerProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(_exit(DeadlockScenario()), testing::ExitedWithCode(0), "");
}

// Stacks grow downwards here, so the lowest address is the end that a deep recursion would run
// into.
uintptr_t StackLowEnd() {
  pthread_attr_t attributes;
  void* address = nullptr;
  size_t size = 0;
  EXPECT_EQ(pthread_getattr_np(pthread_self(), &attributes), 0);
  EXPECT_EQ(pthread_attr_getstack(&attributes, &address, &size), 0);
  pthread_attr_destroy(&attributes);
  return reinterpret_cast<uintptr_t>(address);
}

// The main thread keeps to the stricter of its nominal size and its real stack.
TEST_F(ThreadTest, MainStackCheckBoundIsTheStricterOfNominalAndReal) {
  char* base = static_cast<char*>(__builtin_frame_address(0)) + 0x100;
  const uintptr_t lowEnd = StackLowEnd();
  const RuntimeThreadImp* record = ThreadCurrentRecord();
  ThreadSetStackLimits(0x100, base);
  EXPECT_EQ(record->mStackSize, reinterpret_cast<uintptr_t>(base) - lowEnd);
  // base is 256 bytes above this function's frame, so the bound is the frame address plus 256,
  // less 256, plus 26. That lies above the stack in use, and the check below must raise.
  // mStackSize still gives the real distance to the low end, whatever the nominal size.
  EXPECT_EQ(record->mStackLimit, static_cast<int64_t>(reinterpret_cast<uintptr_t>(base)) - 0x100 + 26);
  RuntimeStackCheck();
  std::vector<RaisedException> raised = TakeRaised();
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].className, "StackOverflowException");
  // A nominal size beyond the real stack: the real end, less the reserve, bounds it.
  ThreadSetStackLimits(0x7FFFFFFF, base);
  EXPECT_EQ(record->mStackLimit,
            static_cast<int64_t>(lowEnd) + std::min(kMainThreadStackReserve, record->mStackSize / 2));
  RuntimeStackCheck();
  EXPECT_TRUE(TakeRaised().empty());
}

uintptr_t gLowEndInRun = 0;
uintptr_t gTopOfRun = 0;
uintptr_t gDeepestChecked = 0;

// noinline and the volatile array make each level take at least 200 bytes of real stack. The term
// with locals[0] * 0 adds nothing to depth. The frame address is noted before the check, so the
// last one noted belongs to the call that raised.
__attribute__((noinline)) void RecurseUntilOverflow(int depth) {
  volatile char locals[200];
  locals[0] = static_cast<char>(depth);
  gDeepestChecked = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  RuntimeStackCheck();
  // The check returns after raising, so the recursion has to stop by itself. This also needs an
  // empty list at the start, which TakeRaised leaves behind for the next size.
  if (!RaisedExceptions().empty()) return;
  RecurseUntilOverflow(depth + 1 + locals[0] * 0);
}

void RecurseInRun(ThreadObject*) {
  gLowEndInRun = StackLowEnd();
  gTopOfRun = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  RecurseUntilOverflow(0);
}

TEST_F(ThreadTest, StackCheckRaisesBeforeTheRealEndOfEveryStackSize) {
  for (int32_t size : {1, 8192, 65536, 1048576}) {
    SCOPED_TRACE(size);
    OwnedThread thread(&RecurseInRun);
    ThreadSetStackSize(thread.t, 0, size);
    threadRun(thread.t);
    Join(thread.t);
    std::vector<RaisedException> raised = TakeRaised();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].className, "StackOverflowException");
    // The raise had its reserve left, and Run had at least most of what it asked for.
    EXPECT_GE(gDeepestChecked - gLowEndInRun, kThreadStackReserve / 2);
    // For 8192 bytes, at least 6144 must have been usable. For a size of 1 the integer division
    // gives 0, which would test nothing.
    if (size >= 8192) {
      EXPECT_GE(gTopOfRun - gDeepestChecked, static_cast<uintptr_t>(size) / 4 * 3);
    }
  }
}

// Deeper than any stack: only the check ends it.
__attribute__((noinline)) void RecurseOnAndOn(int depth) {
  volatile char locals[200];
  locals[0] = static_cast<char>(depth);
  RuntimeStackCheck();
  // At 200 bytes or more a level, this depth would need some 20 gigabytes of stack. Unlike
  // RecurseUntilOverflow, it does not stop at a recorded exception.
  if (depth < 100000000) RecurseOnAndOn(depth + 1 + locals[0] * 0);
}

bool OverflowAgain(RuntimeObjectHeader*) {
  RecurseOnAndOn(0);
  return true;
}

int OverflowInTheOverflowReport() {
  // Set before the recursion, so that the unhandled overflow reaches OverflowAgain, which
  // overflows a second time inside the report.
  SetUnhandledExceptionHandler(&OverflowAgain);
  RecurseOnAndOn(0);
  // Reached only if the overflow did not end the process; status 0 then fails the test, which
  // expects 1.
  return 0;
}

// The report of an overflow that overflows in turn cannot be made: the
// process ends with status 1 instead of recursing into the real end.
TEST_F(ThreadTest, OverflowInTheOverflowReportEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(_exit(OverflowInTheOverflowReport()), testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace kq::test
