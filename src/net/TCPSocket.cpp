#include "net/TCPSocket.h"

#include "net/ServerSocketPool.h"
#include "net/SocketLayer.h"
#include "net/SocketOwnerEvents.h"

namespace kq {

namespace {

// Set while a pool is being filled: an AddSocket handler that polls must not
// start a second fill.
bool gFillInProgress = false;

}  // namespace

TCPSocket::TCPSocket(RuntimeObjectHeader* owner, TCPSocketDelegate* delegate) : SocketCore(owner), mDelegate(delegate) {
  TCPSocket::Reset(true);
}

TCPSocket::LifeGuard::LifeGuard(TCPSocket* socket) : mSocket(socket), mOuter(socket->mGuards) {
  socket->mGuards = this;
}

TCPSocket::LifeGuard::~LifeGuard() {
  if (!mDestroyed) mSocket->mGuards = mOuter;
}

TCPSocket::~TCPSocket() {
  for (LifeGuard* guard = mGuards; guard; guard = guard->mOuter) guard->mDestroyed = true;
  StringRelease(mAddress);
  ServerSocketPoolDelete(mPool);
}

// A socket that still waits gives its place back, and its reference with its
// owner lock, so the waiting list never holds a socket the application used
// elsewhere or let go of.
void TCPSocket::LeavePool(TCPSocket* socket) {
  if (!mPool) return;
  for (uint32_t i = mPool->waiting.Count(); i > 0; --i) {
    if (mPool->waiting[i - 1] == socket->Owner()) {
      mPool->waiting.RemoveAt(i - 1);
      return;
    }
  }
  ++mPool->connectionsLeft;
  mPendingAddSocketFill = 1;
  for (uint32_t i = mPool->active.Count(); i > 0; --i) {
    if (mPool->active[i - 1] == socket->Owner()) mPool->active.RemoveAt(i - 1);
  }
}

// The pool fills once the socket listens (StartPoolFill): a listener whose
// bind or listen failed has no connection to hand over, and its Error comes
// alone.
void TCPSocket::Listen(uint32_t port) {
  SocketCore::Listen(port);
  if (!mPool) return;
  mPool->minimum = SocketOwners().minimumSocketsAvailable(mPool->control);
}

void TCPSocket::StartPoolFill() {
  if (!mPool) return;
  mServerListening = 1;
  mPendingAddSocketFill = 1;
}

void TCPSocket::BeginConnect(TULOstring address, uint32_t port) {
  LockOwner();
  SocketListAdd(this);
  mPort = port;
  StringAssign(&mAddress, &address);
}

bool TCPSocket::OwnerMayHear() const { return mOwner && !SocketEventsSuspended(); }

void TCPSocket::DeliverConnected() {
  if (!mPendingConnected || (!mDelegate && !OwnerMayHear())) return;
  mPendingConnected = 0;
  mConnected = 1;
  mDeliveredEvents |= kSocketEventConnected;
  if (mDelegate) {
    mDelegate->Connected(this);
  } else {
    SocketOwners().connected(mOwner);
  }
}

void TCPSocket::DeliverDataAvailable() {
  if (!mPendingDataAvailable || (!mDelegate && !OwnerMayHear())) return;
  mPendingDataAvailable = 0;
  mDeliveredEvents |= kSocketEventDataAvailable;
  if (mDelegate) {
    mDelegate->DataAvailable(this);
  } else {
    SocketOwners().dataAvailable(mOwner);
  }
}

void TCPSocket::DeliverSendComplete() {
  if (!mPendingSendComplete || (!mDelegate && !OwnerMayHear())) return;
  mPendingSendComplete = 0;
  mDeliveredEvents |= kSocketEventSendComplete;
  const bool userAborted = mUserAborted;
  mUserAborted = false;
  if (mDelegate) {
    mDelegate->SendComplete(this, userAborted);
  } else {
    SocketOwners().sendComplete(mOwner, userAborted);
  }
}

// One fill per dispatch: a fill that stays below the minimum (an AddSocket
// that answers nil) is tried again by a later dispatch instead of at once,
// which would never end.
bool TCPSocket::DeliverAddSocketFill() {
  if (!mPendingAddSocketFill) return true;
  if (gFillInProgress) return false;
  if (SocketEventsSuspended()) return true;
  gFillInProgress = true;
  mDeliveredEvents |= kSocketEventAddSocketFill;
  if (!mPool || ServerSocketPoolFill(mPool)) mPendingAddSocketFill = 0;
  gFillInProgress = false;
  return true;
}

void TCPSocket::DeliverSendProgress() {
  const bool progressed = mPendingSendProgress && (mDelegate || OwnerMayHear());
  if (progressed) {
    mPendingSendProgress = 0;
    mDeliveredEvents |= kSocketEventSendProgress;
    if (mDelegate) {
      mDelegate->SendProgress(this, mBytesSent, BytesLeftToSend());
    } else {
      mUserAborted = SocketOwners().sendProgress(mOwner, mBytesSent, BytesLeftToSend());
    }
  }
  if (!mDelegate && SocketEventsSuspended()) return;
  const uint32_t left = BytesLeftToSend();
  mBytesSent = 0;
  if (left != 0 && !mUserAborted) return;
  if (mUserAborted) PurgeOutput();
  // Only after output went: a dispatch that sent nothing (say, for received
  // data) has no send to complete.
  if (progressed) {
    mPendingSendComplete = 1;
    mDeliveredEvents |= kSocketEventSendComplete;
  }
}

void TCPSocket::DeliverError() {
  if (!mPendingError) return;
  if (mDelegate) {
    mDeliveredEvents |= kSocketEventError;
    mPendingError = 0;
    mConnected = 0;
    mDelegate->Error(this, mErrorCode);
    return;
  }
  if (SocketEventsSuspended()) return;
  mDeliveredEvents |= kSocketEventError;
  mPendingError = 0;
  mConnected = 0;
  if (mPool) {
    SocketOwners().serverError(mPool->control, mErrorCode);
  } else if (mOwner) {
    SocketOwners().error(mOwner, mErrorCode);
  }
}

void TCPSocket::DispatchEvents() {
  // A handler may drop the application's last reference to the owner.
  RuntimeObjectHeader* owner = mOwner;
  if (owner) RuntimeLockObject(owner);
  LifeGuard guard(this);
  // Before the dispatch lets go of the owner, whose going may take this
  // socket with it.
  if (DeliverInOrder(guard)) CloseAfterDeliveredError(owner ? 1 : 0);
  if (owner) RuntimeUnlockObject(owner);
}

bool TCPSocket::DeliverInOrder(const LifeGuard& guard) {
  DeliverConnected();
  if (guard.Destroyed()) return false;
  DeliverDataAvailable();
  if (guard.Destroyed()) return false;
  DeliverSendComplete();
  if (guard.Destroyed() || !DeliverAddSocketFill()) return false;
  DeliverSendProgress();
  if (guard.Destroyed()) return false;
  DeliverError();
  return !guard.Destroyed();
}

void TCPSocket::ForgetListener(const SimpleVector<RuntimeObjectHeader*>& sockets) {
  for (uint32_t i = 0; i < sockets.Count(); ++i) {
    TCPSocket* socket = SocketOwners().socketOf(sockets[i]);
    if (socket && socket->mListener == this) socket->mListener = nullptr;
  }
}

// The pool leaves the socket before its waiting sockets are given back: each
// may be destroyed there, and code run by that may close this socket again.
void TCPSocket::Close(bool final) {
  if (mPool) {
    ForgetListener(mPool->active);
    ForgetListener(mPool->waiting);
    if (!final) {
      ServerSocketPool* pool = mPool;
      mPool = nullptr;
      while (pool->waiting.Count() > 0) {
        RuntimeObjectHeader* waiting = pool->waiting.Last();
        pool->waiting.RemoveLast();
        if (TCPSocket* socket = SocketOwners().socketOf(waiting)) socket->Close(false);
      }
      ServerSocketPoolDelete(pool);
    }
  } else if (mListener) {
    mListener->LeavePool(this);
    mListener = nullptr;
  }
  SocketCore::Close(final);
}

void TCPSocket::Reset(bool full) {
  SocketCore::Reset(full);
  StringRelease(mAddress);
  mAddress = nullptr;
  mBytesSent = 0;
  mUserAborted = false;
  // Close has given the waiting sockets back; what is left is an empty pool.
  ServerSocketPoolDelete(mPool);
  mPool = nullptr;
  mListener = nullptr;
  mServerListening = 0;
  if (mOwner && SocketOwners().isServerSocket(mOwner)) mPool = ServerSocketPoolNew(mOwner);
}

void TCPSocket::RaiseError(int32_t code) {
  mErrorCode = code;
  mPendingError = 1;
  if (mOwner) SocketOwners().storeLastErrorCode(mOwner, code);
  DispatchEvents();
}

}  // namespace kq
