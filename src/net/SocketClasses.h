// The socket classes that compiled applications see: SocketCore, TCPSocket,
// UDPSocket, ServerSocket and Datagram, their instance records, class
// definitions and exported members.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/containers/Array.h"
#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "net/TCPSocketPosix.h"
#include "net/UDPSocketPosix.h"

namespace kq {

// The common start of the TCP and UDP records. Accessors get a RuntimeObjectHeader pointer and
// reinterpret it as this record, so the header must stay first and the fields must keep their
// offsets.
struct SocketCoreObject {
  RuntimeObjectHeader header;
  // Can be nil: socketGetEvents tests it and then reports no events.
  SocketCore* socket;
  // The port the application asked for. SocketPortGetter shows it only while the socket reports no
  // local port of its own, and setting it does not touch the socket.
  int32_t port;
  // Kept apart from the socket's mErrorCode: SocketCoreReset clears that one and leaves this one
  // as it is.
  int32_t lastErrorCode;
  // Reached by its byte offset through objGetter and objSetter, not through an accessor written
  // for it.
  RuntimeObjectHeader* networkInterface;
};

// The base comes first, so a pointer to this record also serves wherever a SocketCoreObject is
// expected.
struct TCPSocketObject {
  SocketCoreObject base;
  TULOstring address;
};

// Starts with the base for the same reason as TCPSocketObject; its own fields begin at offset 40.
struct UDPSocketObject {
  SocketCoreObject base;
  int32_t routerHops;
  uint8_t sendToSelf;
};

// Its first four words lie as SocketCore's: the local-address getter serves both.
struct ServerSocketObject {
  RuntimeObjectHeader header;
  // Occupies the word that SocketCoreObject uses for its socket, but with the narrower
  // TCPSocketPosix type.
  TCPSocketPosix* socket;
  int32_t port;
  // Fills the word where SocketCoreObject has lastErrorCode. Without it networkInterface would
  // move from offset 36 to 32, and code that serves both records would read the wrong word.
  int32_t unused1;
  RuntimeObjectHeader* networkInterface;
  // Keeps minimumSocketsAvailable at offset 44, one word past the end of networkInterface at 40.
  int32_t unused2;
  int32_t minimumSocketsAvailable;
  int32_t maximumSocketsConnected;
};

// Not a socket: it has no socket pointer, so the SocketCore accessors must not be given one.
struct DatagramObject {
  RuntimeObjectHeader header;
  TULOstring address;
  TULOstring data;
  int32_t port;
};

// Holds only with 4-byte pointers: networkInterface starts at 36 and the record ends at 40. The
// header takes the first 24 bytes, followed by three words of 4 bytes each.
static_assert(sizeof(SocketCoreObject) == 40 && offsetof(SocketCoreObject, networkInterface) == 36, "SocketCore");
// The 40 bytes of the base and one 4-byte string reference.
static_assert(sizeof(TCPSocketObject) == 44, "TCPSocket");
// The base's 40 bytes and the 4 of routerHops put sendToSelf at 44.
static_assert(offsetof(UDPSocketObject, sendToSelf) == 44, "UDPSocket");
// The last two counts lie at 44 and 48, which ends the record at 52. The check on networkInterface
// guards the layout shared with SocketCoreObject.
static_assert(sizeof(ServerSocketObject) == 52 && offsetof(ServerSocketObject, networkInterface) == 36 &&
                  offsetof(ServerSocketObject, minimumSocketsAvailable) == 44,
              "ServerSocket");
// The 24-byte header, two string references and the port: 24 + 4 + 4 + 4.
static_assert(sizeof(DatagramObject) == 36, "Datagram");

// The UDPSocket's declared size keeps room past its fields.
constexpr uint32_t kUDPSocketInstanceSize = 88;

// Builds the class on the first call and returns the same definition from then on.
ObjectDefinition* SocketCoreClassDefinition();
ObjectDefinition* TCPSocketClassDefinition();
ObjectDefinition* UDPSocketClassDefinition();
ObjectDefinition* ServerSocketClassDefinition();
ObjectDefinition* DatagramClassDefinition();

// The ServerSocket class once built, else nil: an application that never
// made a ServerSocket has no object of it.
const ObjectDefinition* ServerSocketClassIfBuilt();

// The events of the socket classes, fired by the socket machinery.
void SocketClassEventsInstall();
// The row counts from 0 in the order of the class's event table: 0 is DataAvailable, 1 is Error
// and 2 is SendComplete. The class is built first if need be.
const ObjectHook* SocketCoreEventHook(int32_t row);
const ObjectHook* TCPSocketEventHook(int32_t row);
const ObjectHook* ServerSocketEventHook(int32_t row);

// Exported members of SocketCore. Property accessors take the property
// parameter after the object, as every accessor does.
int32_t SocketPortGetter(RuntimeObjectHeader* self, int32_t parameter = 0);
void SocketPortSetter(RuntimeObjectHeader* self, int32_t parameter, int32_t port);
TULOstring socketLocalAddressGetter(RuntimeObjectHeader* self, int32_t parameter = 0);
// Reads the object's own field, so it needs no socket.
int32_t socketLastErrorCode(RuntimeObjectHeader* self, int32_t parameter = 0);
bool SocketIsConnected(RuntimeObjectHeader* self, int32_t parameter = 0);
// Gives -1 for an object without a socket, which differs from the 0 that a plain SocketCore
// answers.
int32_t SocketGetHandle(RuntimeObjectHeader* self, int32_t parameter = 0);
// Leaves the socket in place, closed and fully reset, rather than deleting it.
void socketClose(RuntimeObjectHeader* self);
void socketPoll(RuntimeObjectHeader* self);
void SocketPurge(RuntimeObjectHeader* self);
void SocketConnect(RuntimeObjectHeader* self);
// Reading takes the events away: a second call gives 0 until something new is delivered.
uint32_t socketGetEvents(RuntimeObjectHeader* self);
// Counts only sockets that are in the polled list and have an owner.
int32_t DebuggerSocketCount();
// The object comes back with one reference added for the caller, or nil when the index matches
// nothing.
RuntimeObjectHeader* DebuggerSocketLookup(RuntimeObjectHeader* ignored, int32_t index);

// TCPSocket.
void RuntimeSocketConstructor(RuntimeObjectHeader* self);
void RuntimeSocketDestructor(RuntimeObjectHeader* self);
TULOstring socketRemoteAddressGetter(RuntimeObjectHeader* self, int32_t parameter = 0);
int32_t SocketBytesAvailable(RuntimeObjectHeader* self, int32_t parameter = 0);
int32_t TCPSocketBytesLeftToSend(RuntimeObjectHeader* self, int32_t parameter = 0);
void SocketListen(RuntimeObjectHeader* self);
TULOstring socketRead(RuntimeObjectHeader* self, int32_t count, RuntimeObjectHeader* encoding);
TULOstring SocketReadAll(RuntimeObjectHeader* self, RuntimeObjectHeader* encoding);
void SocketWrite(RuntimeObjectHeader* self, TULOstring text);
void SocketDisconnect(RuntimeObjectHeader* self);
TULOstring socketLookahead(RuntimeObjectHeader* self, RuntimeObjectHeader* encoding);
bool TCPSocketEof(RuntimeObjectHeader* self);
void TCPSocketFlush(RuntimeObjectHeader* self);
void socketDirectConnect(RuntimeObjectHeader* self, TULOstring address, int32_t port);
// The plugin forms of the reading calls take no encoding, unlike socketRead, SocketReadAll and
// socketLookahead.
TULOstring pluginSocketRead(RuntimeObjectHeader* self, int32_t count);
TULOstring pluginSocketReadAll(RuntimeObjectHeader* self);
TULOstring pluginSocketLookahead(RuntimeObjectHeader* self);
void pluginSocketListen(RuntimeObjectHeader* self);

// UDPSocket and Datagram.
void RuntimeUDPSocketConstructor(RuntimeObjectHeader* self);
void RuntimeUDPSocketDestructor(RuntimeObjectHeader* self);
void UDPSocketRouterHops(RuntimeObjectHeader* self, int32_t parameter, int32_t hops);
// The value arrives as a full int32_t, while the record keeps sendToSelf in one byte.
void UDPSocketSetLoopback(RuntimeObjectHeader* self, int32_t parameter, int32_t sendToSelf);
int32_t PacketsAvailableGetter(RuntimeObjectHeader* self, int32_t parameter = 0);
int32_t UDPSocketPacketsLeftToSend(RuntimeObjectHeader* self, int32_t parameter = 0);
TULOstring UDPSocketGetBroadcast(RuntimeObjectHeader* self, int32_t parameter = 0);
bool SocketJoinMulticastGroup(RuntimeObjectHeader* self, TULOstring group);
void SocketLeaveMulticastGroup(RuntimeObjectHeader* self, TULOstring group);
void UDPSocketWrite(RuntimeObjectHeader* self, TULOstring address, TULOstring data);
void UDPSocketWriteDatagram(RuntimeObjectHeader* self, RuntimeObjectHeader* datagram);
RuntimeObjectHeader* UDPReadDatagram(RuntimeObjectHeader* self, RuntimeObjectHeader* encoding);
void RuntimeDatagramFinalizer(RuntimeObjectHeader* self);

// ServerSocket.
void RuntimeServerSocketConstructor(RuntimeObjectHeader* self);
void RuntimeServerSocketDestructor(RuntimeObjectHeader* self);
int32_t ServerSocketPortGetter(RuntimeObjectHeader* self, int32_t parameter = 0);
void ServerSocketPortSetter(RuntimeObjectHeader* self, int32_t parameter, int32_t port);
void ServerSocketSetMinSockets(RuntimeObjectHeader* self, int32_t parameter, int32_t count);
void ServerSocketSetMaxSockets(RuntimeObjectHeader* self, int32_t parameter, int32_t count);
bool serverSocketIsListening(RuntimeObjectHeader* self, int32_t parameter = 0);
int32_t ServerSocketGetHandle(RuntimeObjectHeader* self, int32_t parameter = 0);
void ServerSocketListen(RuntimeObjectHeader* self);
void ServerSocketClose(RuntimeObjectHeader* self);
Array* ServerSocketGetActiveSockets(RuntimeObjectHeader* self);

}  // namespace kq
