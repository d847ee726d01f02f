#include "net/ServerSocketPool.h"

#include "kernel/exceptions/RuntimeAssert.h"
#include "net/SocketLayer.h"
#include "net/SocketOwnerEvents.h"
#include "net/TCPSocket.h"

namespace kq {

namespace {

constexpr int32_t kSocketsPerBatch = 10;
constexpr const char* kSourcePath = "../Common/New Socket Code/TCPSocket";

bool HoldsMinimum(const ServerSocketPool* pool) {
  return static_cast<int32_t>(pool->waiting.Count()) >= pool->minimum;
}

}  // namespace

ServerSocketPool* ServerSocketPoolNew(RuntimeObjectHeader* control) {
  auto* pool = new ServerSocketPool;
  pool->minimum = SocketOwners().minimumSocketsAvailable(control);
  pool->connectionsLeft = SocketOwners().maximumSocketsConnected(control);
  pool->control = control;
  return pool;
}

void ServerSocketPoolMarkFill(ServerSocketPool* pool) {
  TCPSocket* socket = SocketOwners().socketOf(pool->control);
  if (socket) socket->mDeliveredEvents |= kSocketEventAddSocketFill;
}

bool ServerSocketPoolFill(ServerSocketPool* pool) {
  if (!pool->filledOnce) {
    if (!pool->control) {
      ReportFailure(kSourcePath, __LINE__, "control", "Trying to fill the server socket up, but there was no control specified");
      return true;
    }
    RuntimeObjectHeader* control = pool->control;
    RuntimeLockObject(control);
    for (int32_t i = 0; i < pool->minimum + kSocketsPerBatch; ++i) ServerSocketPoolAddSocket(pool);
    pool->filledOnce = 1;
    RuntimeUnlockObject(control);
    return true;
  }
  if (HoldsMinimum(pool)) return true;
  for (int32_t i = 0; i < kSocketsPerBatch; ++i) ServerSocketPoolAddSocket(pool);
  return HoldsMinimum(pool);
}

void ServerSocketPoolAddSocket(ServerSocketPool* pool) {
  RuntimeObjectHeader* object = SocketOwners().addSocket(pool->control);
  if (!object) return;
  TCPSocket* socket = SocketOwners().socketOf(object);
  if (!socket) {
    RuntimeUnlockObject(object);
    return;
  }
  socket->mOwnerLocked = 1;
  pool->waiting.Append(object);
  SocketListAdd(socket);
}

}  // namespace kq
