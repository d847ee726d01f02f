#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "debugger/IPCSocketConnectionPosix.h"
#include "debugger/TCPSocketConnectionPosix.h"
#include "support/AssertRecorder.h"

namespace kq {
namespace {

class LoggingDelegate final : public DebuggerConnectionDelegate {
 public:
  void CommandReceived(const std::string& tag, const std::string& arguments) override {
    log.push_back(tag + "|" + arguments);
  }
  void Connected() override { log.push_back("connected"); }
  void ConnectionLost() override { log.push_back("lost"); }
  std::vector<std::string> log;
};

// The listening side, as the debugging front end would be.
class FrontEnd {
 public:
  ~FrontEnd() {
    if (mPeer >= 0) close(mPeer);
    if (mListener >= 0) close(mListener);
    if (!mPath.empty()) unlink(mPath.c_str());
  }

  std::string ListenLocal() {
    char folder[] = "/tmp/kqdebugXXXXXX";
    mFolder = mkdtemp(folder);
    mPath = mFolder + "/link";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, mPath.c_str());
    mListener = socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_EQ(bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(mListener, 1), 0);
    return mPath;
  }

  int ListenLoopback() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    mListener = socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_EQ(bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(mListener, 1), 0);
    socklen_t size = sizeof address;
    getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
  }

  void Accept() { mPeer = accept(mListener, nullptr, nullptr); }
  void Send(const std::string& bytes) { ASSERT_EQ(write(mPeer, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  void Hang() {
    close(mPeer);
    mPeer = -1;
  }

  // Reads until the expected number of bytes has arrived.
  std::string Receive(size_t count) {
    std::string bytes;
    char buffer[256];
    while (bytes.size() < count) {
      ssize_t n = read(mPeer, buffer, sizeof buffer);
      if (n <= 0) break;
      bytes.append(buffer, size_t(n));
    }
    return bytes;
  }


 private:
  int mListener = -1;
  int mPeer = -1;
  std::string mFolder;
  std::string mPath;
};

// Polls until the delegate has heard as many events as expected.
void PollUntil(DebuggerSocketConnectionPosix* connection, const LoggingDelegate& delegate, size_t events) {
  for (int i = 0; i < 1000 && delegate.log.size() < events; ++i) {
    connection->Poll();
    if (delegate.log.size() < events) poll(nullptr, 0, 5);
  }
}

class DebuggerSocketConnectionTest : public ::testing::Test {
 protected:
  void TearDown() override { AssertDelegateSet(&test::Asserts()); }

  void ExchangeLines(DebuggerSocketConnectionPosix* connection) {
    LoggingDelegate delegate;
    connection->AddDelegate(&delegate);
    connection->Connect();
    frontEnd.Accept();
    PollUntil(connection, delegate, 1);
    ASSERT_TRUE(connection->IsConnected());
    EXPECT_EQ(AssertDelegateGet(), connection);

    frontEnd.Send("DW 0000");
    connection->Poll();
    EXPECT_EQ(delegate.log.size(), 1u);
    frontEnd.Send("1000\rSC  2\r");
    PollUntil(connection, delegate, 3);
    connection->SendMessage("VAL32", "00001000 0000002A");
    connection->SendLine("PID");
    const std::string expected = "VAL32 00001000 0000002A\rPID\r";
    EXPECT_EQ(frontEnd.Receive(expected.size()), expected);

    frontEnd.Hang();
    PollUntil(connection, delegate, 4);
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"connected", "DW|00001000", "SC| 2", "lost"}));
    EXPECT_FALSE(connection->IsConnected());
    EXPECT_EQ(AssertDelegateGet(), &test::Asserts());
  }

  FrontEnd frontEnd;
};

TEST_F(DebuggerSocketConnectionTest, LocalSocketCarriesLinesBothWays) {
  IPCSocketConnection connection(frontEnd.ListenLocal());
  ExchangeLines(&connection);
}

TEST_F(DebuggerSocketConnectionTest, TCPCarriesLinesBothWays) {
  TCPSocketConnection connection("127.0.0.1", frontEnd.ListenLoopback());
  ExchangeLines(&connection);
}

TEST_F(DebuggerSocketConnectionTest, RefusedConnectTellsNobody) {
  IPCSocketConnection connection("/tmp/kq-no-debugger-listens-here");
  LoggingDelegate delegate;
  connection.AddDelegate(&delegate);
  connection.Connect();
  connection.Poll();
  connection.SendMessage("PID", "");
  EXPECT_FALSE(connection.IsConnected());
  EXPECT_TRUE(delegate.log.empty());
  EXPECT_EQ(AssertDelegateGet(), &test::Asserts());
}

}  // namespace
}  // namespace kq
