/*
 * Drives the debugger's socket connections against a peer held by the test, over a local-domain
 * socket and over loopback TCP. A case opens a listener, calls Connect, accepts the peer and then
 * serves the main loop until the delegate's log is long enough, because the connection reads,
 * writes and notices a hang-up only while that loop runs. The log gives the order of events. Each
 * case also ends by checking that assertion reports go to the recorder again, since a connection
 * that is up takes them over.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "debugger/IPCSocketConnectionPosix.h"
#include "debugger/TCPSocketConnectionPosix.h"
#include "support/AssertRecorder.h"
#include "support/TempFolder.h"
#include "tests/net/SocketTestSupport.h"

namespace kq {
namespace {

using namespace test;

class LoggingDelegate final : public DebuggerConnectionDelegate {
 public:
  void CommandReceived(const std::string& tag, const std::string& arguments) override {
    // The bar keeps the split visible: "SC  2" is logged as "SC| 2", and a command without
    // arguments as "RUN|".
    log.push_back(tag + "|" + arguments);
  }
  void Connected() override { log.push_back("connected"); }
  void ConnectionLost() override { log.push_back("lost"); }
  std::vector<std::string> log;
};

// A plain local-domain listener at a path, as the front end would be.
int ListenLocal(const std::string& path) {
  // The path must not exist yet, since bind refuses one that does, and closing the listener leaves
  // the socket's file behind.
  const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(descriptor, 1) != 0) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

// The link sends from its polling: the sockets are served while the peer reads.
std::string ReceiveWhileServing(int peer, size_t count) {
  std::string bytes;
  ServeSocketsUntil([&] {
    char buffer[256];
    ssize_t n;
    // A blocking receive would stall the loop that has to send these bytes. A short result is
    // returned as it is and fails the caller's comparison.
    while (bytes.size() < count && (n = recv(peer, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {
      bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes.size() >= count;
  });
  return bytes;
}

// The count is the total since the delegate was made, not the number of new events, so events
// already logged end the wait at once.
bool ServeUntilLogged(const LoggingDelegate& delegate, size_t events) {
  return ServeSocketsUntil([&] { return delegate.log.size() >= events; });
}

class DebuggerSocketConnectionTest : public WatchedSocketTest {
 protected:
  void TearDown() override {
    // Puts the recorder back even when a failed assertion left the test early with a connection
    // still in charge of the reports.
    AssertDelegateSet(&test::Asserts());
    if (mPeer >= 0) close(mPeer);
    if (mListener >= 0) close(mListener);
    WatchedSocketTest::TearDown();
  }

  std::string LocalPath() { return mFolder.path + "/link"; }

  // Blocks until a connection is there, so Connect has to come first.
  void Accept() { mPeer = accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC); }

  void Hang() {
    close(mPeer);
    // Marks the descriptor as closed, so that TearDown does not close a number that may since
    // belong to something else.
    mPeer = -1;
  }

  // Needs mListener to be listening already. The waits for 1, 3 and 4 events stand for the
  // connect, the two commands and the hang-up.
  void ExchangeLines(DebuggerConnection* connection) {
    LoggingDelegate delegate;
    connection->AddDelegate(&delegate);
    connection->Connect();
    Accept();
    ASSERT_TRUE(ServeUntilLogged(delegate, 1));
    ASSERT_TRUE(connection->IsConnected());
    EXPECT_EQ(AssertDelegateGet(), connection);

    // The first line arrives in two pieces and the second write also carries a whole further line,
    // so two writes must give exactly two commands, "DW 00001000" and "SC  2".
    ASSERT_TRUE(WriteAll(mPeer, "DW 0000"));
    ASSERT_TRUE(WriteAll(mPeer, "1000\rSC  2\r"));
    ASSERT_TRUE(ServeUntilLogged(delegate, 3));
    connection->SendMessage("VAL32", "00001000 0000002A");
    // SendLine adds the carriage return but no blank, unlike SendMessage, which puts one between
    // tag and arguments.
    connection->SendLine("PID");
    const std::string expected = "VAL32 00001000 0000002A\rPID\r";
    EXPECT_EQ(ReceiveWhileServing(mPeer, expected.size()), expected);

    Hang();
    ASSERT_TRUE(ServeUntilLogged(delegate, 4));
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"connected", "DW|00001000", "SC| 2", "lost"}));
    EXPECT_FALSE(connection->IsConnected());
    EXPECT_EQ(AssertDelegateGet(), &test::Asserts());
  }

  TempFolder mFolder;
  int mListener = -1;
  int mPeer = -1;
};

TEST_F(DebuggerSocketConnectionTest, LocalSocketCarriesLinesBothWays) {
  mListener = ListenLocal(LocalPath());
  IPCSocketConnection connection(LocalPath());
  ExchangeLines(&connection);
}

TEST_F(DebuggerSocketConnectionTest, TCPCarriesLinesBothWays) {
  LoopbackListener listener;
  // A duplicate, so that TearDown closes a descriptor of the fixture's own.
  mListener = dup(listener.descriptor);
  TCPSocketConnection connection("127.0.0.1", listener.port);
  ExchangeLines(&connection);
}

TEST_F(DebuggerSocketConnectionTest, RefusedConnectTellsNobody) {
  // Nothing listens at this path, so the connect fails. The message sent afterwards must be
  // dropped without an event.
  IPCSocketConnection connection(LocalPath());
  LoggingDelegate delegate;
  connection.AddDelegate(&delegate);
  connection.Connect();
  ServeSocketsUntil([&] { return !connection.IsConnected(); });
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
    // A path for each round, as the first listener's file is still there in the second.
    const std::string path = mFolder.path + "/" + c.name;
    const int listener = ListenLocal(path);
    auto connection = std::make_unique<IPCSocketConnection>(path);
    LoggingDelegate delegate;
    connection->AddDelegate(&delegate);
    connection->Connect();
    const int peer = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    ASSERT_TRUE(ServeUntilLogged(delegate, 1)) << c.name;
    ASSERT_EQ(AssertDelegateGet(), connection.get()) << c.name;
    // After "destroyed" the pointer is null, so the check that follows looks only at who receives
    // the reports.
    c.end(connection);
    EXPECT_EQ(AssertDelegateGet(), &test::Asserts()) << c.name;
    close(peer);
    close(listener);
  }
}

// Writes the bytes while the connection reads them, until all are sent or the
// connection has gone.
void SendWhileServing(int peer, DebuggerConnection* connection, const std::string& bytes) {
  // The same thread fills the socket and empties it, so a send that blocked on a full buffer would
  // never return.
  fcntl(peer, F_SETFL, fcntl(peer, F_GETFL) | O_NONBLOCK);
  size_t sent = 0;
  while (sent < bytes.size() && connection->IsConnected()) {
    // The connection may drop the link midway; without this flag the send would then end the test
    // program with a signal.
    const ssize_t n = send(peer, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n > 0) sent += size_t(n);
    // Waits for an event only when nothing could be sent; after a successful send it just handles
    // what is ready.
    g_main_context_iteration(nullptr, n <= 0);
  }
}

TEST_F(DebuggerSocketConnectionTest, LineBeyondTheLargestDropsTheLink) {
  mListener = ListenLocal(LocalPath());
  IPCSocketConnection connection(LocalPath());
  LoggingDelegate delegate;
  connection.AddDelegate(&delegate);
  connection.Connect();
  Accept();
  ASSERT_TRUE(ServeUntilLogged(delegate, 1));
  SendWhileServing(mPeer, &connection, "RUN\r" + std::string(kDebuggerLargestLine, 'x') + "\r");
  ASSERT_TRUE(ServeUntilLogged(delegate, 3));
  // These bytes hold no carriage return, so they grow into one unfinished line past the limit, and
  // the link is dropped without waiting for its end.
  SendWhileServing(mPeer, &connection, std::string(kDebuggerLargestLine + 4096, 'y'));
  ASSERT_TRUE(ServeUntilLogged(delegate, 4));
  EXPECT_FALSE(connection.IsConnected());
  // The longest line still allowed arrives whole (only its size is compared).
  ASSERT_EQ(delegate.log.size(), 4u);
  EXPECT_EQ(delegate.log[1], "RUN|");
  // The line has no blank, so it is all tag, and the one extra character is the bar the log adds.
  EXPECT_EQ(delegate.log[2].size(), kDebuggerLargestLine + 1);
  EXPECT_EQ(delegate.log[3], "lost");
  EXPECT_EQ(AssertDelegateGet(), &test::Asserts());
}

// The listener belongs to another user: the connection never comes up and
// nobody is told, over the local-domain socket and over TCP to this machine.
// Another user's listener can only be made with root's rights, which the
// child gives up.
TEST_F(DebuggerSocketConnectionTest, FrontEndOfAnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "a listener of another user needs root to set up";
  // The child creates its socket in this folder after it has become another user.
  chmod(mFolder.path.c_str(), 0777);
  const std::string path = LocalPath();
  struct Case {
    const char* name;
    bool tcp;
  };
  for (const Case& c : {Case{"local", false}, Case{"TCP", true}}) {
    // The first pipe carries the port once the listener is up; the second carries "a" when a
    // connection is accepted and "e" when it has ended.
    int ready[2];
    int accepted[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(accepted), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      close(accepted[0]);
      // The group goes first, because giving up root also gives up the right to change it.
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
      uint16_t port = 0;
      int listener;
      if (c.tcp) {
        LoopbackListener tcp;
        listener = dup(tcp.descriptor);
        port = tcp.port;
      } else {
        listener = ListenLocal(path);
      }
      // The local case sends port 0, which serves only as the signal that the listener is ready.
      if (listener < 0 || write(ready[1], &port, sizeof port) != sizeof port) _exit(1);
      const int peer = accept(listener, nullptr, nullptr);
      if (peer < 0 || write(accepted[1], "a", 1) != 1) _exit(1);
      char byte;
      while (read(peer, &byte, 1) > 0) {
      }
      if (write(accepted[1], "e", 1) != 1) _exit(1);
      _exit(0);
    }
    // With the parent's write ends closed, a child that fails early ends the reads below instead
    // of leaving them waiting.
    close(ready[1]);
    close(accepted[1]);
    uint16_t port = 0;
    const bool listening = read(ready[0], &port, sizeof port) == sizeof port;
    close(ready[0]);
    {
      std::unique_ptr<DebuggerConnection> connection;
      if (c.tcp) {
        connection = std::make_unique<TCPSocketConnection>("127.0.0.1", port);
      } else {
        connection = std::make_unique<IPCSocketConnection>(path);
      }
      LoggingDelegate delegate;
      connection->AddDelegate(&delegate);
      ASSERT_TRUE(listening) << c.name;
      connection->Connect();
      char byte = 0;
      ASSERT_EQ(read(accepted[0], &byte, 1), 1) << c.name;
      // The refusal closes the link: the listener's child sees its end.
      EXPECT_TRUE(ServeSocketsUntil([&] {
        // Looks without waiting, so the loop keeps running. A child that died also makes the pipe
        // ready, which is why the byte itself is checked next.
        pollfd end = {accepted[0], POLLIN, 0};
        return poll(&end, 1, 0) == 1;
      })) << c.name;
      EXPECT_EQ(read(accepted[0], &byte, 1), 1) << c.name;
      EXPECT_EQ(byte, 'e') << c.name;
      EXPECT_FALSE(connection->IsConnected()) << c.name;
      EXPECT_TRUE(delegate.log.empty()) << c.name;
      EXPECT_EQ(AssertDelegateGet(), &test::Asserts()) << c.name;
    }
    close(accepted[0]);
    // Ends a child still waiting in accept or read, so that waitpid returns.
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    unlink(path.c_str());
  }
}

}  // namespace
}  // namespace kq
