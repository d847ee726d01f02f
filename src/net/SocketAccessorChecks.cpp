/*
 * Leads the socket exports from a runtime object to the socket behind it, each check building on
 * the one before: the object, its socket, then the socket's kind. A missing object or socket is
 * reported, while a socket of the wrong kind gives null without a report.
 */
#include "net/SocketAccessorChecks.h"

#include "kernel/exceptions/RuntimeAssert.h"
#include "lang/TextEncodingClass.h"
#include "net/SystemModuleNetwork.h"

namespace kq {

namespace {

constexpr const char* kSourcePath = "../Common/New Socket Code/RuntimeSocketAccessors";

}  // namespace

bool CheckedObject(RuntimeObjectHeader* self) {
  if (!self) ReportFailure(kSourcePath, __LINE__, "ctl");
  return self != nullptr;
}

SocketCore* CheckedSocket(RuntimeObjectHeader* self) {
  if (!CheckedObject(self)) return nullptr;
  SocketCore* socket = reinterpret_cast<SocketCoreObject*>(self)->socket;
  if (!socket) ReportFailure(kSourcePath, __LINE__, "ctl->socket");
  return socket;
}

TCPSocketPosix* CheckedTCPSocket(RuntimeObjectHeader* self) {
  // The cast of a null pointer is null, so a missing socket needs no test of its own here.
  return dynamic_cast<TCPSocketPosix*>(CheckedSocket(self));
}

UDPSocketPosix* CheckedUDPSocket(RuntimeObjectHeader* self) {
  return dynamic_cast<UDPSocketPosix*>(CheckedSocket(self));
}

bool ChosenInterfaceIndex(RuntimeObjectHeader* object, int32_t* index) {
  // A ServerSocket is read through this type too, so networkInterface must lie at the same offset
  // in both objects.
  RuntimeObjectHeader* chosen = object ? reinterpret_cast<SocketCoreObject*>(object)->networkInterface : nullptr;
  if (!chosen) return false;
  *index = reinterpret_cast<NetworkInterfaceObject*>(chosen)->index;
  return true;
}

TextEncodingCode EncodingArgument(RuntimeObjectHeader* encoding) {
  return encoding ? GetEncodingFromTEObject(reinterpret_cast<TextEncodingObject*>(encoding)) : 0xFFFF;
}

}  // namespace kq
