/*
 * Exercises the life of a socket without any network: listing, polling, closing, resetting, and
 * the counting of references to its owner. Each TracedSocket appends its name to the shared gTrace
 * when it is polled, so a test makes sockets listen, runs SocketPollAll or the polling task, and
 * compares the trace with the order it expects. The fixture empties gTrace before each test.
 * Owners are mostly bare headers whose reference count is read directly.
 */
#include "net/SocketCore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/application/Pollable.h"
#include "net/PollingTask.h"
#include "net/SocketLayer.h"
#include "kernel/objects/ObjectClassDefinition.h"

namespace kq {
namespace {

std::vector<std::string> gTrace;

class TracedSocket : public SocketCore {
 public:
  explicit TracedSocket(std::string name, RuntimeObjectHeader* owner = nullptr)
      : SocketCore(owner), mName(std::move(name)) {}
  void Poll() override {
    gTrace.push_back(mName);
    // The name is recorded before the hook runs, so a socket that closes itself or destroys
    // another one in the hook still shows up in the trace.
    if (onPoll) onPoll();
  }
  using SocketCore::LockOwner;

  std::function<void()> onPoll;

 private:
  std::string mName;
};

// An object that nothing else frees: its count never falls to 0 here.
RuntimeObjectHeader OwnerWithReferences(int32_t count) {
  RuntimeObjectHeader owner{};
  owner.refCount = count;
  return owner;
}

class SocketCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0, SocketLayerInit());
    gTrace.clear();
  }
};

TEST_F(SocketCoreTest, PollingVisitsTheLastListedFirst) {
  SocketPollAll(false);
  EXPECT_TRUE(gTrace.empty());

  TracedSocket a("a"), b("b"), c("c");
  a.Listen(1);
  c.Listen(3);
  b.Listen(2);
  SocketPollAll(false);
  // They listened in the order a, c, b, so the visit goes b, c, a: neither the order of
  // construction nor the port numbers matter.
  EXPECT_EQ((std::vector<std::string>{"b", "c", "a"}), gTrace);
  EXPECT_EQ(2u, b.mPort);
}

TEST_F(SocketCoreTest, SocketsAreListedOnlyOnceTheyListen) {
  TracedSocket idle("idle");
  SocketPollAll(false);
  EXPECT_TRUE(gTrace.empty());
}

TEST_F(SocketCoreTest, OwnerlessOnlyPassesOverOwnedSockets) {
  RuntimeObjectHeader owner = OwnerWithReferences(1);
  TracedSocket owned("owned", &owner), free("free");
  owned.Listen(1);
  free.Listen(2);
  SocketPollAll(true);
  EXPECT_EQ(std::vector<std::string>{"free"}, gTrace);
  SocketPollAll(false);
  // The trace was not cleared in between: the first "free" comes from the ownerless pass, and
  // "free", "owned" from the full one.
  EXPECT_EQ((std::vector<std::string>{"free", "free", "owned"}), gTrace);
}

TEST_F(SocketCoreTest, ASocketClosingItselfWhilePolledLeavesTheOthersPolledOnce) {
  TracedSocket a("a"), b("b"), c("c");
  a.Listen(1);
  b.Listen(2);
  c.Listen(3);
  b.onPoll = [&b] { b.Close(false); };
  SocketPollAll(false);
  // The poll goes on to a after b has left the list in the middle of the pass, and neither a nor c
  // is visited twice.
  EXPECT_EQ((std::vector<std::string>{"c", "b", "a"}), gTrace);
  gTrace.clear();
  SocketPollAll(false);
  EXPECT_EQ((std::vector<std::string>{"c", "a"}), gTrace);
}

TEST_F(SocketCoreTest, ASocketDestroyingAnotherWhilePolledIsSafe) {
  auto lower = std::make_unique<TracedSocket>("lower");
  TracedSocket upper("upper");
  lower->Listen(1);
  upper.Listen(2);
  // The upper socket listened last and is polled first, so the lower one is destroyed before its
  // turn, while the pass is still running.
  upper.onPoll = [&lower] { lower.reset(); };
  SocketPollAll(false);
  ASSERT_FALSE(gTrace.empty());
  // The number of visits is left open: the upper socket may be polled again after the list
  // changed, but the destroyed one must not appear.
  for (const std::string& polled : gTrace) EXPECT_EQ("upper", polled);
}

TEST_F(SocketCoreTest, DestroyingAListeningSocketUnlistsIt) {
  TracedSocket kept("kept");
  kept.Listen(1);
  {
    TracedSocket gone("gone");
    gone.Listen(2);
  }
  SocketPollAll(false);
  EXPECT_EQ(std::vector<std::string>{"kept"}, gTrace);
}

TEST_F(SocketCoreTest, CloseDropsTheOwnerReferenceOnlyWhenNotFinal) {
  RuntimeObjectHeader owner = OwnerWithReferences(1);
  {
    TracedSocket socket("s", &owner);
    EXPECT_EQ(1, owner.refCount) << "an owner is not counted until it is locked";
    socket.LockOwner();
    socket.LockOwner();
    // Two locks count once: the owner goes from 1 to 2 and stays there, because the socket
    // remembers in mOwnerLocked that it holds its reference.
    EXPECT_EQ(2, owner.refCount);

    socket.Close(false);
    EXPECT_EQ(1, owner.refCount) << "an unlisted socket releases its owner too";
    EXPECT_EQ(0, socket.mOwnerLocked);
    // With mOwnerLocked back at 0 a second close has nothing to release, so the count stays at 1
    // instead of falling to 0.
    socket.Close(false);
    EXPECT_EQ(1, owner.refCount);

    socket.LockOwner();
  }
  EXPECT_EQ(2, owner.refCount) << "destruction leaves the reference to the owner's own teardown";
}

TEST_F(SocketCoreTest, ErrorTailClosesAndResetsWhenTheOwnerIsShared) {
  RuntimeObjectHeader owner = OwnerWithReferences(1);
  TracedSocket socket("s", &owner);
  socket.LockOwner();
  socket.Listen(80);
  socket.mErrorCode = kSocketErrorLost;
  socket.mDeliveredEvents = kSocketEventError | kSocketEventDataAvailable;
  socket.mPendingDataAvailable = 1;

  // The error makes the dispatch close the socket first, which takes the owner from 2 references
  // to 1, and then reset it, which clears the events, the error code and the port.
  socket.DispatchEvents();
  EXPECT_EQ(1, owner.refCount);
  EXPECT_EQ(0u, socket.mDeliveredEvents);
  EXPECT_EQ(0, socket.mErrorCode);
  EXPECT_EQ(0u, socket.mPort);
  EXPECT_EQ(1, socket.mPendingDataAvailable) << "received data survives a partial reset";
  SocketPollAll(false);
  EXPECT_TRUE(gTrace.empty());
}

TEST_F(SocketCoreTest, ErrorTailOnlyClosesAnOwnerlessSocket) {
  TracedSocket socket("s");
  socket.Listen(80);
  socket.mErrorCode = kSocketErrorConnect;
  socket.mDeliveredEvents = kSocketEventError;
  socket.DispatchEvents();
  // Without an owner the socket is closed but not reset, so the error code and the event bits can
  // still be read afterwards.
  EXPECT_EQ(kSocketErrorConnect, SocketCoreLastErrorCode(&socket));
  EXPECT_EQ(kSocketEventError, socket.mDeliveredEvents);
  SocketPollAll(false);
  EXPECT_TRUE(gTrace.empty());
}

TEST_F(SocketCoreTest, WithoutAnErrorDispatchKeepsTheSocketListed) {
  TracedSocket socket("s");
  socket.Listen(80);
  socket.mDeliveredEvents = kSocketEventConnected;
  socket.DispatchEvents();
  SocketPollAll(false);
  EXPECT_EQ(std::vector<std::string>{"s"}, gTrace);
}

TEST_F(SocketCoreTest, TakeEventsHandsOverTheBitsOnce) {
  TracedSocket socket("s");
  socket.mDeliveredEvents = kSocketEventConnected | kSocketEventSendComplete;
  EXPECT_EQ(kSocketEventConnected | kSocketEventSendComplete, SocketCoreTakeEvents(&socket));
  EXPECT_EQ(0u, SocketCoreTakeEvents(&socket));
  // A bit set after the first take is handed over alone; the two taken before do not come back.
  socket.mDeliveredEvents |= kSocketEventSendProgress;
  EXPECT_EQ(uint32_t{kSocketEventSendProgress}, SocketCoreTakeEvents(&socket));
}

TEST_F(SocketCoreTest, FullResetAlsoForgetsReceivedData) {
  RuntimeObjectHeader owner = OwnerWithReferences(1);
  TracedSocket socket("s", &owner);
  socket.LockOwner();
  socket.mConnected = 1;
  socket.mPendingDataAvailable = 1;
  socket.mPendingError = 1;
  socket.mBytesSent = 10;
  socket.Reset(true);
  EXPECT_FALSE(SocketCoreIsConnected(&socket));
  EXPECT_EQ(0, socket.mPendingDataAvailable);
  EXPECT_EQ(0, socket.mPendingError);
  EXPECT_EQ(0u, socket.mBytesSent);
  EXPECT_EQ(0, socket.mOwnerLocked);
  // LockOwner raised the count from 1 to 2. The reset clears mOwnerLocked but leaves the count, so
  // resetting before closing would lose track of that reference.
  EXPECT_EQ(2, owner.refCount) << "reset never releases: callers close first";
  EXPECT_EQ(&owner, socket.Owner());
}

TEST_F(SocketCoreTest, EventHoldBacksNest) {
  EXPECT_FALSE(SocketEventsSuspended());
  SocketEventsSuspend();
  SocketEventsSuspend();
  // Two suspends need two resumes: after the first one events are still held back.
  SocketEventsResume();
  EXPECT_TRUE(SocketEventsSuspended());
  SocketEventsResume();
  EXPECT_FALSE(SocketEventsSuspended());
}

class TracedPollable : public Pollable {
 public:
  // The object registers its own address, so it has to be removed again before it goes away; the
  // destructor sees to that.
  TracedPollable() { PollableAdd(this); }
  ~TracedPollable() { PollableRemove(this); }
  void Poll() override { gTrace.push_back("pollable"); }
};

TEST_F(SocketCoreTest, OnePollingTaskServesEverySocketAndOutlivesThem) {
  PollingTask* task = nullptr;
  {
    TracedSocket first("first");
    task = PollingTaskCurrent();
    ASSERT_NE(nullptr, task);
    EXPECT_TRUE(task->HasOwnTimeout());
  }
  // The first socket is gone by now, yet the task is the same one, and the next socket finds it
  // again instead of getting a new one.
  EXPECT_EQ(task, PollingTaskCurrent());

  TracedSocket socket("socket");
  EXPECT_EQ(task, PollingTaskCurrent());
  socket.Listen(1);
  TracedPollable pollable;
  // Run is called directly, so the result does not depend on a timer. Pollables are served before
  // the sockets.
  task->Run();
  EXPECT_EQ((std::vector<std::string>{"pollable", "socket"}), gTrace);
}

TEST_F(SocketCoreTest, PollingUsersAreCountedAndTheLastLeavesTheTaskIdle) {
  // The exact counts below start from 0, so a socket left over from an earlier test would spoil
  // them; the assertion stops the test here in that case.
  ASSERT_EQ(0, PollingTaskUserCount()) << "no socket lives before the test";
  {
    TracedSocket first("first");
    TracedSocket second("second");
    EXPECT_EQ(2, PollingTaskUserCount());
  }
  EXPECT_EQ(0, PollingTaskUserCount());
  PollingTask* task = PollingTaskCurrent();
  ASSERT_NE(nullptr, task);
  // The task is kept when its last user leaves and merely slows to the idle period, ready for the
  // socket made below.
  EXPECT_EQ(PollingTask::kIdlePeriodTicks, task->PeriodTicks());
  TracedSocket later("later");
  EXPECT_EQ(1, PollingTaskUserCount());
  EXPECT_EQ(task, PollingTaskCurrent());
}

// The listening class here is RuntimeException; its subclasses count too.
TEST_F(SocketCoreTest, ListenLocksOnlyOwnersOfTheListeningClass) {
  // This setting applies to sockets in general and not to one of them, so it is put back to null
  // at the end for the tests that follow.
  SocketCoreLockOwnersOfClass(RuntimeExceptionClassDefinition());
  struct Case {
    const char* name;
    ObjectDefinition* ownerClass;
    uint8_t locked;
  };
  const Case cases[] = {
      {"the class itself", RuntimeExceptionClassDefinition(), 1},
      {"a subclass", NilObjectExceptionClassDefinition(), 1},
      {"another class", ObjectClassDefinition(), 0},
  };
  for (const Case& c : cases) {
    RuntimeObjectHeader* owner = ObjectDefinitionNewInstance(c.ownerClass);
    ASSERT_NE(nullptr, owner) << c.name;
    // The count of a new instance is read, not assumed. The locked field is 0 or 1 and doubles as
    // the number of references that listening adds.
    const int32_t references = owner->refCount;
    TracedSocket socket("socket", owner);
    socket.Listen(7);
    EXPECT_EQ(c.locked, socket.mOwnerLocked) << c.name;
    EXPECT_EQ(references + c.locked, owner->refCount) << c.name;
    socket.Close(false);
    EXPECT_EQ(references, owner->refCount) << c.name;
    RuntimeUnlockObject(owner);
  }
  SocketCoreLockOwnersOfClass(nullptr);
}

}  // namespace
}  // namespace kq
