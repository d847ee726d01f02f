// The datagram socket over a descriptor bound to a local port, with
// broadcast allowed and the multicast settings of the IPv4 layer.
#pragma once

#include <cstdint>

#include "kernel/application/DescriptorWatch.h"
#include "net/UDPSocket.h"

namespace kq {

class UDPSocketPosix : public UDPSocket {
 public:
  explicit UDPSocketPosix(RuntimeObjectHeader* owner);
  ~UDPSocketPosix() override;

  void Bind(uint32_t port) override;
  void Write(UDPDatagram* datagram) override;
  bool JoinMulticastGroup(TULOstring group) override;
  void LeaveMulticastGroup(TULOstring group) override;
  void SetSendToSelf(bool sendToSelf) override;
  void SetRouterHops(int32_t hops) override;
  TULOstring BroadcastAddress() override;

  UDPDatagram* ReadDatagram() override;
  void Purge() override;
  void Poll() override;
  int32_t LocalPort() override;
  int32_t Handle() override;
  void Close(bool final) override;
  void Reset(bool full) override;

  // Maps the system's error number and delivers it.
  void SetError(int32_t systemError);
  // Watches for datagrams again where receiving paused for the process's bound.
  void ResumeReading();

  int32_t mDescriptor = -1;

 private:
  bool IsBound() const { return mDescriptor >= 0 && mConnected; }
  // The descriptor, bound or not, is closed and no longer watched.
  void CloseDescriptor();
  // The descriptor is watched while its datagrams are wanted: bound and room
  // left in the incoming queue. Nothing else waits on it.
  void WatchReadiness();
  // False when nothing was waiting.
  bool ReceiveOneDatagram();
  void SendOneDatagram();
  bool ChangeMembership(TULOstring group, int option);
  // Sets one multicast option of the bound socket; a system without it is
  // no error.
  void SetMulticastOption(int option, int32_t value);

  DescriptorWatch mWatch{};
};

// owner nil: a socket that nobody hears, as Wake-on-LAN uses.
UDPSocketPosix* NewUDPSocketPosix(RuntimeObjectHeader* owner, int32_t tag);

}  // namespace kq
