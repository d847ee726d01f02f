/*
 * Keeps a listener stocked with sockets by firing AddSocket in batches and queueing the idle ones
 * it gets back. A handler may stop the listener in the middle of a batch, so the filling and
 * abandoned flags move the freeing of the pool from ServerSocketPoolDelete to the running fill.
 * After a fill that returned false, the caller must not assume that the pool still exists.
 */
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
  // Compared as signed numbers, so a negative minimum counts as met; unsigned, it would be a huge
  // one.
  return static_cast<int32_t>(pool->waiting.Count()) >= pool->minimum;
}

// A socket that already waits, listens or is connected would lose its
// descriptor to the next connection, or leave the first one unreachable.
bool IsIdle(TCPSocket* socket) {
  return !socket->mOwnerLocked && socket->Handle() < 0 && !socket->mListener && !socket->mPool;
}

}  // namespace

ServerSocketPool* ServerSocketPoolNew(RuntimeObjectHeader* control) {
  auto* pool = new ServerSocketPool;
  pool->minimum = SocketOwners().minimumSocketsAvailable(control);
  pool->connectionsLeft = SocketOwners().maximumSocketsConnected(control);
  pool->control = control;
  return pool;
}

void ServerSocketPoolDelete(ServerSocketPool* pool) {
  if (pool && pool->filling) {
    pool->abandoned = 1;
  } else {
    delete pool;
  }
}

void ServerSocketPoolMarkFill(ServerSocketPool* pool) {
  TCPSocket* socket = SocketOwners().socketOf(pool->control);
  // One bit holds the request, so several marks before the next dispatch ask for a single fill.
  if (socket) socket->mDeliveredEvents |= kSocketEventAddSocketFill;
}

bool ServerSocketPoolFill(ServerSocketPool* pool) {
  // Reached when an AddSocket handler causes another fill: the outer loop goes on alone.
  if (pool->filling) return false;
  const bool first = !pool->filledOnce;
  if (first && !pool->control) {
    ReportFailure(kSourcePath, __LINE__, "control", "Trying to fill the server socket up, but there was no control specified");
    return true;
  }
  if (!first && HoldsMinimum(pool)) return true;
  // The control lives through the batch, whatever its handlers let go of.
  RuntimeObjectHeader* control = pool->control;
  RuntimeLockObject(control);
  pool->filling = 1;
  // With a minimum of 2 the first fill fires up to 12 events, and each later one up to 10.
  const int32_t batch = first ? pool->minimum + kSocketsPerBatch : kSocketsPerBatch;
  for (int32_t i = 0; i < batch && !pool->abandoned; ++i) ServerSocketPoolAddSocket(pool);
  pool->filling = 0;
  bool reached = false;
  if (pool->abandoned) {
    delete pool;
  } else {
    pool->filledOnce = 1;
    reached = first || HoldsMinimum(pool);
  }
  // Uses the local copy, since the pool may have been deleted just above.
  RuntimeUnlockObject(control);
  return reached;
}

void ServerSocketPoolAddSocket(ServerSocketPool* pool) {
  RuntimeObjectHeader* object = SocketOwners().addSocket(pool->control);
  if (!object) return;
  TCPSocket* socket = SocketOwners().socketOf(object);
  // The handler that just ran may have stopped the listener, so abandoned is tested again. A
  // refused socket gives back the reference the event returned.
  if (pool->abandoned || !socket || !IsIdle(socket)) {
    RuntimeUnlockObject(object);
    return;
  }
  // The event's reference is kept, with no further lock. From here IsIdle refuses this socket, so
  // a handler that returns the same one twice does not queue it twice.
  socket->mOwnerLocked = 1;
  socket->mListener = SocketOwners().socketOf(pool->control);
  pool->waiting.Append(object);
  SocketListAdd(socket);
}

}  // namespace kq
