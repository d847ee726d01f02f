/*
 * Carries out the SocketCore members for compiled code, along with the debugger's look-ups.
 * Members that need the socket get it from the object and answer with a neutral value when there
 * is none; the requested port and the last error code come from the object's record instead.
 * Connecting chooses its work by the object's class. The debugger functions start from the layer's
 * list of polled sockets, not from an object.
 */
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/objects/ObjectIsaChecked.h"
#include "net/IPv4AddressText.h"
#include "net/NetworkInterfaces.h"
#include "net/SocketAccessorChecks.h"
#include "net/SocketClasses.h"
#include "net/SocketLayer.h"

namespace kq {

namespace {

// The sockets that have an owner, in list order.
template <typename Visit>
void ForEachOwnedSocket(Visit visit) {
  // Counts only the sockets visited: with an owned, an ownerless and an owned socket listed, the
  // visitor sees positions 0 and 1. The count and the look-up share this numbering, so indexes
  // from 0 to count - 1 are valid while the list stays unchanged.
  int32_t position = 0;
  for (uint32_t i = 0; i < SocketListCount(); ++i) {
    SocketCore* socket = SocketListAt(i);
    if (socket->Owner()) visit(socket, position++);
  }
}

}  // namespace

int32_t SocketPortGetter(RuntimeObjectHeader* self, int32_t) {
  SocketCore* socket = CheckedSocket(self);
  if (!socket) return 0;
  const int32_t local = socket->LocalPort();
  // A local port of -1 means the socket knows none, so the requested port is shown: with 8080
  // requested and 49152 reported by the socket, the result is 49152.
  return local != -1 ? local : reinterpret_cast<SocketCoreObject*>(self)->port;
}

void SocketPortSetter(RuntimeObjectHeader* self, int32_t, int32_t port) {
  if (CheckedObject(self)) reinterpret_cast<SocketCoreObject*>(self)->port = port;
}

TULOstring socketLocalAddressGetter(RuntimeObjectHeader* self, int32_t) {
  int32_t index = -1;
  ChosenInterfaceIndex(self, &index);
  return IPv4AddressToString(GetNetworkInterfaceIPAddress(index));
}

int32_t socketLastErrorCode(RuntimeObjectHeader* self, int32_t) {
  return CheckedObject(self) ? reinterpret_cast<SocketCoreObject*>(self)->lastErrorCode : 0;
}

bool SocketIsConnected(RuntimeObjectHeader* self, int32_t) {
  SocketCore* socket = CheckedSocket(self);
  return socket && SocketCoreIsConnected(socket);
}

int32_t SocketGetHandle(RuntimeObjectHeader* self, int32_t) {
  SocketCore* socket = CheckedSocket(self);
  return socket ? socket->Handle() : -1;
}

void socketClose(RuntimeObjectHeader* self) {
  SocketCore* socket = CheckedSocket(self);
  if (!socket) return;
  // Close must come before Reset. Resetting through SocketCoreReset clears mOwnerLocked without
  // dropping the reference, so in the other order Close would find the flag at 0 and the owner
  // would never be unlocked.
  socket->Close(false);
  socket->Reset(true);
}

void socketPoll(RuntimeObjectHeader* self) {
  if (SocketCore* socket = CheckedSocket(self)) socket->Poll();
}

void SocketPurge(RuntimeObjectHeader* self) {
  if (SocketCore* socket = CheckedSocket(self)) socket->Purge();
}

void SocketConnect(RuntimeObjectHeader* self) {
  if (!self) return;
  // A TCP socket connects, whereas a UDP socket only binds; an object of neither class is left
  // alone.
  if (ObjectIsaChecked(self, TCPSocketClassDefinition(), false)) {
    TCPSocketConnect(reinterpret_cast<TCPSocketObject*>(self));
  } else if (ObjectIsaChecked(self, UDPSocketClassDefinition(), false)) {
    UDPSocketBind(reinterpret_cast<UDPSocketObject*>(self));
  }
}

uint32_t socketGetEvents(RuntimeObjectHeader* self) {
  SocketCore* socket = self ? reinterpret_cast<SocketCoreObject*>(self)->socket : nullptr;
  return socket ? SocketCoreTakeEvents(socket) : 0;
}

int32_t DebuggerSocketCount() {
  int32_t count = 0;
  ForEachOwnedSocket([&](SocketCore*, int32_t) { ++count; });
  return count;
}

RuntimeObjectHeader* DebuggerSocketLookup(RuntimeObjectHeader*, int32_t index) {
  RuntimeObjectHeader* found = nullptr;
  ForEachOwnedSocket([&](SocketCore* socket, int32_t position) {
    // The walk goes on after a match, but positions are unique, so at most one socket matches. A
    // negative or too large index leaves found nil.
    if (position == index) found = socket->Owner();
  });
  if (found) RuntimeLockObject(found);
  return found;
}

}  // namespace kq
