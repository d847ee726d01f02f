/*
 * Exercises the link between the debugger and its front end. Received text is collected until a
 * carriage return ends a line, which is split into tag and arguments and handed to the delegates;
 * answers go the other way, up to a bound on unsent bytes. The delegates write to one shared log,
 * so the tests can compare the order in which they were called. The last tests cover the counted
 * holders that own a connection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debugger/DebuggerConnection.h"
#include "debugger/DebuggerConnectionHolder.h"
#include "debugger/IPCSocketConnectionPosix.h"
#include "debugger/TCPSocketConnectionPosix.h"
#include "support/AssertRecorder.h"
#include "tests/debugger/RecordingConnection.h"

namespace kq {
namespace {

using test::RecordingConnection;

class LoggingDelegate final : public DebuggerConnectionDelegate {
 public:
  LoggingDelegate(std::string name, std::vector<std::string>* log) : mName(std::move(name)), mLog(log) {}
  void CommandReceived(const std::string& tag, const std::string& arguments) override {
    mLog->push_back(mName + ":" + tag + "|" + arguments);
    // Comes after the log entry, so the line during which the delegate removes itself is still
    // recorded.
    if (removeFrom) removeFrom->RemoveDelegate(this);
  }
  void Connected() override { mLog->push_back(mName + ":connected"); }
  void ConnectionLost() override { mLog->push_back(mName + ":lost"); }

  DebuggerConnection* removeFrom = nullptr;

 private:
  std::string mName;
  std::vector<std::string>* mLog;
};

class DebuggerConnectionTest : public ::testing::Test {
 protected:
  // An opened connection takes over the reports of failed checks. Setting the recorder again keeps
  // that from reaching the next test.
  void TearDown() override { AssertDelegateSet(&test::Asserts()); }
  std::vector<std::string> log;
};

TEST_F(DebuggerConnectionTest, DelegatesHearEveryLineLastAddedFirst) {
  RecordingConnection connection;
  LoggingDelegate first("a", &log), second("b", &log);
  connection.AddDelegate(&first);
  connection.AddDelegate(nullptr);
  connection.AddDelegate(&second);
  // The line arrives in two pieces: nothing is delivered until the carriage return, and then the
  // argument is 00001000. A line goes to both delegates before the next one is handed out, and the
  // null delegate is ignored.
  connection.Receive("DW 0000");
  EXPECT_TRUE(log.empty());
  connection.Receive("1000\rRUN\r");
  EXPECT_EQ(log, (std::vector<std::string>{"b:DW|00001000", "a:DW|00001000", "b:RUN|", "a:RUN|"}));
}

TEST_F(DebuggerConnectionTest, DelegateMayRemoveItselfWhileCalled) {
  RecordingConnection connection;
  LoggingDelegate first("a", &log), second("b", &log), third("c", &log);
  connection.AddDelegate(&first);
  connection.AddDelegate(&second);
  connection.AddDelegate(&third);
  // Adding b again makes it the first to be called, and it still hears X once.
  connection.AddDelegate(&second);
  second.removeFrom = &connection;
  connection.Receive("X\rY\r");
  // b leaves the list in the middle of X, and c and a must still get that line. Y then reaches
  // those two alone.
  EXPECT_EQ(log, (std::vector<std::string>{"b:X|", "c:X|", "a:X|", "c:Y|", "a:Y|"}));
}

TEST_F(DebuggerConnectionTest, ConnectedLinkReceivesFailedChecks) {
  RecordingConnection connection;
  LoggingDelegate delegate("a", &log);
  connection.AddDelegate(&delegate);
  connection.NotifyOpened();
  ReportFailure("Common/Thing.cpp", 0x2A, "x", nullptr);
  connection.NotifyClosed();
  ReportFailure("after", 1, "y");
  EXPECT_EQ(log, (std::vector<std::string>{"a:connected", "a:lost"}));
  EXPECT_EQ(connection.sent, (std::vector<std::string>{
                                 "AF 00000600:436F6D6D6F6E2F5468696E672E637070 0000002A 00000600:78 00000600:\r"}));
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].condition, "y");
}

// A front end that stops reading: answers pile up to the bound, and the one
// that would pass it drops the link instead of being queued.
TEST_F(DebuggerConnectionTest, AnswersLeftUnreadBeyondTheBoundDropTheLink) {
  RecordingConnection connection;
  LoggingDelegate delegate("a", &log);
  connection.AddDelegate(&delegate);
  connection.NotifyOpened();
  const std::string answer = "VALAD 00000000 00000004 0000FFFF:01020304";
  // The carriage return counts too. Here the total ends one byte under the bound and the answer is
  // sent; with unsent two bytes higher, below, it would end one byte over, so the link is dropped.
  connection.unsent = kDebuggerMostUnsent - answer.size() - 2;
  connection.SendLine(answer);
  EXPECT_EQ(connection.sent.size(), 1u);
  connection.unsent = kDebuggerMostUnsent - answer.size();
  testing::internal::CaptureStderr();
  connection.SendLine(answer);
  const std::string error = testing::internal::GetCapturedStderr();
  EXPECT_EQ(connection.sent.size(), 1u);
  EXPECT_NE(error.find("the front end left more than 67108864 bytes of answers unread"), std::string::npos) << error;
  EXPECT_EQ(log, (std::vector<std::string>{"a:connected", "a:lost"}));
}

TEST_F(DebuggerConnectionTest, FactoryPicksTheLocalSocketOnlyForTheLoopbackText) {
  DebuggerConnectionHolder* local = DebuggerConnectionCreate("127.0.0.1");
  EXPECT_EQ(local->refCount, 1);
  EXPECT_NE(dynamic_cast<IPCSocketConnection*>(local->connection), nullptr);
  DebuggerConnectionHolderRelease(local);
  // The text is compared as it stands: another name for the same machine, or a blank at the end,
  // still gives a TCP connection, which keeps the host unchanged.
  for (const char* host : {"localhost", "", "127.0.0.2", "127.0.0.1 "}) {
    DebuggerConnectionHolder* holder = DebuggerConnectionCreate(host);
    auto* tcp = dynamic_cast<TCPSocketConnection*>(holder->connection);
    ASSERT_NE(tcp, nullptr) << host;
    EXPECT_EQ(tcp->Host(), host);
    DebuggerConnectionHolderRelease(holder);
  }
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST_F(DebuggerConnectionTest, HolderDestroysItsConnectionAtTheLastRelease) {
  auto* inner = new DebuggerConnectionHolder{new RecordingConnection(&log), 1, nullptr};
  auto* outerConnection = new RecordingConnection(&log);
  // Destroying the outer connection releases the inner holder, so one release runs inside another.
  outerConnection->releaseOnDestroy = inner;
  auto* outer = new DebuggerConnectionHolder{outerConnection, 1, nullptr};
  // The count goes from 1 to 2, so the first release destroys nothing and the log stays empty.
  DebuggerConnectionHolderRetain(outer);
  DebuggerConnectionHolderRelease(outer);
  EXPECT_TRUE(log.empty());
  // The inner release happens during the outer destruction and is only queued.
  DebuggerConnectionHolderRelease(outer);
  EXPECT_EQ(log, (std::vector<std::string>{"connection", "connection"}));
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST_F(DebuggerConnectionTest, ReleaseBelowZeroIsReported) {
  // The holder lives on the stack with a count of 0, so a release must report the count falling
  // below zero and must not delete the holder.
  DebuggerConnectionHolder holder{nullptr, 0, nullptr};
  DebuggerConnectionHolderRelease(&holder);
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].condition, "mRep->mRefCount >= 0");
}

}  // namespace
}  // namespace kq
