#include "net/SocketCore.h"

#include "kernel/objects/ObjectIsaChecked.h"
#include "net/PollingTask.h"
#include "net/SocketLayer.h"

namespace kq {

namespace {

const ObjectDefinition* gListenLockedClass = nullptr;

}  // namespace

void SocketCoreLockOwnersOfClass(const ObjectDefinition* definition) { gListenLockedClass = definition; }

SocketCore::SocketCore(RuntimeObjectHeader* owner) : mOwner(owner) {
  SocketLayerInit();
  SocketCoreReset(this, true);
  PollingTaskAddClient();
}

SocketCore::~SocketCore() {
  // Not virtual dispatch: the subclass is already gone.
  SocketCore::Close(true);
  PollingTaskRemoveClient();
}

// A listening TCPSocket object must live while it waits for a peer, even when
// the application keeps no reference to it.
void SocketCore::Listen(uint32_t port) {
  if (mOwner && gListenLockedClass && ObjectIsaChecked(mOwner, gListenLockedClass, false)) LockOwner();
  SocketListAdd(this);
  mPort = port;
}

void SocketCore::Poll() {}

bool SocketCore::HasWorkOfItsOwn() { return true; }

void SocketCore::DispatchEvents() { CloseAfterDeliveredError(0); }

void SocketCore::CloseAfterDeliveredError(int32_t referencesHeldHere) {
  if (!(mDeliveredEvents & kSocketEventError)) return;
  // Closing may drop the last reference but one; with another holder left the
  // owner lives on and may use this socket again.
  const bool ownerSharedBeforeClose = mOwner && mOwner->refCount >= 2 + referencesHeldHere;
  Close(false);
  if (ownerSharedBeforeClose) Reset(false);
}

bool SocketCore::HasPendingOutput() { return false; }

bool SocketCore::HasPendingInput() { return false; }

void SocketCore::Purge() {}

void SocketCore::PurgeOutput() {}

int32_t SocketCore::LocalPort() { return -1; }

int32_t SocketCore::Handle() { return 0; }

void SocketCore::Close(bool final) {
  SocketListRemove(this);
  if (final || !mOwnerLocked) return;
  mOwnerLocked = 0;
  RuntimeUnlockObject(mOwner);
}

void SocketCore::Reset(bool full) { SocketCoreReset(this, full); }

void SocketCore::LockOwner() {
  if (mOwnerLocked || !mOwner) return;
  RuntimeLockObject(mOwner);
  mOwnerLocked = 1;
}

void SocketCoreReset(SocketCore* socket, bool full) {
  socket->mBytesSent = 0;
  socket->mPort = 0;
  socket->mPendingConnected = 0;
  socket->mPendingSendComplete = 0;
  socket->mPendingError = 0;
  socket->mPendingAddSocketFill = 0;
  socket->mPendingSendProgress = 0;
  if (full) socket->mPendingDataAvailable = 0;
  socket->mErrorCode = 0;
  socket->mDeliveredEvents = 0;
  socket->mConnected = 0;
  socket->mOwnerLocked = 0;
}

uint32_t SocketCoreTakeEvents(SocketCore* socket) {
  const uint32_t events = socket->mDeliveredEvents;
  socket->mDeliveredEvents = 0;
  return events;
}

bool SocketCoreIsConnected(SocketCore* socket) { return socket->mConnected != 0; }

int32_t SocketCoreLastErrorCode(SocketCore* socket) { return socket->mErrorCode; }

}  // namespace kq
