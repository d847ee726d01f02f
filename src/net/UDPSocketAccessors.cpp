/*
 * Connects the language's UDP socket and datagram objects to the UDPSocketPosix that does the
 * work. A socket object owns its UDPSocketPosix from construction to destruction and keeps its own
 * copy of the settings, which binding applies afresh. Property and method calls reach the socket
 * through CheckedUDPSocket and come to nothing, or to 0, false or null, when it gives none.
 * Datagrams pass as objects on the language's side and as UDPDatagram records on the socket's.
 */
#include <string>

#include "kernel/exceptions/RuntimeAssert.h"
#include "net/DatagramAddress.h"
#include "net/SocketAccessorChecks.h"
#include "net/SocketClasses.h"

namespace kq {

namespace {

constexpr const char* kSourcePath = "../Common/New Socket Code/RuntimeSocketAccessors";

// The cast relies on the header being the first thing in UDPSocketObject.
UDPSocketObject* UDPObjectOf(RuntimeObjectHeader* self) { return reinterpret_cast<UDPSocketObject*>(self); }

// The explicit length keeps a NUL inside the text instead of ending the copy there.
std::string TextOf(TULOstring s) { return std::string(StringCStringConst(&s), StringLength(s)); }

}  // namespace

// The object is held: the Error handler of a failed bind may drop the last
// reference, and with it the socket that is asked afterwards.
void UDPSocketBind(UDPSocketObject* self) {
  auto* socket = dynamic_cast<UDPSocketPosix*>(self->base.socket);
  if (!socket) return;
  RuntimeObjectHeader* object = &self->base.header;
  RuntimeLockObject(object);
  // Cleared before Bind, because a failing Bind reports its error to the owner while it runs.
  self->base.lastErrorCode = 0;
  socket->Close(false);
  socket->Reset(true);
  socket->Bind(static_cast<uint32_t>(self->base.port));
  // Reset(true) has put the socket back to 0 hops and loopback on, so the object's own values must
  // be given to it again, and only once there is a descriptor to set them on.
  if (SocketCoreIsConnected(socket)) {
    socket->SetSendToSelf(self->sendToSelf != 0);
    socket->SetRouterHops(self->routerHops);
  }
  RuntimeUnlockObject(object);
}

void RuntimeUDPSocketConstructor(RuntimeObjectHeader* self) {
  UDPSocketObject* object = UDPObjectOf(self);
  object->base.socket = NewUDPSocketPosix(self, 0);
  object->routerHops = 1;
  object->sendToSelf = 1;
}

void RuntimeUDPSocketDestructor(RuntimeObjectHeader* self) {
  UDPSocketObject* object = UDPObjectOf(self);
  delete object->base.socket;
  // With the pointer cleared, the cast in UDPSocketBind gives null and a late call does nothing.
  object->base.socket = nullptr;
}

void UDPSocketRouterHops(RuntimeObjectHeader* self, int32_t, int32_t hops) {
  UDPSocketPosix* socket = CheckedUDPSocket(self);
  if (!socket) return;
  // Stored on the object first: 4 hops set before binding stay here until UDPSocketBind applies
  // them.
  UDPObjectOf(self)->routerHops = hops;
  socket->SetRouterHops(hops);
}

void UDPSocketSetLoopback(RuntimeObjectHeader* self, int32_t, int32_t sendToSelf) {
  UDPSocketPosix* socket = CheckedUDPSocket(self);
  if (!socket) return;
  // Any nonzero argument is stored as 1.
  UDPObjectOf(self)->sendToSelf = sendToSelf ? 1 : 0;
  socket->SetSendToSelf(sendToSelf != 0);
}

int32_t PacketsAvailableGetter(RuntimeObjectHeader* self, int32_t) {
  UDPSocketPosix* socket = self ? CheckedUDPSocket(self) : nullptr;
  return socket ? socket->PacketsAvailable() : 0;
}

int32_t UDPSocketPacketsLeftToSend(RuntimeObjectHeader* self, int32_t) {
  UDPSocketPosix* socket = CheckedUDPSocket(self);
  return socket ? socket->PacketsLeftToSend() : 0;
}

TULOstring UDPSocketGetBroadcast(RuntimeObjectHeader* self, int32_t) {
  UDPSocketPosix* socket = self ? CheckedUDPSocket(self) : nullptr;
  return socket ? socket->BroadcastAddress() : nullptr;
}

bool SocketJoinMulticastGroup(RuntimeObjectHeader* self, TULOstring group) {
  UDPSocketPosix* socket = self ? CheckedUDPSocket(self) : nullptr;
  // False can also mean that the system refused the group or the socket is unbound; the socket has
  // then raised its Error event.
  return socket && socket->JoinMulticastGroup(group);
}

void SocketLeaveMulticastGroup(RuntimeObjectHeader* self, TULOstring group) {
  if (UDPSocketPosix* socket = self ? CheckedUDPSocket(self) : nullptr) socket->LeaveMulticastGroup(group);
}

void UDPSocketWriteDatagram(RuntimeObjectHeader* self, RuntimeObjectHeader* datagram) {
  UDPSocketPosix* socket = self && datagram ? CheckedUDPSocket(self) : nullptr;
  if (!socket) return;
  auto* record = reinterpret_cast<DatagramObject*>(datagram);
  DatagramDestination to = DatagramDestinationOf(TextOf(record->address), record->port, UDPObjectOf(self)->base.port);
  // This record lives on the stack. Write queues its address, and SendOneDatagram takes it off the
  // queue before Write returns, so the queue must not keep it longer.
  UDPDatagram outgoing{DatagramHostText(to.host), static_cast<uint32_t>(to.port), StringBytes(&record->data),
                       StringLength(record->data)};
  socket->Write(&outgoing);
}

void UDPSocketWrite(RuntimeObjectHeader* self, TULOstring address, TULOstring data) {
  if (!self) return;
  RuntimeObjectHeader* datagram = ObjectDefinitionNewInstance(DatagramClassDefinition());
  if (!datagram) return;
  auto* record = reinterpret_cast<DatagramObject*>(datagram);
  StringAssign(&record->address, &address);
  StringAssign(&record->data, &data);
  // The port is not set here; the call passes the socket object's own port along with the
  // record's. Sending is over when it returns, so the reference can be given up next.
  UDPSocketWriteDatagram(self, datagram);
  RuntimeUnlockObject(datagram);
}

RuntimeObjectHeader* UDPReadDatagram(RuntimeObjectHeader* self, RuntimeObjectHeader* encoding) {
  UDPSocketPosix* socket = self ? CheckedUDPSocket(self) : nullptr;
  if (!socket) return nullptr;
  // Taking a datagram also renews the watch: at 16384 waiting, reading one leaves 16383, and
  // receiving can resume if the byte bounds allow.
  UDPDatagram* received = socket->ReadDatagram();
  if (!received) return nullptr;
  RuntimeObjectHeader* datagram = ObjectDefinitionNewInstance(DatagramClassDefinition());
  if (datagram) {
    auto* record = reinterpret_cast<DatagramObject*>(datagram);
    const TextEncodingCode marked = EncodingArgument(encoding);
    record->data = StringFromBytes(received->data, received->length, marked);
    record->address = StringFromBytes(received->address, static_cast<uint32_t>(std::char_traits<char>::length(received->address)), marked);
    record->port = static_cast<int32_t>(received->port);
  }
  // The datagram has already left the queue and belongs to this function, so it is freed whether
  // or not an object was made.
  UDPDatagramFree(received);
  return datagram;
}

void RuntimeDatagramFinalizer(RuntimeObjectHeader* self) {
  if (!self) {
    ReportFailure(kSourcePath, __LINE__, "d");
    return;
  }
  auto* record = reinterpret_cast<DatagramObject*>(self);
  StringRelease(record->address);
  StringRelease(record->data);
  record->address = nullptr;
  record->data = nullptr;
}

}  // namespace kq
