// What the socket machinery needs of the application objects that own
// sockets: their compiled events and the few fields it reads. The socket
// classes install these; until then every owner event goes nowhere.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"

namespace kq {

class TCPSocket;

struct SocketOwnerOperations {
  void (*connected)(RuntimeObjectHeader* owner);
  void (*dataAvailable)(RuntimeObjectHeader* owner);
  void (*sendComplete)(RuntimeObjectHeader* owner, bool userAborted);
  // True cancels the rest of the send.
  bool (*sendProgress)(RuntimeObjectHeader* owner, uint32_t bytesSent, uint32_t bytesLeft);
  // Stores the code as the owner's LastErrorCode, then fires Error.
  void (*error)(RuntimeObjectHeader* owner, int32_t code);
  void (*storeLastErrorCode)(RuntimeObjectHeader* owner, int32_t code);
  // ServerSocket owners: the pool's settings, its AddSocket and Error(code).
  bool (*isServerSocket)(RuntimeObjectHeader* owner);
  int32_t (*minimumSocketsAvailable)(RuntimeObjectHeader* server);
  int32_t (*maximumSocketsConnected)(RuntimeObjectHeader* server);
  // A new TCPSocket object with one reference for the caller, or nil.
  RuntimeObjectHeader* (*addSocket)(RuntimeObjectHeader* server);
  void (*serverError)(RuntimeObjectHeader* server, int32_t code);
  // The socket that a TCPSocket or ServerSocket object owns, or nil.
  TCPSocket* (*socketOf)(RuntimeObjectHeader* object);
  // The index of the network interface the owner chose to bind to; false
  // when it chose none.
  bool (*chosenInterface)(RuntimeObjectHeader* owner, int32_t* index);
};

void SocketOwnerOperationsInstall(const SocketOwnerOperations* operations);
const SocketOwnerOperations& SocketOwners();

}  // namespace kq
