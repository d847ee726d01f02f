/*
 * Implements the accessors and methods of the ServerSocket class on top of the TCPSocketPosix that
 * each object owns from its constructor to its destructor. The port and the two socket counts live
 * in the object's fields; Listen passes the port on, so a port set while listening counts from the
 * next Listen. Some exports report a missing object or socket as a failure, while the setters, the
 * listening test and Close pass over it quietly.
 */
#include <algorithm>

#include "kernel/exceptions/RuntimeAssert.h"
#include "net/ServerSocketPool.h"
#include "net/SocketClasses.h"

namespace kq {

namespace {

constexpr const char* kSourcePath = "../Common/New Socket Code/RuntimeSocketAccessors";

ServerSocketObject* ServerOf(RuntimeObjectHeader* self) { return reinterpret_cast<ServerSocketObject*>(self); }

// The condition is the text reported when the object is there but its socket is not. Either way
// the answer is null, so callers test only the result.
TCPSocketPosix* CheckedServerSocket(RuntimeObjectHeader* self, const char* condition) {
  if (!self) {
    ReportFailure(kSourcePath, __LINE__, "ctl");
    return nullptr;
  }
  TCPSocketPosix* socket = ServerOf(self)->socket;
  if (!socket) ReportFailure(kSourcePath, __LINE__, condition);
  return socket;
}

void CloseAndReset(TCPSocketPosix* socket) {
  socket->Close(false);
  socket->Reset(true);
}

}  // namespace

void RuntimeServerSocketConstructor(RuntimeObjectHeader* self) {
  ServerSocketObject* server = ServerOf(self);
  // Raises both counts to at least 1: a field of 0 becomes 1, and a field of 5 stays. The setters
  // store what they are given without this floor.
  server->maximumSocketsConnected = std::max(server->maximumSocketsConnected, 1);
  server->minimumSocketsAvailable = std::max(server->minimumSocketsAvailable, 1);
  server->socket = NewTCPSocketPosix(self, nullptr);
}

void RuntimeServerSocketDestructor(RuntimeObjectHeader* self) {
  // Closing needs the socket, so it comes before the delete. The cleared pointer makes later calls
  // find no socket rather than a freed one.
  ServerSocketClose(self);
  delete ServerOf(self)->socket;
  ServerOf(self)->socket = nullptr;
}

int32_t ServerSocketPortGetter(RuntimeObjectHeader* self, int32_t) {
  TCPSocketPosix* socket = CheckedServerSocket(self, "sock");
  if (!socket) return 0;
  // While listening, the port is the one the descriptor is bound to, which differs from the field
  // when port 0 let the system choose or the field was changed since.
  return socket->mListening ? socket->LocalPort() : ServerOf(self)->port;
}

void ServerSocketPortSetter(RuntimeObjectHeader* self, int32_t, int32_t port) {
  if (self) ServerOf(self)->port = port;
}

void ServerSocketSetMinSockets(RuntimeObjectHeader* self, int32_t, int32_t count) {
  if (self) ServerOf(self)->minimumSocketsAvailable = count;
}

// Marks the pool only: the fill comes with the next dispatch.
void ServerSocketSetMaxSockets(RuntimeObjectHeader* self, int32_t, int32_t count) {
  if (!self) return;
  ServerOf(self)->maximumSocketsConnected = count;
  TCPSocketPosix* socket = ServerOf(self)->socket;
  // There is a pool to mark only while one is attached to the socket; otherwise the stored count
  // is all that changes.
  if (socket && socket->mPool) ServerSocketPoolMarkFill(socket->mPool);
}

bool serverSocketIsListening(RuntimeObjectHeader* self, int32_t) {
  return self && ServerOf(self)->socket && ServerOf(self)->socket->mListening;
}

int32_t ServerSocketGetHandle(RuntimeObjectHeader* self, int32_t) {
  TCPSocketPosix* socket = CheckedServerSocket(self, "sock");
  return socket ? socket->Handle() : -1;
}

void ServerSocketListen(RuntimeObjectHeader* self) {
  TCPSocketPosix* socket = CheckedServerSocket(self, "sock");
  if (!socket) return;
  // A socket that failed or already listens is closed and reset first, so calling Listen again
  // restarts the listener with the current port.
  if (socket->mErrorCode != 0 || socket->mListening) CloseAndReset(socket);
  socket->Listen(static_cast<uint32_t>(ServerOf(self)->port));
}

void ServerSocketClose(RuntimeObjectHeader* self) {
  // A null object or one without a socket is no error here, so the destructor can call this in any
  // state.
  if (TCPSocketPosix* socket = self ? ServerOf(self)->socket : nullptr) CloseAndReset(socket);
}

// A listener that an error closed has no pool until it listens again: it has
// no connections, which is no failure to put before the user.
Array* ServerSocketGetActiveSockets(RuntimeObjectHeader* self) {
  TCPSocketPosix* socket = CheckedServerSocket(self, "sock");
  ServerSocketPool* pool = socket ? socket->mPool : nullptr;
  // The second argument is the upper bound, so -1 makes an empty array, and three connections
  // below give a bound of 2.
  if (!pool) return CreateArray(1, kArrayObject, -1);
  const int32_t count = static_cast<int32_t>(pool->active.Count());
  Array* sockets = CreateArray(1, kArrayObject, count - 1);
  if (!sockets) return nullptr;
  auto** elements = static_cast<RuntimeObjectHeader**>(sockets->buffer);
  for (int32_t i = 0; i < count; ++i) {
    elements[i] = pool->active[static_cast<uint32_t>(i)];
    // The pool does not count its references to active sockets, so the array needs one of its own
    // for each element.
    RuntimeLockObject(elements[i]);
  }
  return sockets;
}

}  // namespace kq
