#include "net/UDPSocket.h"

#include "net/SocketMemoryBounds.h"

#include "net/SocketLayer.h"
#include "net/SocketOwnerEvents.h"

namespace kq {

void UDPDatagramFree(UDPDatagram* datagram) {
  if (!datagram) return;
  delete[] datagram->address;
  delete[] datagram->data;
  delete datagram;
}

UDPSocket::UDPSocket(RuntimeObjectHeader* owner) : SocketCore(owner) {
  SocketLayerInit();
  UDPSocket::Reset(true);
}

UDPSocket::~UDPSocket() {
  UDPSocket::Purge();
  UDPSocket::PurgeOutput();
}

UDPDatagram* UDPSocket::ReadDatagram() {
  if (mIncoming.Count() == 0) return nullptr;
  UDPDatagram* oldest = mIncoming[0];
  mIncoming.RemoveAt(0);
  mIncomingBytes -= oldest->length;
  RecountIncoming();
  return oldest;
}

bool UDPSocket::IncomingFull() const {
  return mIncoming.Count() >= kIncomingDatagramCap || mIncomingBytes >= kIncomingByteCap ||
         ReceivedBytesRoom(mIncomingBytes) == 0;
}

bool UDPSocket::QueueIncoming(UDPDatagram* datagram) {
  if (!mIncoming.Append(datagram)) {
    UDPDatagramFree(datagram);
    return false;
  }
  mIncomingBytes += datagram->length;
  RecountIncoming();
  return true;
}

void UDPSocket::RecountIncoming() { ReceivedBytesRecount(&mCountedIncoming, mIncomingBytes); }

int32_t UDPSocket::PacketsAvailable() { return static_cast<int32_t>(mIncoming.Count()); }

int32_t UDPSocket::PacketsLeftToSend() { return static_cast<int32_t>(mOutgoing.Count()); }

bool UDPSocket::HasPendingOutput() { return mOutgoing.Count() != 0; }

void UDPSocket::Purge() {
  for (uint32_t i = 0; i < mIncoming.Count(); ++i) UDPDatagramFree(mIncoming[i]);
  mIncoming.Clear();
  mIncomingBytes = 0;
  RecountIncoming();
}

// Records to send belong to their writers.
void UDPSocket::PurgeOutput() { mOutgoing.Clear(); }

void UDPSocket::Reset(bool full) {
  SocketCore::Reset(full);
  mRouterHops = 0;
  mSendToSelf = 1;
  if (full) Purge();
  PurgeOutput();
}

// One event per call, data first: a burst of datagrams is not held up by a
// send that completed meanwhile. An error concerns one datagram or one
// setting, so the socket stays bound and goes on receiving; a held-back error
// waits for its turn like the other events rather than closing the socket.
void UDPSocket::DispatchEvents() {
  RuntimeObjectHeader* owner = mOwner;
  if (owner) RuntimeLockObject(owner);
  const bool heldBack = mOwner && SocketEventsSuspended();
  if (!heldBack) {
    if (mDeliveredEvents & kSocketEventDataAvailable) {
      mDeliveredEvents &= ~kSocketEventDataAvailable;
      if (mOwner) SocketOwners().dataAvailable(mOwner);
    } else if (mDeliveredEvents & kSocketEventError) {
      mDeliveredEvents &= ~kSocketEventError;
      if (mOwner) SocketOwners().error(mOwner, mErrorCode);
    } else if (mDeliveredEvents & kSocketEventSendComplete) {
      mDeliveredEvents &= ~kSocketEventSendComplete;
      if (mOwner) SocketOwners().sendComplete(mOwner, false);
    }
  }
  if (owner) RuntimeUnlockObject(owner);
}

void UDPSocket::RaiseError(int32_t code, int32_t ownerCode) {
  mErrorCode = code;
  if (mOwner) SocketOwners().storeLastErrorCode(mOwner, ownerCode);
  mDeliveredEvents |= kSocketEventError;
  DispatchEvents();
}

}  // namespace kq
