/*
 * Drives the socket classes through their exported functions over loopback connections and
 * compares the events that reach the application's handlers with exact lists. The plain handlers
 * append to gFired, a global that the fixture empties before a test and that looping tests empty
 * again for a new case. A test creates objects from class definitions, attaches handlers, sets
 * address and port, connects, and then runs the loop through ServeSocketsUntil until a condition
 * holds. Comparing the whole list makes an extra or repeated event fail just as a missing one
 * does. Where an event's handler must act on its own socket, the action is passed through further
 * globals that are armed just before the triggering data is sent.
 */
#include "net/SocketClasses.h"

#include <gtest/gtest.h>

#include <memory>

#include "kernel/application/MainLoop.h"
#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/objects/ObjectIsaChecked.h"
#include "lang/StandardStreams.h"
#include "net/SystemModuleNetwork.h"
#include "net/SocketFunctionTable.h"
#include "support/AssertRecorder.h"
#include "support/ClassMembers.h"
#include "support/OwnEventTable.h"
#include "support/OwnedString.h"
#include "tests/net/SocketTestSupport.h"

namespace kq {
namespace {

using namespace test;

std::vector<std::string> gFired;

void OnConnected(RuntimeObjectHeader*) { gFired.push_back("Connected"); }
void OnDataAvailable(RuntimeObjectHeader*) { gFired.push_back("DataAvailable"); }
// The code is read while the event runs and becomes part of the recorded text, so a test can tell
// "Error 102" from "Error 103".
void OnError(RuntimeObjectHeader* self) {
  gFired.push_back("Error " + std::to_string(socketLastErrorCode(self)));
}

// Closes a socket object (a connected one keeps itself alive) and releases
// it at the end of its scope.
struct Held {
  // Takes over the caller's reference: nothing is locked here, and the destructor unlocks once.
  explicit Held(RuntimeObjectHeader* taken) : object(taken) {}
  ~Held() {
    // Held also takes objects such as received datagrams, so the class is checked before the
    // object is treated as a socket. The close must come before the unlock, which may drop the
    // last reference.
    if (object && object->classPtr && ObjectIsaChecked(object, SocketCoreClassDefinition(), false)) socketClose(object);
    RuntimeUnlockObject(object);
  }
  RuntimeObjectHeader* object;
};

// Returns a reference the caller must release, usually by giving it to a Held. Hook numbers count
// within their own class: 0 is DataAvailable for SocketCore but Connected for TCPSocket. The casts
// to void* hide the handlers' signatures from the compiler, so a wrong parameter list would go
// unnoticed.
RuntimeObjectHeader* NewTCPSocket() {
  RuntimeObjectHeader* socket = ObjectDefinitionNewInstance(TCPSocketClassDefinition());
  SetOwnEventHandler(socket, SocketCoreEventHook(1)->eventNumber, reinterpret_cast<void*>(&OnError));
  SetOwnEventHandler(socket, SocketCoreEventHook(0)->eventNumber, reinterpret_cast<void*>(&OnDataAvailable));
  SetOwnEventHandler(socket, TCPSocketEventHook(0)->eventNumber, reinterpret_cast<void*>(&OnConnected));
  return socket;
}

// The port stays a full int32_t on its way to the setter, so that tests can pass values that do
// not fit in 16 bits.
void SetAddress(RuntimeObjectHeader* socket, const std::string& address, int32_t port) {
  OwnedString text(MakeString(address));
  stringSetter(socket, offsetof(TCPSocketObject, address), text.s);
  SocketPortSetter(socket, 0, port);
}

// Matches the whole text, so an error must be asked for with its code: "Error 102" is found,
// "Error" is not.
bool Fired(const std::string& event) {
  for (const std::string& fired : gFired) {
    if (fired == event) return true;
  }
  return false;
}

class SocketClassesTest : public WatchedSocketTest {
 protected:
  void SetUp() override {
    WatchedSocketTest::SetUp();
    // The list is a global and would otherwise still hold the events of the test before.
    gFired.clear();
  }
};

TEST_F(SocketClassesTest, LocalhostInCapitalsConnectsToLoopback) {
  LoopbackListener listener;
  Held socket(NewTCPSocket());
  SetAddress(socket.object, "LocalHost", listener.port);
  EXPECT_EQ(listener.port, SocketPortGetter(socket.object));
  SocketConnect(socket.object);
  const int peer = listener.Accept();
  ASSERT_TRUE(ServeSocketsUntil([] { return Fired("Connected"); }));
  EXPECT_TRUE(SocketIsConnected(socket.object));
  EXPECT_FALSE(TCPSocketEof(socket.object));
  // Before the connect the getter gave back the port that was set; once connected it must no
  // longer report the listener's.
  EXPECT_NE(listener.port, SocketPortGetter(socket.object));
  OwnedString remote(socketRemoteAddressGetter(socket.object));
  EXPECT_EQ("127.0.0.1", BytesOf(remote.s));
  ASSERT_TRUE(WriteAll(peer, "data"));
  ASSERT_TRUE(ServeSocketsUntil([] { return Fired("DataAvailable"); }));
  OwnedString read(SocketReadAll(socket.object, nullptr));
  EXPECT_EQ("data", BytesOf(read.s));
  EXPECT_EQ(0xFFFF, StringEncoding(read.s));
  close(peer);
}

TEST_F(SocketClassesTest, RefusedConnectFiresErrorWithCode103Only) {
  uint16_t unusedPort;
  {
    // The listener lives just long enough to learn a port number. Its scope ends before the
    // connect, so that nobody listens there and the connect is refused.
    LoopbackListener closedAgain;
    unusedPort = closedAgain.port;
  }
  Held socket(NewTCPSocket());
  SetAddress(socket.object, "127.0.0.1", unusedPort);
  SocketConnect(socket.object);
  ASSERT_TRUE(ServeSocketsUntil([] { return !gFired.empty(); }));
  EXPECT_EQ(std::vector<std::string>{"Error 103"}, gFired);
  EXPECT_EQ(103, socketLastErrorCode(socket.object));
}

// A port beyond 0-65535 either way names no port: it is refused, where the
// 16-bit field would have wrapped it onto the listener's.
TEST_F(SocketClassesTest, StreamPortsOutsideTheRangeAreRefused) {
  LoopbackListener listener;
  // Both values have the listener's port in their low 16 bits. For port 40000 they are 105536 and
  // -91072, and either one cut to 16 bits is 40000 again. Subtracting twice 65536 keeps the second
  // value negative whatever the port.
  for (const int32_t port : {listener.port + 65536, listener.port - 131072}) {
    SCOPED_TRACE(port);
    gFired.clear();
    Held connecting(NewTCPSocket());
    SetAddress(connecting.object, "127.0.0.1", port);
    SocketConnect(connecting.object);
    ASSERT_TRUE(ServeSocketsUntil([] { return !gFired.empty(); }));
    EXPECT_EQ(std::vector<std::string>{"Error 22"}, gFired);
    // The error alone would not prove that no connection was made; a poll that does not wait shows
    // that none has reached the listener's backlog.
    pollfd waiting{listener.descriptor, POLLIN, 0};
    EXPECT_EQ(0, poll(&waiting, 1, 0));

    gFired.clear();
    Held listening(NewTCPSocket());
    SocketPortSetter(listening.object, 0, port);
    SocketListen(listening.object);
    ASSERT_TRUE(ServeSocketsUntil([] { return !gFired.empty(); }));
    EXPECT_EQ(std::vector<std::string>{"Error 22"}, gFired);
  }
}

TEST_F(SocketClassesTest, DisconnectReports102OnlyWhenConnected) {
  Held idle(NewTCPSocket());
  // A socket that never connected has nothing to lose, so no event may fire, yet it already counts
  // as at its end.
  SocketDisconnect(idle.object);
  EXPECT_TRUE(gFired.empty());
  EXPECT_TRUE(TCPSocketEof(idle.object));

  LoopbackListener listener;
  Held socket(NewTCPSocket());
  SetAddress(socket.object, "127.0.0.1", listener.port);
  SocketConnect(socket.object);
  const int peer = listener.Accept();
  ASSERT_TRUE(ServeSocketsUntil([] { return Fired("Connected"); }));
  SocketDisconnect(socket.object);
  // The loop is not run between the disconnect and this check, so Error 102 has to be delivered
  // before SocketDisconnect returns.
  EXPECT_EQ((std::vector<std::string>{"Connected", "Error 102"}), gFired);
  close(peer);
}

// What a handler does to its own socket from inside one of its events, once.
struct HandlerAction {
  const char* name;
  void (*act)(RuntimeObjectHeader* self);
};
// Read only while gAction is set, so the null it starts with is never compared. Set both before
// the event can happen.
const char* gActingEvent = nullptr;
void (*gAction)(RuntimeObjectHeader*) = nullptr;
// The application's reference, when the action lets go of it.
RuntimeObjectHeader* gApplicationReference = nullptr;

// Runs the armed action if this is the event it waits for. The action is taken out of gAction
// before it runs, because Poll and DoEvents can bring the same handler in again, and it would then
// start the action a second time. A null gAction also tells the waiting test that the action was
// started.
void ActOnce(const char* event, RuntimeObjectHeader* self) {
  if (!gAction || std::string(event) != gActingEvent) return;
  void (*action)(RuntimeObjectHeader*) = gAction;
  gAction = nullptr;
  action(self);
}
void OnDataAvailableActing(RuntimeObjectHeader* self) {
  // Recorded first, because the action may destroy the socket; self is not touched after it.
  OnDataAvailable(self);
  ActOnce("DataAvailable", self);
}
void OnErrorActing(RuntimeObjectHeader* self) {
  OnError(self);
  // The event is named without its code here, unlike in gFired, and must match the name the test
  // puts in gActingEvent.
  ActOnce("Error", self);
}

// Releases the application's reference, wherever it is called from; the parameter is there to fit
// HandlerAction. The global is cleared before the unlock, so it never points to an object the
// unlock destroyed, and a later call finds null instead of releasing twice.
void LetGo(RuntimeObjectHeader*) {
  RuntimeObjectHeader* reference = gApplicationReference;
  gApplicationReference = nullptr;
  RuntimeUnlockObject(reference);
}

// The names are more than labels: the stream test takes a name that begins with "Close" to mean
// that the connection is given up without an Error 102. A new action must be named accordingly.
const HandlerAction kHandlerActions[] = {
    {"Close", &socketClose},
    {"Disconnect", &SocketDisconnect},
    {"Purge", &SocketPurge},
    {"Poll", &socketPoll},
    {"DoEvents", [](RuntimeObjectHeader*) { MainLoopDoEvents(false); }},
    {"let go", &LetGo},
    {"Close and let go",
     [](RuntimeObjectHeader* self) {
       // The close comes first, while the application's reference still keeps self alive.
       socketClose(self);
       LetGo(self);
     }},
};

// The peer sends a few bytes and closes: DataAvailable, then Error 102. A
// handler of either may close, reset or destroy its socket, or poll it or the
// whole loop again; the socket then hears nothing more of a connection that
// it gave up, and nothing twice. Meant for the sanitizer build above all.
TEST_F(SocketClassesTest, HandlersMayCloseResetDestroyOrPollTheirOwnSocket) {
  const int32_t socketsBefore = DebuggerSocketCount();
  for (const char* event : {"DataAvailable", "Error"}) {
    for (const HandlerAction& action : kHandlerActions) {
      SCOPED_TRACE(std::string(action.name) + " in " + event);
      gFired.clear();
      LoopbackListener listener;
      // Not a Held: the action may release this reference itself, and a Held would release it
      // again at the end of the scope.
      RuntimeObjectHeader* socket = ObjectDefinitionNewInstance(TCPSocketClassDefinition());
      SetOwnEventHandler(socket, SocketCoreEventHook(1)->eventNumber, reinterpret_cast<void*>(&OnErrorActing));
      SetOwnEventHandler(socket, SocketCoreEventHook(0)->eventNumber, reinterpret_cast<void*>(&OnDataAvailableActing));
      SetOwnEventHandler(socket, TCPSocketEventHook(0)->eventNumber, reinterpret_cast<void*>(&OnConnected));
      gApplicationReference = socket;
      SetAddress(socket, "127.0.0.1", listener.port);
      SocketConnect(socket);
      const int peer = listener.Accept();
      ASSERT_TRUE(ServeSocketsUntil([] { return Fired("Connected"); }));
      // Armed after Connected and before any data is sent, so the action cannot miss its event.
      gActingEvent = event;
      gAction = action.act;
      ASSERT_TRUE(WriteAll(peer, "data"));
      // Ends the sending side only. The socket reads the data and then the end of the stream,
      // while the peer's descriptor stays open until the case is over.
      shutdown(peer, SHUT_WR);
      // Waits for two things: the action has started, and the socket has left the debugger's
      // count, by the action or by the end of the connection.
      ASSERT_TRUE(ServeSocketsUntil([&] { return !gAction && DebuggerSocketCount() == socketsBefore; }));
      // Close in DataAvailable leaves two events, since the end of the stream is no longer heard.
      // Disconnect there still gives three, as it reports Error 102 itself. Close in Error also
      // gives three, because OnErrorActing records the event before it acts.
      const bool closedBeforeTheEnd = std::string(event) == "DataAvailable" && std::string(action.name).find("Close") == 0;
      const std::vector<std::string> expected =
          closedBeforeTheEnd ? std::vector<std::string>{"Connected", "DataAvailable"}
                             : std::vector<std::string>{"Connected", "DataAvailable", "Error 102"};
      EXPECT_EQ(expected, gFired);
      close(peer);
      // Releases the reference if the action kept it; after either "let go" action the global is
      // already null.
      LetGo(nullptr);
    }
  }
}

// The same for a UDPSocket's DataAvailable: a datagram arrives, the handler
// acts, and the socket is gone from the polled list once closed or let go of.
TEST_F(SocketClassesTest, DatagramHandlersMayCloseResetDestroyOrPollTheirOwnSocket) {
  const int32_t socketsBefore = DebuggerSocketCount();
  const int sender = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  for (const HandlerAction& action : kHandlerActions) {
    SCOPED_TRACE(action.name);
    gFired.clear();
    RuntimeObjectHeader* receiver = ObjectDefinitionNewInstance(UDPSocketClassDefinition());
    SetOwnEventHandler(receiver, SocketCoreEventHook(1)->eventNumber, reinterpret_cast<void*>(&OnErrorActing));
    SetOwnEventHandler(receiver, SocketCoreEventHook(0)->eventNumber, reinterpret_cast<void*>(&OnDataAvailableActing));
    gApplicationReference = receiver;
    // No port was set, so the one to send to is read back after the connect.
    SocketConnect(receiver);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(static_cast<uint16_t>(SocketPortGetter(receiver)));
    gActingEvent = "DataAvailable";
    gAction = action.act;
    ASSERT_EQ(4, sendto(sender, "data", 4, 0, reinterpret_cast<sockaddr*>(&to), sizeof to));
    ASSERT_TRUE(ServeSocketsUntil([] { return !gAction; }));
    // No peer's close ends a datagram socket, so the test closes it if the action kept the
    // reference. After a "let go" the global is null and nothing is closed here: the socket must
    // leave the count through the release alone.
    if (RuntimeObjectHeader* kept = gApplicationReference) socketClose(kept);
    LetGo(nullptr);
    ASSERT_TRUE(ServeSocketsUntil([&] { return DebuggerSocketCount() == socketsBefore; }));
    // The handler never reads the datagram, and still Poll and DoEvents from inside it must not
    // announce it again. Disconnect adds no Error 102 here, unlike on a stream.
    EXPECT_EQ(std::vector<std::string>{"DataAvailable"}, gFired);
  }
  close(sender);
}

// An AddSocket handler of the test's: every socket it gives echoes what it reads.
std::vector<RuntimeObjectHeader*> gGiven;
void EchoBack(RuntimeObjectHeader* self) {
  OwnedString bytes(SocketReadAll(self, nullptr));
  SocketWrite(self, bytes.s);
}
// The new reference goes to the server with the return value. gGiven keeps a bare pointer without
// a lock, which is enough for counting.
RuntimeObjectHeader* OnAddSocket(RuntimeObjectHeader*) {
  RuntimeObjectHeader* socket = ObjectDefinitionNewInstance(TCPSocketClassDefinition());
  SetOwnEventHandler(socket, SocketCoreEventHook(0)->eventNumber, reinterpret_cast<void*>(&EchoBack));
  gGiven.push_back(socket);
  return socket;
}

TEST_F(SocketClassesTest, ServerSocketEchoesThroughItsPool) {
  Held server(ObjectDefinitionNewInstance(ServerSocketClassDefinition()));
  auto* fields = reinterpret_cast<ServerSocketObject*>(server.object);
  EXPECT_EQ(1, fields->minimumSocketsAvailable);
  EXPECT_EQ(1, fields->maximumSocketsConnected);
  // The default of one connection would have the second client closed at once; both are to be
  // served together.
  ServerSocketSetMaxSockets(server.object, 0, 4);
  SetOwnEventHandler(server.object, ServerSocketEventHook(0)->eventNumber, reinterpret_cast<void*>(&OnAddSocket));
  gGiven.clear();
  ServerSocketListen(server.object);
  ASSERT_TRUE(serverSocketIsListening(server.object));
  const uint16_t port = static_cast<uint16_t>(ServerSocketPortGetter(server.object));
  socketPoll(server.object);
  // The first fill asks for the minimum and ten more: 1 + 10.
  EXPECT_EQ(11u, gGiven.size());
  const int clients[] = {ConnectLoopback(port), ConnectLoopback(port)};
  for (int client : clients) ASSERT_TRUE(WriteAll(client, "echo me"));
  std::string answers[2];
  ASSERT_TRUE(ServeSocketsUntil([&] {
    for (int i = 0; i < 2; ++i) {
      char bytes[16];
      // Must not block: the echo is produced by the same loop that calls this condition. An answer
      // may come in pieces, so the bytes are gathered until each has the 7 of "echo me".
      const ssize_t got = recv(clients[i], bytes, sizeof bytes, MSG_DONTWAIT);
      if (got > 0) answers[i].append(bytes, static_cast<size_t>(got));
    }
    return answers[0].size() >= 7 && answers[1].size() >= 7;
  }));
  EXPECT_EQ("echo me", answers[0]);
  EXPECT_EQ("echo me", answers[1]);
  Array* active = ServerSocketGetActiveSockets(server.object);
  // An upper bound, not a count: indices 0 and 1 are the two connections.
  EXPECT_EQ(1, RuntimeUBound(active));
  RuntimeUnlockArray(active);
  for (int client : clients) close(client);
  ServerSocketClose(server.object);
  EXPECT_FALSE(serverSocketIsListening(server.object));
}

// An error closes the listener, and with nobody else holding the object it
// keeps no pool: ActiveConnections is then empty, with no report to the user.
TEST_F(SocketClassesTest, ActiveConnectionsOfAListenerAnErrorClosedIsEmpty) {
  Held server(ObjectDefinitionNewInstance(ServerSocketClassDefinition()));
  ServerSocketListen(server.object);
  TCPSocketPosix* socket = reinterpret_cast<ServerSocketObject*>(server.object)->socket;
  // Closing the socket underneath the object stands in for the error. That the pool is gone is
  // asserted next, since with a pool the check below would show nothing.
  socket->Close(false);
  ASSERT_EQ(nullptr, socket->mPool);
  Array* active = ServerSocketGetActiveSockets(server.object);
  // An empty array has the upper bound -1.
  EXPECT_EQ(-1, RuntimeUBound(active));
  RuntimeUnlockArray(active);
  EXPECT_TRUE(Asserts().reports.empty());
}

std::string gResolved;
// Takes the place of gethostbyname: it copies the name it was asked for and answers that there is
// no such host, so the test depends on no real name lookup.
hostent* RecordName(const char* name) noexcept {
  gResolved = name;
  return nullptr;
}

TEST_F(SocketClassesTest, DatagramAddressNamesItsPortOnlyWithoutAPortOfItsOwn) {
  // The table is shared with the tests that run later, so a copy is kept to put back at the end.
  const SocketFunctionTable saved = SocketFunctionsToReplace();
  SocketFunctionsToReplace().gethostbyname = &RecordName;
  Held socket(ObjectDefinitionNewInstance(UDPSocketClassDefinition()));
  SocketConnect(socket.object);
  ASSERT_TRUE(SocketIsConnected(socket.object));
  Held datagram(ObjectDefinitionNewInstance(DatagramClassDefinition()));
  auto* fields = reinterpret_cast<DatagramObject*>(datagram.object);
  // With port 0, "some.host:5000" is split and "some.host" is looked up. With port 7 the port is
  // already known, so the text is looked up whole, colon included. "a:b:c" has two colons and is
  // not split either.
  struct Case {
    std::string address;
    int32_t port;
    std::string resolved;
  };
  // Long enough to show that a name is neither cut nor refused for its length on its way to the
  // lookup.
  const std::string longName(10000, 'n');
  // A number is no name to look up: it never reaches the lookup entry.
  const Case cases[] = {{"some.host:5000", 0, "some.host"}, {"some.host:5000", 7, "some.host:5000"},
                        {"a:b:c", 0, "a:b:c"},               {":5000", 0, ""},
                        {"some.host:", 0, "some.host"},      {"127.0.0.1:", 0, "(none)"},
                        {longName + ":5000", 0, longName}};
  for (const Case& c : cases) {
    OwnedString address(MakeString(c.address));
    stringSetter(datagram.object, offsetof(DatagramObject, address), address.s);
    fields->port = c.port;
    // Still there after the write if the lookup was not called, as expected for 127.0.0.1.
    gResolved = "(none)";
    UDPSocketWriteDatagram(socket.object, datagram.object);
    EXPECT_EQ(c.resolved, gResolved) << c.address << " port " << c.port;
  }
  SocketFunctionsToReplace() = saved;
  EXPECT_EQ(nullptr, UDPReadDatagram(socket.object, nullptr));
}

// An Address with a NUL inside names no host: read up to the NUL it would
// reach another one. It is refused as an address that does not resolve.
TEST_F(SocketClassesTest, ADatagramAddressWithANulInsideIsRefused) {
  Held receiver(ObjectDefinitionNewInstance(UDPSocketClassDefinition()));
  Held sender(ObjectDefinitionNewInstance(UDPSocketClassDefinition()));
  SetOwnEventHandler(sender.object, SocketCoreEventHook(1)->eventNumber, reinterpret_cast<void*>(&OnError));
  SocketConnect(receiver.object);
  SocketConnect(sender.object);
  const std::string port = std::to_string(SocketPortGetter(receiver.object));
  // The length is given because a string built from the literal alone would end at the NUL: nine
  // characters of address and the NUL make 10. One address has text between the NUL and the port,
  // the other has none.
  for (const std::string& address : {std::string("127.0.0.1\0", 10) + "elsewhere:" + port,
                                     std::string("127.0.0.1\0", 10) + ":" + port}) {
    gFired.clear();
    OwnedString text(MakeString(address)), data(MakeString("cut short"));
    UDPSocketWrite(sender.object, text.s, data.s);
    EXPECT_EQ(std::vector<std::string>{"Error 103"}, gFired);
  }
  OwnedString whole(MakeString("127.0.0.1:" + port)), data(MakeString("whole"));
  UDPSocketWrite(sender.object, whole.s, data.s);
  // The good datagram goes last and to the same receiver. A count of one, holding "whole", shows
  // that neither of the refused writes arrived before it.
  ASSERT_TRUE(ServeSocketsUntil([&] { return PacketsAvailableGetter(receiver.object) == 1; }));
  Held received(UDPReadDatagram(receiver.object, nullptr));
  EXPECT_EQ("whole", BytesOf(reinterpret_cast<DatagramObject*>(received.object)->data));
}

TEST_F(SocketClassesTest, DatagramsTravelBetweenTwoUDPSockets) {
  Held sender(ObjectDefinitionNewInstance(UDPSocketClassDefinition()));
  Held receiver(ObjectDefinitionNewInstance(UDPSocketClassDefinition()));
  SocketConnect(sender.object);
  SocketConnect(receiver.object);
  const int32_t port = SocketPortGetter(receiver.object);
  OwnedString address(MakeString("127.0.0.1:" + std::to_string(port))), data(MakeString("datagram"));
  UDPSocketWrite(sender.object, address.s, data.s);
  ASSERT_TRUE(ServeSocketsUntil([&] { return PacketsAvailableGetter(receiver.object) == 1; }));
  Held received(UDPReadDatagram(receiver.object, nullptr));
  auto* fields = reinterpret_cast<DatagramObject*>(received.object);
  EXPECT_EQ("datagram", BytesOf(fields->data));
  EXPECT_EQ("127.0.0.1", BytesOf(fields->address));
  // The sender's port comes in a field of its own, and the address text carries no ":port".
  EXPECT_EQ(SocketPortGetter(sender.object), fields->port);
}

TEST_F(SocketClassesTest, DebuggerSeesTheSocketsThatHaveOwners) {
  const int32_t before = DebuggerSocketCount();
  Held socket(ObjectDefinitionNewInstance(UDPSocketClassDefinition()));
  SocketConnect(socket.object);
  // Compared with the count from before, as other sockets may exist already.
  ASSERT_EQ(before + 1, DebuggerSocketCount());
  RuntimeObjectHeader* found = nullptr;
  for (int32_t i = 0; i < DebuggerSocketCount() && found != socket.object; ++i) {
    found = DebuggerSocketLookup(nullptr, i);
    // The lookup hands out a reference, which is released at once. After that found is merely
    // compared as a pointer, while the Held keeps the socket itself alive.
    RuntimeUnlockObject(found);
  }
  EXPECT_EQ(socket.object, found);
  // Indices start at 0, so the count itself is the first one past the end.
  EXPECT_EQ(nullptr, DebuggerSocketLookup(nullptr, DebuggerSocketCount()));
}

// Looks only at class definitions and opens no socket, so it does without the fixture. The return
// type is compared by pointer: it must be the very definition that TCPSocket objects are created
// from.
TEST(SocketClassLinks, StandardInputConvertsToATCPSocketAndNetworkWakesMachines) {
  const ObjectMethod* convert = MethodNamed(StandardInputStreamClassDefinition(), "Operator_Convert");
  ASSERT_NE(nullptr, convert);
  EXPECT_EQ(TCPSocketClassDefinition(), convert->entry.returnType);
  const ObjectMethod* wake = MethodNamed(NetworkClassDefinition(), "WakeOnLAN");
  ASSERT_NE(nullptr, wake);
  EXPECT_STREQ("NetworkWakeOnLAN", wake->entry.function.exportName);
}

}  // namespace
}  // namespace kq
