// The datagram socket's platform-free half: the queues of datagrams received
// and to send, and the dispatch of one event per call to the owner.
#pragma once

#include <cstdint>

#include "kernel/containers/SimpleVector.h"
#include "kernel/strings/StringRecord.h"
#include "net/SocketCore.h"

namespace kq {

// One datagram. A received one is made by the socket (address a 16-byte
// buffer, data followed by one 0 byte) and freed by whoever reads it with
// UDPDatagramFree; one to send belongs to the caller of Write.
struct UDPDatagram {
  char* address;
  uint32_t port;
  uint8_t* data;
  uint32_t length;
};

void UDPDatagramFree(UDPDatagram* datagram);

class UDPSocket : public SocketCore {
 public:
  // Receiving pauses while this many datagrams, or this many of their bytes,
  // wait unread: what a sender sends beyond it is dropped by the system's own
  // socket buffer, as for any socket that is not read, instead of growing
  // the process.
  static constexpr uint32_t kIncomingDatagramCap = 16384;
  static constexpr uint32_t kIncomingByteCap = 16u << 20;

  explicit UDPSocket(RuntimeObjectHeader* owner);
  ~UDPSocket() override;

  virtual void Bind(uint32_t port) = 0;
  virtual void Write(UDPDatagram* datagram) = 0;
  // The oldest received datagram, now the caller's; nil when none.
  virtual UDPDatagram* ReadDatagram();
  virtual bool JoinMulticastGroup(TULOstring group) = 0;
  virtual void LeaveMulticastGroup(TULOstring group) = 0;
  virtual void SetSendToSelf(bool sendToSelf) = 0;
  virtual void SetRouterHops(int32_t hops) = 0;
  // A new reference to the dotted broadcast address.
  virtual TULOstring BroadcastAddress() = 0;
  virtual int32_t PacketsAvailable();
  virtual int32_t PacketsLeftToSend();

  void DispatchEvents() override;
  bool HasPendingOutput() override;
  void Purge() override;
  void PurgeOutput() override;
  void Reset(bool full) override;

  int32_t mRouterHops = 0;
  uint8_t mSendToSelf = 1;
  SimpleVector<UDPDatagram*> mIncoming;
  SimpleVector<UDPDatagram*> mOutgoing;
  // The payload bytes of the incoming datagrams.
  uint32_t mIncomingBytes = 0;

 protected:
  // This socket's cap, or the process's bound on received bytes, is reached.
  bool IncomingFull() const;
  // False, with the datagram freed, when the queue cannot grow.
  bool QueueIncoming(UDPDatagram* datagram);

  // Stores the code (a socket error code) and delivers it at once; the owner
  // is shown ownerCode, the system's number, until the event copies the code.
  void RaiseError(int32_t code, int32_t ownerCode);

 private:
  // Brings this socket's share of the process's received bytes up to date.
  void RecountIncoming();

  uint32_t mCountedIncoming = 0;
};

}  // namespace kq
