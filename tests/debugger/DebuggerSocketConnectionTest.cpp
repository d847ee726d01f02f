#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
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
  int Peer() const { return mPeer; }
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

TEST_F(DebuggerSocketConnectionTest, EndingTheLinkGivesBackTheAssertionReports) {
  struct Case {
    const char* name;
    void (*end)(std::unique_ptr<IPCSocketConnection>&);
  };
  const Case cases[] = {
      {"closed", [](std::unique_ptr<IPCSocketConnection>& c) { c->Close(); }},
      {"destroyed", [](std::unique_ptr<IPCSocketConnection>& c) { c.reset(); }},
  };
  for (const Case& c : cases) {
    FrontEnd front;
    auto connection = std::make_unique<IPCSocketConnection>(front.ListenLocal());
    LoggingDelegate delegate;
    connection->AddDelegate(&delegate);
    connection->Connect();
    front.Accept();
    PollUntil(connection.get(), delegate, 1);
    ASSERT_EQ(AssertDelegateGet(), connection.get()) << c.name;
    c.end(connection);
    EXPECT_EQ(AssertDelegateGet(), &test::Asserts()) << c.name;
  }
}

// Writes the bytes while the connection reads them, until all are sent or the
// connection has gone.
void SendWhilePolling(FrontEnd* front, DebuggerSocketConnectionPosix* connection, const std::string& bytes) {
  fcntl(front->Peer(), F_SETFL, fcntl(front->Peer(), F_GETFL) | O_NONBLOCK);
  size_t sent = 0;
  while (sent < bytes.size() && connection->IsConnected()) {
    const ssize_t n = write(front->Peer(), bytes.data() + sent, bytes.size() - sent);
    if (n > 0) sent += size_t(n);
    connection->Poll();
  }
  connection->Poll();
}

TEST_F(DebuggerSocketConnectionTest, LineBeyondTheLargestDropsTheLink) {
  IPCSocketConnection connection(frontEnd.ListenLocal());
  LoggingDelegate delegate;
  connection.AddDelegate(&delegate);
  connection.Connect();
  frontEnd.Accept();
  PollUntil(&connection, delegate, 1);
  SendWhilePolling(&frontEnd, &connection, "RUN\r" + std::string(kDebuggerLargestLine, 'x') + "\r");
  SendWhilePolling(&frontEnd, &connection, std::string(kDebuggerLargestLine + 4096, 'y'));
  EXPECT_FALSE(connection.IsConnected());
  // The longest line still allowed arrives whole (only its size is compared).
  ASSERT_EQ(delegate.log.size(), 4u);
  EXPECT_EQ(delegate.log[1], "RUN|");
  EXPECT_EQ(delegate.log[2].size(), kDebuggerLargestLine + 1);
  EXPECT_EQ(delegate.log[3], "lost");
  EXPECT_EQ(AssertDelegateGet(), &test::Asserts());
}

// The listener belongs to another user: the connection never comes up and
// nobody is told. Another user's listener can only be made with root's rights,
// which the child gives up.
TEST_F(DebuggerSocketConnectionTest, LocalFrontEndOfAnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "a listener of another user needs root to set up";
  char folder[] = "/tmp/kqdebugXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  chmod(folder, 0777);
  const std::string path = std::string(folder) + "/link";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 1) != 0) {
      _exit(1);
    }
    if (write(ready[1], "r", 1) != 1) _exit(1);
    const int peer = accept(listener, nullptr, nullptr);
    char byte;
    while (peer >= 0 && read(peer, &byte, 1) > 0) {
    }
    _exit(0);
  }
  close(ready[1]);
  char byte = 0;
  const bool listening = read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  {
    IPCSocketConnection connection(path);
    LoggingDelegate delegate;
    connection.AddDelegate(&delegate);
    if (listening) {
      connection.Connect();
      PollUntil(&connection, delegate, 1);
    }
    EXPECT_TRUE(listening);
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_TRUE(delegate.log.empty());
    EXPECT_EQ(AssertDelegateGet(), &test::Asserts());
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  unlink(path.c_str());
  rmdir(folder);
}

}  // namespace
}  // namespace kq
