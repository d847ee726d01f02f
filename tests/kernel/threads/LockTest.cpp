/*
 * Checks the critical section, semaphore and mutex between the scheduler's threads, and the mutex
 * between processes as well. A test hands its locks to the thread bodies through globals, starts
 * the threads with threadRun, then compares the lock's fields, the raised exceptions and the order
 * of marks in gTrace. A started thread runs at once until it waits, yields or ends, so its effect
 * can be read right after threadRun. Between processes, a forked child takes a mutex of the same
 * name and answers over a pipe.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "kernel/ThreadTestSupport.h"
#include "kernel/threads/CriticalSection.h"
#include "kernel/threads/Mutex.h"
#include "kernel/threads/Semaphore.h"
#include "support/AssertRecorder.h"

namespace kq::test {
namespace {

template <typename Object>
struct Owned {
  Object* o;
  explicit Owned(ObjectDefinition* definition) : o(reinterpret_cast<Object*>(NewObjectOf(definition))) {}
  ~Owned() { RuntimeUnlockObject(reinterpret_cast<RuntimeObjectHeader*>(o)); }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  Object* operator->() const { return o; }
};

// The base class can only create an object from a definition, so the constructor releases that
// first object and puts the one from NewTestThread in its place. The base destructor then releases
// the replacement.
struct OwnedThread : Owned<ThreadObject> {
  explicit OwnedThread(ThreadBody body) : Owned(ThreadClassDefinition()) {
    RuntimeUnlockObject(&o->header);
    o = NewTestThread(body);
  }
};

using LockTest = SchedulerFixture;

// A thread body gets nothing but its own ThreadObject, so the locks reach it through these
// pointers. They must be set before threadRun and are valid only while the test's Owned objects
// live.
CriticalSectionObject* gSection = nullptr;
SemaphoreObject* gSemaphore = nullptr;
MutexObject* gMutex = nullptr;
std::string gTrace;

// Fixed at the first call, so that a child made by fork uses the parent's name.
const std::string& MutexName() {
  static const std::string name = "kqrt-lock-test-" + std::to_string(getpid());
  return name;
}

TULOstring NewMutexName() {
  std::string name = MutexName();
  return StringFromBytes(name.data(), static_cast<uint32_t>(name.size()), kEncodingASCII);
}

void ConstructNamed(MutexObject* mutex) {
  TULOstring name = NewMutexName();
  MutexContructor(mutex, name);
  StringRelease(name);
}

TEST_F(LockTest, ClassDefinitions) {
  struct Case {
    ObjectDefinition* definition;
    const char* name;
    uint32_t size;
    const char* methods;
  };
  for (const Case& c : {Case{CriticalSectionClassDefinition(), "CriticalSection", 36, "Enter TryEnter Leave "},
                        Case{MutexClassDefinition(), "Mutex", 44, "Enter TryEnter Leave Constructor "},
                        Case{SemaphoreClassDefinition(), "Semaphore", 36, "Signal TrySignal Release Constructor "}}) {
    EXPECT_EQ(TextOf(c.definition->className), c.name);
    EXPECT_EQ(c.definition->objectSize, c.size);
    std::string methods;
    for (ObjectMethod* m = c.definition->methods; m; m = m->next) methods += TextOf(m->name) + " ";
    EXPECT_EQ(methods, c.methods);
  }
  EXPECT_EQ(MutexClassDefinition()->super, CriticalSectionClassDefinition());
}

// Starts as true, so that the false expected later can only come from TryEnterSection having run.
bool gTried = true;

void TryEnterSection(ThreadObject*) { gTried = CriticalSection_TryEnter(gSection); }

TEST_F(LockTest, CriticalSectionIsReenteredByItsOwner) {
  Owned<CriticalSectionObject> section(CriticalSectionClassDefinition());
  gSection = section.o;
  criticalsection_enter(section.o);
  criticalsection_enter(section.o);
  EXPECT_EQ(section->lockCount, 2);
  EXPECT_EQ(section->owner, ThreadMainRecord());
  OwnedThread other(&TryEnterSection);
  threadRun(other.o);
  EXPECT_FALSE(gTried);
  criticalsection_leave(section.o);
  criticalsection_leave(section.o);
  EXPECT_EQ(section->lockCount, 0);
  EXPECT_EQ(section->owner, nullptr);
  EXPECT_TRUE(CriticalSection_TryEnter(section.o));
  criticalsection_leave(section.o);
  EXPECT_TRUE(TakeRaised().empty());
}

// One more Enter would wrap the count below 1 and leave the lock to any thread.
TEST_F(LockTest, EnterCountStopsAtItsLargest) {
  Owned<CriticalSectionObject> section(CriticalSectionClassDefinition());
  Owned<MutexObject> mutex(MutexClassDefinition());
  criticalsection_enter(section.o);
  MutexLock(mutex.o);
  // Set directly, as reaching this count by entering would take over two billion calls. Main
  // already owns both locks, so the calls below are further enters and do not wait.
  section->lockCount = INT32_MAX;
  mutex->section.lockCount = INT32_MAX;
  criticalsection_enter(section.o);
  EXPECT_FALSE(CriticalSection_TryEnter(section.o));
  MutexLock(mutex.o);
  EXPECT_FALSE(MutexTryLock(mutex.o));
  EXPECT_EQ(section->lockCount, INT32_MAX);
  EXPECT_EQ(mutex->section.lockCount, INT32_MAX);
  // The refused calls raise in turn: Enter and TryEnter of the section give entries 0 and 1, Lock
  // and TryLock of the mutex entries 2 and 3.
  std::vector<RaisedException> raised = TakeRaised();
  ASSERT_EQ(raised.size(), 4u);
  for (size_t i = 0; i < raised.size(); ++i) {
    EXPECT_EQ(raised[i].className, "IllegalLockingException");
    EXPECT_EQ(raised[i].message, i < 2 ? "The CriticalSection was Entered too many times"
                                       : "The Mutex was Signaled too many times");
    EXPECT_EQ(raised[i].errorNumber, i < 2 ? 2 : 3);
  }
  // Back to the one enter really made, so that a single leave frees each lock.
  section->lockCount = 1;
  mutex->section.lockCount = 1;
  criticalsection_leave(section.o);
  MutexUnlock(mutex.o);
  EXPECT_EQ(section->owner, nullptr);
  EXPECT_EQ(mutex->section.owner, nullptr);
}

void LeaveSection(ThreadObject*) { criticalsection_leave(gSection); }
void LeaveMutex(ThreadObject*) { MutexUnlock(gMutex); }

// A leave by a thread that is not the owner raises and changes nothing, so main can still leave
// afterwards. Three exceptions are expected: one from each helper thread and one from main's
// second leave of the section. The final count of 0 shows that this extra leave did not take it to
// -1.
TEST_F(LockTest, LeaveByAnotherThreadRaisesIllegalLocking) {
  Owned<CriticalSectionObject> section(CriticalSectionClassDefinition());
  Owned<MutexObject> mutex(MutexClassDefinition());
  ConstructNamed(mutex.o);
  gSection = section.o;
  gMutex = mutex.o;
  criticalsection_enter(section.o);
  MutexLock(mutex.o);
  OwnedThread leaveSection(&LeaveSection), leaveMutex(&LeaveMutex);
  threadRun(leaveSection.o);
  threadRun(leaveMutex.o);
  criticalsection_leave(section.o);
  criticalsection_leave(section.o);  // no longer the owner
  MutexUnlock(mutex.o);
  std::vector<RaisedException> raised = TakeRaised();
  ASSERT_EQ(raised.size(), 3u);
  for (const RaisedException& r : raised) EXPECT_EQ(r.className, "IllegalLockingException");
  EXPECT_EQ(raised[0].message,
            "The thread which Entered the CriticalSection must be the thread to Leave the CriticalSection");
  EXPECT_EQ(raised[0].errorNumber, 2);
  EXPECT_EQ(raised[1].message, "The thread which Signaled the Mutex must be the thread to Release the Mutex");
  EXPECT_EQ(raised[1].errorNumber, 3);
  EXPECT_EQ(raised[2].errorNumber, 2);
  EXPECT_EQ(section->lockCount, 0);
  EXPECT_EQ(mutex->section.lockCount, 0);
}

// Yields while holding the section, which gives the next waiter a chance to get in too early. The
// digit added to the trace is the thread's priority.
void EnterTraceLeave(ThreadObject* thread) {
  criticalsection_enter(gSection);
  EXPECT_EQ(gSection->owner, thread->record);
  EXPECT_EQ(gSection->lockCount, 1);
  gTrace += std::to_string(thread->priority);
  YieldToNextThread();
  criticalsection_leave(gSection);
}

TEST_F(LockTest, CriticalSectionWaitersEnterInTurn) {
  Owned<CriticalSectionObject> section(CriticalSectionClassDefinition());
  gSection = section.o;
  gTrace.clear();
  OwnedThread first(&EnterTraceLeave), second(&EnterTraceLeave);
  // The priorities double as names in the trace. The second thread has the larger share of the
  // scheduler's picks, yet the first must enter first because it began to wait first.
  ThreadSetPriority(first.o, 0, 1);
  ThreadSetPriority(second.o, 0, 2);
  criticalsection_enter(section.o);
  threadRun(first.o);
  threadRun(second.o);
  EXPECT_EQ(ThreadGetState(first.o, 0), 1);
  EXPECT_EQ(section->waitList->Count(), 2u);
  criticalsection_leave(section.o);
  for (ThreadObject* t : {first.o, second.o}) {
    while (t->record) YieldToNextThread();
  }
  EXPECT_EQ(gTrace, "12");
  EXPECT_EQ(section->lockCount, 0);
}

// The leaving thread passes ownership on instead of leaving the section free for whoever runs
// next. The waiter is therefore the owner before it has run again, and main cannot slip in with
// TryEnter. The trace is 5, the priority of a new thread.
TEST_F(LockTest, LeaveHandsTheSectionToTheWokenWaiter) {
  Owned<CriticalSectionObject> section(CriticalSectionClassDefinition());
  gSection = section.o;
  gTrace.clear();
  OwnedThread waiter(&EnterTraceLeave);
  criticalsection_enter(section.o);
  threadRun(waiter.o);
  ThreadSuspend(waiter.o);  // so it cannot run when woken
  criticalsection_leave(section.o);
  EXPECT_EQ(section->owner, waiter->record);
  EXPECT_FALSE(CriticalSection_TryEnter(section.o));
  ThreadResume(waiter.o);
  Join(waiter.o);
  EXPECT_EQ(gTrace, "5");
}

void EnterSection(ThreadObject*) { criticalsection_enter(gSection); }
void SignalSemaphore(ThreadObject*) { Semaphore_Signal(gSemaphore); }

TEST_F(LockTest, KilledWaiterLeavesTheWaitListWithoutTheLock) {
  Owned<CriticalSectionObject> section(CriticalSectionClassDefinition());
  Owned<SemaphoreObject> semaphore(SemaphoreClassDefinition());
  gSection = section.o;
  gSemaphore = semaphore.o;
  criticalsection_enter(section.o);
  // A default semaphore has one place: this call takes available from 1 to 0, the waiting thread
  // takes it to -1, and killing that thread returns it to 0. The release at the end makes it 1
  // again.
  Semaphore_Signal(semaphore.o);
  OwnedThread sectionWaiter(&EnterSection), semaphoreWaiter(&SignalSemaphore);
  threadRun(sectionWaiter.o);
  threadRun(semaphoreWaiter.o);
  EXPECT_EQ(semaphore->available, -1);
  ThreadKill(sectionWaiter.o);
  ThreadKill(semaphoreWaiter.o);
  EXPECT_EQ(section->waitList->Count(), 0u);
  EXPECT_EQ(section->owner, ThreadMainRecord());
  EXPECT_EQ(section->lockCount, 1);
  EXPECT_EQ(semaphore->waitList->Count(), 0u);
  EXPECT_EQ(semaphore->available, 0);
  criticalsection_leave(section.o);
  semaphore_release(semaphore.o);
  EXPECT_EQ(semaphore->available, 1);
}

void SignalTraceRelease(ThreadObject*) {
  Semaphore_Signal(gSemaphore);
  gTrace += "T";
  semaphore_release(gSemaphore);
}

TEST_F(LockTest, DefaultSemaphoreAdmitsOneThread) {
  Owned<SemaphoreObject> semaphore(SemaphoreClassDefinition());
  gSemaphore = semaphore.o;
  gTrace.clear();
  Semaphore_Signal(semaphore.o);
  EXPECT_FALSE(Semaphore_TrySignal(semaphore.o));
  OwnedThread other(&SignalTraceRelease);
  threadRun(other.o);
  EXPECT_EQ(ThreadGetState(other.o, 0), 1);
  YieldToNextThread();
  EXPECT_EQ(gTrace, "");
  gTrace += "M";
  semaphore_release(semaphore.o);
  Join(other.o);
  EXPECT_EQ(gTrace, "MT");
  EXPECT_EQ(semaphore->available, 1);
  EXPECT_TRUE(TakeRaised().empty());
}

// An initial count of 0 raises and keeps the maximum of 1. With 3, three TrySignal calls succeed
// and the fourth returns false without an exception. Three of the four releases then bring the
// count from 0 to 3, and the fourth raises instead of passing the maximum.
TEST_F(LockTest, SemaphoreCountsAndMessages) {
  Owned<SemaphoreObject> semaphore(SemaphoreClassDefinition());
  EXPECT_EQ(semaphore->maximum, 1);
  Semaphore_Constructor(semaphore.o, 0);
  EXPECT_EQ(semaphore->maximum, 1);
  Semaphore_Constructor(semaphore.o, 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Semaphore_TrySignal(semaphore.o));
  EXPECT_FALSE(Semaphore_TrySignal(semaphore.o));
  for (int i = 0; i < 4; ++i) semaphore_release(semaphore.o);
  EXPECT_EQ(semaphore->available, 3);
  std::vector<RaisedException> raised = TakeRaised();
  ASSERT_EQ(raised.size(), 2u);
  EXPECT_EQ(raised[0].className, "IllegalLockingException");
  EXPECT_EQ(raised[0].message, "Illegal initialCount for the Semaphore.");
  EXPECT_EQ(raised[0].errorNumber, 1);
  EXPECT_EQ(raised[1].className, "IllegalLockingException");
  EXPECT_EQ(raised[1].message, "Called Semaphore.Release too many times.");
  EXPECT_EQ(raised[1].errorNumber, 0);
}

// Two Mutex objects of one name exclude each other even when the same thread uses both, so reentry
// belongs to the object and not to the name. The inner scope releases both objects before the last
// check, which expects their lock file to be gone.
TEST_F(LockTest, MutexIsReenteredByItsOwnerAndExcludesASecondMutexOfTheName) {
  std::string path = "/tmp/" + MutexName();
  {
    Owned<MutexObject> first(MutexClassDefinition()), second(MutexClassDefinition());
    ConstructNamed(first.o);
    ConstructNamed(second.o);
    EXPECT_EQ(access(path.c_str(), F_OK), 0);
    MutexLock(first.o);
    EXPECT_TRUE(MutexTryLock(first.o));
    EXPECT_EQ(first->section.lockCount, 2);
    EXPECT_FALSE(MutexTryLock(second.o));
    MutexUnlock(first.o);
    EXPECT_FALSE(MutexTryLock(second.o));
    MutexUnlock(first.o);
    EXPECT_EQ(first->lockStream, nullptr);
    EXPECT_TRUE(MutexTryLock(second.o));
    MutexUnlock(second.o);
  }
  EXPECT_NE(access(path.c_str(), F_OK), 0);
}

void LockTraceUnlock(ThreadObject*) {
  MutexLock(gMutex);
  gTrace += "T";
  MutexUnlock(gMutex);
}

TEST_F(LockTest, MutexUnlockWakesALocalWaiter) {
  Owned<MutexObject> mutex(MutexClassDefinition());
  MutexContructor(mutex.o, nullptr);
  ASSERT_NE(mutex->lockFile, nullptr);
  // Copied while the mutex still has its path, for the check after the finalizer. A null name has
  // given it a lock file too.
  std::string path = TextOf(mutex->lockFile);
  gMutex = mutex.o;
  gTrace.clear();
  MutexLock(mutex.o);
  OwnedThread other(&LockTraceUnlock);
  threadRun(other.o);
  EXPECT_EQ(ThreadGetState(other.o, 0), 1);
  gTrace += "M";
  MutexUnlock(mutex.o);
  Join(other.o);
  EXPECT_EQ(gTrace, "MT");
  EXPECT_EQ(mutex->section.lockCount, 0);
  MutexFinalizer(mutex.o);
  EXPECT_NE(access(path.c_str(), F_OK), 0);
}

// Each name holds a slash or stands for a folder, so joined to /tmp/ it would not name a file
// directly in there. The constructor leaves lockFile null and makes one assertion report for each
// of the four.
TEST_F(LockTest, MutexNameThatLeavesTheTemporaryFolderMakesNoFile) {
  for (const char* name : {"../kqrt-escape", "a/b", "..", "."}) {
    Owned<MutexObject> mutex(MutexClassDefinition());
    TULOstring text = StringFromLiteral(name);
    MutexContructor(mutex.o, text);
    StringRelease(text);
    EXPECT_EQ(mutex->lockFile, nullptr) << name;
    // Still a lock between the threads of this process.
    EXPECT_TRUE(MutexTryLock(mutex.o));
    MutexUnlock(mutex.o);
  }
  ASSERT_EQ(Asserts().reports.size(), 4u);
  EXPECT_EQ(Asserts().reports[0].condition, "mutex->mLockFile");
}

// Run as root, a child process becomes another user, one who may not open
// files only root may; a child of any other user is already such a user.
void BecomeAnotherUser() {
  if (geteuid() != 0) return;
  const uid_t nobody = 65534;
  // setuid comes last because it gives up the rights that the two calls before it need. A failure
  // ends the child with status 3, so the test cannot pass while still root.
  if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) _exit(3);
}

// The child takes a Mutex of the same name in a process of its own, as
// another user when it can, and tells the parent what happened through a pipe.
void RunChildProcess(int out) {
  BecomeAnotherUser();
  Owned<MutexObject> mutex(MutexClassDefinition());
  ConstructNamed(mutex.o);
  char tried = MutexTryLock(mutex.o) ? 'y' : 'n';
  if (write(out, &tried, 1) != 1) _exit(2);
  MutexLock(mutex.o);
  char locked = 'L';
  if (write(out, &locked, 1) != 1) _exit(2);
  MutexUnlock(mutex.o);
  _exit(0);
}

// Starts body in a child process that writes to the pipe it is given, and
// returns the pipe's reading end; -1 when no child could be started.
int StartChild(void (*body)(int out), pid_t* child) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  *child = fork();
  // body must end the child with _exit. If it returned, the child would go on as a second copy of
  // the test program.
  if (*child == 0) {
    close(pipeEnds[0]);
    body(pipeEnds[1]);
  }
  // The parent gives up its writing end, or a read until end of file would not finish after the
  // child has ended.
  close(pipeEnds[1]);
  if (*child > 0) return pipeEnds[0];
  close(pipeEnds[0]);
  return -1;
}

TEST_F(LockTest, TwoProcessesWithOneMutexNameExcludeEachOther) {
  std::remove(("/tmp/" + MutexName()).c_str());
  Owned<MutexObject> mutex(MutexClassDefinition());
  ConstructNamed(mutex.o);
  MutexLock(mutex.o);
  pid_t child = -1;
  const int in = StartChild(&RunChildProcess, &child);
  ASSERT_GE(in, 0);
  char tried = 0;
  ASSERT_EQ(read(in, &tried, 1), 1);
  EXPECT_EQ(tried, 'n');
  // Only after the n has arrived, since an earlier unlock could let the child's first try succeed.
  MutexUnlock(mutex.o);
  char locked = 0;
  ASSERT_EQ(read(in, &locked, 1), 1);
  EXPECT_EQ(locked, 'L');
  close(in);
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

void LockTrace(ThreadObject*) {
  MutexLock(gMutex);
  gTrace += "T";
}

// In a child process, as another user when run as root: what a Mutex of the
// test's name does when its lock file cannot be had. Writes the Mutex's report
// on standard error, then 'y' or 'n' for TryEnter and for Enter.
void TryUnavailableLockFile(int out) {
  BecomeAnotherUser();
  // Standard error goes into the same pipe, so the report made by the constructor reaches the
  // parent ahead of the answers.
  if (dup2(out, STDERR_FILENO) < 0) _exit(2);
  Owned<MutexObject> mutex(MutexClassDefinition());
  ConstructNamed(mutex.o);
  gMutex = mutex.o;
  gTrace.clear();
  char answers[2] = {MutexTryLock(mutex.o) ? 'y' : 'n', 0};
  OwnedThread enter(&LockTrace);
  threadRun(enter.o);
  for (int i = 0; i < 5; ++i) YieldToNextThread();
  answers[1] = gTrace.empty() && mutex->section.lockCount == 0 ? 'n' : 'y';
  // These must be the last two bytes on the pipe, as the parent splits the output by position.
  if (write(out, answers, 2) != 2) _exit(2);
  ThreadKill(enter.o);
  _exit(0);
}

TEST_F(LockTest, MutexWhoseLockFileCannotBeOpenedStaysLocked) {
  const std::string path = "/tmp/" + MutexName();
  const std::string target = path + "-target";
  struct Case {
    const char* what;
    std::function<bool()> plant;
  };
  const Case cases[] = {
      {"symbolic link", [&] { return symlink(target.c_str(), path.c_str()) == 0; }},
      {"file the user may not read",
       [&] {
         // Mode 0 denies the file even to its owner, so the case also holds when the test does not
         // run as root and the child keeps the same user.
         int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0);
         return fd >= 0 && close(fd) == 0;
       }},
      {"folder", [&] { return mkdir(path.c_str(), 0777) == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // symlink, mkdir and O_EXCL all fail on an existing path, so the obstacle of the case before
    // must go first. remove takes a link itself, a file or an empty folder.
    std::remove(path.c_str());
    ASSERT_TRUE(c.plant());
    pid_t child = -1;
    const int in = StartChild(&TryUnavailableLockFile, &child);
    ASSERT_GE(in, 0);
    std::string output;
    char buffer[512];
    for (ssize_t got; (got = read(in, buffer, sizeof buffer)) > 0;) output.append(buffer, got);
    close(in);
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // At least one byte of report and the two answers. With 80 bytes, the report is bytes 0 to 77,
    // TryEnter's answer byte 78 and Enter's byte 79.
    ASSERT_GE(output.size(), 3u);
    // The report comes first, from the constructor.
    const std::string report = output.substr(0, output.size() - 2);
    EXPECT_EQ(output[output.size() - 2], 'n') << "TryEnter";
    EXPECT_EQ(output.back(), 'n') << "Enter";
    EXPECT_NE(report.find(path), std::string::npos) << report;
    EXPECT_EQ(report.back(), '\n') << report;
    // The link points to a file that does not exist, so a creating open that followed it would
    // have made the target.
    EXPECT_NE(access(target.c_str(), F_OK), 0);
  }
  std::remove(path.c_str());
}

}  // namespace
}  // namespace kq::test
