/*
 * Drives the IPC socket class over socket files in a temporary folder and checks which events it
 * raises, and in what order. The handlers append a text for each event to gFired, which SetUp
 * empties, and tests use ServeSocketsUntil to let events arrive until a condition holds. The other
 * end is a second object of the class or a plain descriptor accepted from PlainLocalListener. The
 * later tests settle which files already at a path Listen may replace, and the last one forks so
 * that a child can give up root.
 */
#include "net/IPCSocketClass.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <thread>

#include "kernel/objects/FieldAccessors.h"
#include "support/OwnEventTable.h"
#include "support/OwnedString.h"
#include "support/TempFolder.h"
#include "net/TCPSocketPosix.h"
#include "tests/net/SocketTestSupport.h"

namespace kq {
namespace {

using namespace test;

std::vector<std::string> gFired;
// When set, OnConnected releases this object once; a test can wait for it to become null again.
RuntimeObjectHeader* gDropInHandler = nullptr;

void OnConnected(RuntimeObjectHeader*) {
  gFired.push_back("Connected");
  // The application lets go of its last reference from inside the event.
  if (RuntimeObjectHeader* dropped = gDropInHandler) {
    // Cleared before the unlock, which may free the object, so that another event cannot release
    // it twice.
    gDropInHandler = nullptr;
    RuntimeUnlockObject(dropped);
  }
}
void OnDataAvailable(RuntimeObjectHeader*) { gFired.push_back("DataAvailable"); }
void OnError(RuntimeObjectHeader* self) {
  // The code is read from the object while the event runs, so an entry looks like "Error 106".
  gFired.push_back("Error " + std::to_string(reinterpret_cast<IPCSocketObject*>(self)->lastErrorCode));
}

// The caller owns the one reference returned. Hooks 0, 1 and 2 are connected, data available and
// error.
RuntimeObjectHeader* NewIPCSocket(const std::string& path) {
  RuntimeObjectHeader* socket = ObjectDefinitionNewInstance(IPCSocketClassDefinition());
  SetOwnEventHandler(socket, IPCSocketEventHook(0)->eventNumber, reinterpret_cast<void*>(&OnConnected));
  SetOwnEventHandler(socket, IPCSocketEventHook(1)->eventNumber, reinterpret_cast<void*>(&OnDataAvailable));
  SetOwnEventHandler(socket, IPCSocketEventHook(2)->eventNumber, reinterpret_cast<void*>(&OnError));
  OwnedString text(MakeString(path));
  stringSetter(socket, offsetof(IPCSocketObject, path), text.s);
  return socket;
}

// Takes over the caller's reference without adding one, so it must not be copied: each copy would
// unlock the object.
struct Held {
  explicit Held(RuntimeObjectHeader* taken) : object(taken) {}
  ~Held() { RuntimeUnlockObject(object); }
  RuntimeObjectHeader* object;
};

// A plain local-domain listener at a path.
struct PlainLocalListener {
  explicit PlainLocalListener(const std::string& path) {
    descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and the last byte is left out, so the path stays terminated; a
    // longer path is cut.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // The backlog lets a client's connect finish before anyone accepts, which is why tests can
    // connect first and call accept4 afterwards on the same thread.
    listen(descriptor, 4);
  }
  // Closing does not remove the socket file. LeaveStaleSocket depends on that.
  ~PlainLocalListener() { close(descriptor); }
  int descriptor;
};

class IPCSocketTest : public WatchedSocketTest {
 protected:
  void SetUp() override {
    WatchedSocketTest::SetUp();
    gFired.clear();
  }
  TempFolder mFolder;
};

TEST_F(IPCSocketTest, AnEmptyPathIsError106AndOpensNothing) {
  Held socket(NewIPCSocket(""));
  IPCSocketConnect(socket.object);
  EXPECT_EQ(std::vector<std::string>{"Error 106"}, gFired);
  EXPECT_EQ(-1, IPCSocketGetHandle(socket.object));
  IPCSocketListen(socket.object);
  EXPECT_EQ((std::vector<std::string>{"Error 106", "Error 106"}), gFired);
}

TEST_F(IPCSocketTest, ServerAndClientTalkAndTheServersFileOutlivesTheClient) {
  const std::string path = mFolder.path + "/ipc";
  Held server(NewIPCSocket(path)), client(NewIPCSocket(path));
  IPCSocketListen(server.object);
  IPCSocketConnect(client.object);
  ASSERT_TRUE(ServeSocketsUntil([&] {
    return IPCSocketIsConnected(server.object) && IPCSocketIsConnected(client.object);
  }));
  EXPECT_FALSE(IPCSocketEOF(client.object));
  OwnedString empty(MakeString("")), hello(MakeString("hello"));
  IPCSocketWrite(client.object, empty.s);
  // An empty write queues nothing.
  EXPECT_EQ(0, IPCSocketBytesLeftToSend(client.object));
  IPCSocketWrite(client.object, hello.s);
  ASSERT_TRUE(ServeSocketsUntil([&] { return IPCSocketBytesAvailable(server.object) == 5; }));
  OwnedString read(IPCSocketReadAll(server.object, nullptr));
  EXPECT_EQ("hello", BytesOf(read.s));
  IPCSocketClose(client.object);
  struct stat info;
  // The client did not bind the path, so its close leaves the file; the server's close further
  // down removes it.
  EXPECT_EQ(0, stat(path.c_str(), &info));
  ASSERT_TRUE(ServeSocketsUntil([&] { return !IPCSocketIsConnected(server.object); }));
  // The peer's orderly close also reaches the server as an error, code 102.
  EXPECT_EQ(102, IPCSocketLastErrorGetter(server.object));
  IPCSocketClose(server.object);
  EXPECT_NE(0, stat(path.c_str(), &info));
}

TEST_F(IPCSocketTest, FlushSendsEverythingQueued) {
  const std::string path = mFolder.path + "/flush";
  PlainLocalListener listener(path);
  Held client(NewIPCSocket(path));
  IPCSocketConnect(client.object);
  const int peer = accept4(listener.descriptor, nullptr, nullptr, SOCK_CLOEXEC);
  const std::string sent = PatternBytes(8u << 20);
  std::string received;
  // The reader has to be running before the flush: eight mebibytes are more than socket buffers
  // usually take, so the flush needs someone to drain them.
  std::thread reader([&] { received = ReadExactly(peer, sent.size()); });
  OwnedString text(MakeString(sent));
  IPCSocketWrite(client.object, text.s);
  IPCSocketFlush(client.object);
  EXPECT_EQ(0, IPCSocketBytesLeftToSend(client.object));
  reader.join();
  close(peer);
  EXPECT_TRUE(received == sent);
}

// Close ends the connection only once the written bytes went, though the
// object that wrote them is freed at once.
TEST_F(IPCSocketTest, AMessageWrittenThenClosedArrivesWholeAfterItsSocketIsGone) {
  const std::string path = mFolder.path + "/closed";
  PlainLocalListener listener(path);
  const std::string sent = PatternBytes(1u << 20);
  std::atomic<bool> ended{false};
  std::string received;
  {
    Held client(NewIPCSocket(path));
    IPCSocketConnect(client.object);
    ASSERT_TRUE(ServeSocketsUntil([&] { return IPCSocketIsConnected(client.object); }));
    OwnedString text(MakeString(sent));
    IPCSocketWrite(client.object, text.s);
    IPCSocketClose(client.object);
    // Close leaves the object nothing to send, although the peer has not yet accepted or read a
    // byte.
    EXPECT_EQ(0, IPCSocketBytesLeftToSend(client.object));
  }
  const int peer = accept4(listener.descriptor, nullptr, nullptr, SOCK_CLOEXEC);
  std::thread reader([&] {
    // Asks for one byte more than was sent, so the read goes on to the end of the connection and a
    // surplus byte would show in the size.
    received = ReadExactly(peer, sent.size() + 1);
    ended = true;
  });
  // What is left still has to be sent from this thread after the object is gone, so the reading
  // happens on another one.
  const bool served = ServeSocketsUntil([&] { return ended.load(); });
  reader.join();
  close(peer);
  // Checked only after the join, because leaving the test with a joinable thread would end the
  // process.
  ASSERT_TRUE(served);
  EXPECT_EQ(sent.size(), received.size());
  EXPECT_TRUE(received == sent);
}

// Connect and Listen let go of what the socket held first: a file it did
// not bind stays, the one it bound goes, and its peer hears the end.
TEST_F(IPCSocketTest, ConnectAfterListenLeavesAnOrdinaryFileAtTheNewPath) {
  const std::string listened = mFolder.path + "/listened", ordinary = mFolder.Write("ordinary", "keep me");
  Held socket(NewIPCSocket(listened));
  IPCSocketListen(socket.object);
  OwnedString text(MakeString(ordinary));
  // The property now names another file, so the socket has to remember the path it bound in order
  // to remove that one.
  stringSetter(socket.object, offsetof(IPCSocketObject, path), text.s);
  IPCSocketConnect(socket.object);
  IPCSocketClose(socket.object);
  struct stat info;
  EXPECT_EQ("keep me", FileText(ordinary));
  EXPECT_NE(0, stat(listened.c_str(), &info));
  // Connecting to an ordinary file gives 103, and nothing else is raised on the way.
  EXPECT_EQ(std::vector<std::string>{"Error 103"}, gFired);
}

TEST_F(IPCSocketTest, ConnectingAgainEndsTheFirstConnectionForItsPeer) {
  const std::string path = mFolder.path + "/again";
  PlainLocalListener listener(path);
  Held client(NewIPCSocket(path));
  IPCSocketConnect(client.object);
  const int first = accept4(listener.descriptor, nullptr, nullptr, SOCK_CLOEXEC);
  ASSERT_TRUE(ServeSocketsUntil([&] { return IPCSocketIsConnected(client.object); }));
  IPCSocketConnect(client.object);
  const int second = accept4(listener.descriptor, nullptr, nullptr, SOCK_CLOEXEC);
  pollfd ended{first, POLLIN, 0};
  // Waits for the first connection to become readable, with a bound so that a connection left open
  // fails the test instead of hanging it. The read of zero bytes then means the end of the stream.
  ASSERT_EQ(1, poll(&ended, 1, static_cast<int>(kSocketWaitBoundMs)));
  char byte;
  EXPECT_EQ(0, read(first, &byte, 1));
  ASSERT_TRUE(ServeSocketsUntil([&] { return IPCSocketIsConnected(client.object); }));
  close(first);
  close(second);
}

TEST_F(IPCSocketTest, ListeningAgainWithoutCloseTakesThePathAgain) {
  const std::string path = mFolder.path + "/twice";
  Held server(NewIPCSocket(path)), client(NewIPCSocket(path));
  IPCSocketListen(server.object);
  // The first listener and its file have to go before the path is bound again; otherwise an error
  // would be among the events.
  IPCSocketListen(server.object);
  IPCSocketConnect(client.object);
  // Two events: both ends connected, or an error and what followed it.
  ASSERT_TRUE(ServeSocketsUntil([&] { return gFired.size() >= 2; }));
  EXPECT_EQ((std::vector<std::string>{"Connected", "Connected"}), gFired);
}

TEST_F(IPCSocketTest, AHandlerMayDropTheLastReferenceToItsSocket) {
  const std::string path = mFolder.path + "/dropped";
  PlainLocalListener listener(path);
  // Not wrapped in Held, because the handler gives up the only reference. The pointer must not be
  // used once gDropInHandler is null.
  RuntimeObjectHeader* client = NewIPCSocket(path);
  gDropInHandler = client;
  IPCSocketConnect(client);
  const int peer = accept4(listener.descriptor, nullptr, nullptr, SOCK_CLOEXEC);
  ASSERT_TRUE(ServeSocketsUntil([] { return gDropInHandler == nullptr; }));
  EXPECT_EQ(std::vector<std::string>{"Connected"}, gFired);
  close(peer);
}

// What a run that crashed leaves at its path: a socket file nobody listens on.
void LeaveStaleSocket(const std::string& path) { PlainLocalListener crashed(path); }

bool IsSocketFile(const std::string& path, uid_t owner) {
  struct stat info;
  // Uses lstat, so a link to a socket does not count as a socket.
  return lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == owner;
}

// A single-instance application listens again after a crash.
TEST_F(IPCSocketTest, ListenReplacesAStaleSocketFileOfItsOwnUser) {
  const std::string path = mFolder.path + "/single";
  LeaveStaleSocket(path);
  Held server(NewIPCSocket(path)), client(NewIPCSocket(path));
  IPCSocketListen(server.object);
  // Replacing the stale file must raise no error, which is checked before a client adds events of
  // its own.
  ASSERT_TRUE(gFired.empty());
  IPCSocketConnect(client.object);
  ASSERT_TRUE(ServeSocketsUntil([&] {
    return IPCSocketIsConnected(server.object) && IPCSocketIsConnected(client.object);
  }));
  EXPECT_EQ((std::vector<std::string>{"Connected", "Connected"}), gFired);
}

// A socket that answers belongs to a running instance; a file of another
// kind, or a link, is no stale socket: each stays as it was, and Listen
// fails with 105.
TEST_F(IPCSocketTest, ListenLeavesALiveSocketAndOtherFilesAlone) {
  const std::string live = mFolder.path + "/live", ordinary = mFolder.Write("ordinary", "keep me"),
                    stale = mFolder.path + "/stale", link = mFolder.path + "/link";
  // Nobody accepts on this listener, but its backlog answers a connect, and that is what marks it
  // as live.
  PlainLocalListener running(live);
  LeaveStaleSocket(stale);
  ASSERT_EQ(0, symlink(stale.c_str(), link.c_str()));
  for (const std::string& path : {live, ordinary, link}) {
    gFired.clear();
    Held server(NewIPCSocket(path));
    IPCSocketListen(server.object);
    EXPECT_EQ(std::vector<std::string>{"Error 105"}, gFired) << path;
  }
  const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, live.c_str(), sizeof address.sun_path - 1);
  // A new connection shows that the live socket's file still leads to its listener.
  EXPECT_EQ(0, connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address));
  close(client);
  EXPECT_EQ("keep me", FileText(ordinary));
  // The link's target is checked as well, since following the link could have removed the stale
  // socket behind it.
  EXPECT_TRUE(IsSocketFile(stale, geteuid()));
  struct stat info;
  EXPECT_TRUE(lstat(link.c_str(), &info) == 0 && S_ISLNK(info.st_mode));
}

constexpr uid_t kNobody = 65534;

// Another user's stale socket, in a folder the listening user may write to,
// is that user's to remove. The listener is not root, who may remove anything.
TEST_F(IPCSocketTest, ListenLeavesAnotherUsersStaleSocketAlone) {
  if (geteuid() != 0) GTEST_SKIP() << "a file of another user needs root to set up";
  // The child will own the folder, so file permissions would let it delete the socket. Only a
  // check of the file's owner keeps it there.
  ASSERT_EQ(0, chown(mFolder.path.c_str(), kNobody, kNobody));
  const std::string path = mFolder.path + "/theirs";
  LeaveStaleSocket(path);
  // Root rights given up cannot be taken back, so this happens in a child and the test process
  // keeps its own.
  const pid_t child = fork();
  if (child == 0) {
    // The order matters: once the user changes, the process may no longer change its groups. Exit
    // code 100 marks a failed setup, apart from 1 for a wrong result.
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(100);
    RecordingDelegate delegate;
    TCPSocketPosix listener(nullptr, &delegate);
    OwnedString text(MakeString(path));
    listener.SetLocalDomainPath(text.s);
    listener.Listen(0);
    // Leaves without running the exit handlers and stream buffers copied from the parent.
    _exit(delegate.errors == std::vector<int32_t>{105} ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(IsSocketFile(path, 0));
}

}  // namespace
}  // namespace kq
