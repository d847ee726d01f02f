// The argument checks the socket classes' exports share, and the steps of
// Connect that differ between TCP and UDP.
#pragma once

#include "net/SocketClasses.h"

namespace kq {

// Reports a nil object ("ctl") and answers false.
bool CheckedObject(RuntimeObjectHeader* self);
// The object's socket; nil, with a report ("ctl" or "ctl->socket"), when
// the object or its socket is missing.
SocketCore* CheckedSocket(RuntimeObjectHeader* self);
TCPSocketPosix* CheckedTCPSocket(RuntimeObjectHeader* self);
UDPSocketPosix* CheckedUDPSocket(RuntimeObjectHeader* self);

void TCPSocketConnect(TCPSocketObject* self);
void UDPSocketBind(UDPSocketObject* self);

// The index of the NetworkInterface the object (SocketCore or ServerSocket)
// chose; false when it chose none.
bool ChosenInterfaceIndex(RuntimeObjectHeader* object, int32_t* index);

// The encoding a TextEncoding argument names; 0xFFFF for nil.
TextEncodingCode EncodingArgument(RuntimeObjectHeader* encoding);

}  // namespace kq
