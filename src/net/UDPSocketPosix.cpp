#include "net/UDPSocketPosix.h"

#include <netinet/in.h>
#include <poll.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

#include "net/BufferStorage.h"
#include "net/IPv4AddressText.h"
#include "net/NetworkInterfaces.h"
#include "net/SocketAddressPosix.h"
#include "net/SocketErrors.h"
#include "net/SocketFunctionTable.h"
#include "net/SocketLayer.h"
#include "net/SocketOwnerEvents.h"

namespace kq {

namespace {

constexpr uint32_t kAddressTextSize = 16;

void ServeReadySocket(void* socket) { static_cast<UDPSocketPosix*>(socket)->Poll(); }

// A received datagram's record with room for size bytes and a NUL; nil when
// memory is short.
UDPDatagram* NewIncomingDatagram(uint32_t size) {
  std::unique_ptr<char[]> address(new (std::nothrow) char[kAddressTextSize]());
  std::unique_ptr<uint8_t[]> data(NewBufferStorage(size + 1));
  if (!address || !data) return nullptr;
  auto* datagram = new (std::nothrow) UDPDatagram{address.get(), 0, data.get(), 0};
  if (datagram) {
    address.release();
    data.release();
  }
  return datagram;
}

}  // namespace

UDPSocketPosix* NewUDPSocketPosix(RuntimeObjectHeader* owner, int32_t) { return new UDPSocketPosix(owner); }

UDPSocketPosix::UDPSocketPosix(RuntimeObjectHeader* owner) : UDPSocket(owner) { UDPSocketPosix::Reset(true); }

UDPSocketPosix::~UDPSocketPosix() { UDPSocketPosix::Close(true); }

// A socket holds one descriptor at a time: binding again first closes the
// one it had (Reset), and a descriptor that fails to bind is closed before
// the error is told, so nothing keeps the port or the descriptor.
void UDPSocketPosix::Bind(uint32_t port) {
  UDPSocketPosix::Reset(true);
  SocketCore::Listen(port);
  if (SocketLayerInit() != 0) {
    RaiseError(kSocketErrorSetup, kSocketErrorSetup);
    return;
  }
  sockaddr_in local;
  if (!IPv4SocketAddress(OwnerInterfaceAddress(mOwner), port, &local)) {
    SetError(EINVAL);
    return;
  }
  const SocketFunctionTable& calls = SocketFunctions();
  const int32_t descriptor = calls.socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (descriptor < 0) {
    RaiseError(kSocketErrorSetup, kSocketErrorSetup);
    return;
  }
  const int allow = 1;
  if (calls.bind(descriptor, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      calls.setsockopt(descriptor, SOL_SOCKET, SO_BROADCAST, &allow, sizeof allow) != 0) {
    const int32_t failure = errno;
    calls.close(descriptor);
    SetError(failure);
    return;
  }
  mDescriptor = descriptor;
  mConnected = 1;
  WatchReadiness();
}

void UDPSocketPosix::Write(UDPDatagram* datagram) {
  if (!IsBound()) {
    RaiseError(kSocketErrorNotBound, kSocketErrorNotBound);
    return;
  }
  mOutgoing.Append(datagram);
  SendOneDatagram();
}

UDPDatagram* UDPSocketPosix::ReadDatagram() {
  UDPDatagram* oldest = UDPSocket::ReadDatagram();
  WatchReadiness();
  return oldest;
}

void UDPSocketPosix::Purge() {
  UDPSocket::Purge();
  WatchReadiness();
}

void UDPSocketPosix::ResumeReading() { WatchReadiness(); }

void UDPSocketPosix::WatchReadiness() {
  DescriptorWatchSet(mWatch, mDescriptor, IsBound() && !IncomingFull(), false, &ServeReadySocket, this);
}

// Readiness from poll() and the size from a peek; a datagram of no bytes is a
// datagram too, read with empty data.
// The owner is held throughout: a handler may drop its last reference, whose
// release would delete this socket in the middle of the poll.
void UDPSocketPosix::Poll() {
  RuntimeObjectHeader* owner = mOwner;
  if (owner) RuntimeLockObject(owner);
  pollfd ready{mDescriptor, POLLIN, 0};
  const bool readable =
      IsBound() && !IncomingFull() && ::poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN);
  const bool received = readable && ReceiveOneDatagram();
  if (IsBound() && mOutgoing.Count() != 0) SendOneDatagram();
  if (received || (mDeliveredEvents & (kSocketEventError | kSocketEventDataAvailable | kSocketEventSendComplete))) {
    DispatchEvents();
  }
  WatchReadiness();
  if (owner) RuntimeUnlockObject(owner);
}

bool UDPSocketPosix::ReceiveOneDatagram() {
  const SocketFunctionTable& calls = SocketFunctions();
  uint8_t probe;
  const ssize_t size = calls.recvfrom(mDescriptor, &probe, sizeof probe, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT,
                                      nullptr, nullptr);
  if (size < 0) {
    if (IsWouldBlockError(errno) || errno == EINTR) return false;
    SetError(errno);
    return false;
  }
  UDPDatagram* datagram = NewIncomingDatagram(static_cast<uint32_t>(size));
  if (!datagram) {
    // A datagram that cannot be held is dropped, as a full network drops
    // one, and the application hears of it.
    calls.recvfrom(mDescriptor, &probe, sizeof probe, MSG_DONTWAIT, nullptr, nullptr);
    SetError(ENOMEM);
    return false;
  }
  sockaddr_in source{};
  socklen_t sourceSize = sizeof source;
  const ssize_t got = calls.recvfrom(mDescriptor, datagram->data, static_cast<size_t>(size), MSG_DONTWAIT,
                                     reinterpret_cast<sockaddr*>(&source), &sourceSize);
  if (got < 0) {
    UDPDatagramFree(datagram);
    if (!IsWouldBlockError(errno)) SetError(errno);
    return false;
  }
  datagram->data[got] = 0;
  datagram->length = static_cast<uint32_t>(got);
  datagram->port = (calls.ntohs)(source.sin_port);
  std::strncpy(datagram->address, calls.inet_ntoa(source.sin_addr), kAddressTextSize - 1);
  if (!QueueIncoming(datagram)) {
    SetError(ENOMEM);
    return false;
  }
  mDeliveredEvents |= kSocketEventDataAvailable;
  return true;
}

// An address that does not resolve is error 103, as for a stream: the
// resolver leaves errno unset. A record without an address text names no
// host either (the class refuses an Address with a NUL inside this way).
void UDPSocketPosix::SendOneDatagram() {
  if (!IsBound() || mOutgoing.Count() == 0) return;
  UDPDatagram* datagram = mOutgoing[0];
  mOutgoing.RemoveAt(0);
  uint32_t host;
  if (!datagram->address || !ResolveIPv4Address(datagram->address, &host)) {
    RaiseError(kSocketErrorConnect, kSocketErrorConnect);
    return;
  }
  sockaddr_in peer;
  if (!IPv4SocketAddress(host, datagram->port, &peer)) {
    SetError(EINVAL);
    return;
  }
  if (SocketFunctions().sendto(mDescriptor, datagram->data, datagram->length, MSG_NOSIGNAL,
                               reinterpret_cast<sockaddr*>(&peer), sizeof peer) < 0) {
    SetError(errno);
    return;
  }
  mDeliveredEvents |= kSocketEventSendComplete;
}

bool UDPSocketPosix::ChangeMembership(TULOstring group, int option) {
  if (!IsBound()) {
    RaiseError(kSocketErrorNotBound, kSocketErrorNotBound);
    return false;
  }
  ip_mreq request{};
  request.imr_multiaddr.s_addr = SocketFunctions().inet_addr(StringCStringConst(&group));
  request.imr_interface.s_addr = OwnerInterfaceAddress(mOwner);
  if (SocketFunctions().setsockopt(mDescriptor, IPPROTO_IP, option, &request, sizeof request) != 0) {
    SetError(errno);
    return false;
  }
  return true;
}

bool UDPSocketPosix::JoinMulticastGroup(TULOstring group) { return ChangeMembership(group, IP_ADD_MEMBERSHIP); }

void UDPSocketPosix::LeaveMulticastGroup(TULOstring group) { ChangeMembership(group, IP_DROP_MEMBERSHIP); }

void UDPSocketPosix::SetMulticastOption(int option, int32_t value) {
  if (SocketFunctions().setsockopt(mDescriptor, IPPROTO_IP, option, &value, sizeof value) != 0 && errno != ENOPROTOOPT) {
    SetError(errno);
  }
}

void UDPSocketPosix::SetRouterHops(int32_t hops) {
  if (LocalPort() == -1) return;
  if (!IsBound()) {
    RaiseError(kSocketErrorNotBound, kSocketErrorNotBound);
    return;
  }
  mRouterHops = hops;
  SocketFunctions().setsockopt(mDescriptor, IPPROTO_IP, IP_TTL, &hops, sizeof hops);
  SetMulticastOption(IP_MULTICAST_TTL, hops);
}

void UDPSocketPosix::SetSendToSelf(bool sendToSelf) {
  if (LocalPort() == -1) return;
  if (!IsBound()) {
    RaiseError(kSocketErrorNotBound, kSocketErrorNotBound);
    return;
  }
  mSendToSelf = sendToSelf ? 1 : 0;
  SetMulticastOption(IP_MULTICAST_LOOP, mSendToSelf);
}

TULOstring UDPSocketPosix::BroadcastAddress() {
  int32_t index = -1;
  if (mOwner) SocketOwners().chosenInterface(mOwner, &index);
  return IPv4AddressToString(GetNetworkInterfaceBroadcastAddress(index));
}

int32_t UDPSocketPosix::LocalPort() { return LocalPortOf(mDescriptor); }

int32_t UDPSocketPosix::Handle() { return mDescriptor; }

void UDPSocketPosix::SetError(int32_t systemError) {
  if (systemError == 0) return;
  RaiseError(UDPSocketErrorFromSystemError(systemError), systemError);
}

void UDPSocketPosix::CloseDescriptor() {
  DescriptorWatchRemove(mWatch);
  if (mDescriptor >= 0) SocketFunctions().close(mDescriptor);
  mDescriptor = -1;
}

void UDPSocketPosix::Close(bool final) {
  CloseDescriptor();
  SocketCore::Close(final);
}

// A reset socket is unbound: the descriptor it still had is closed, not
// dropped, or it would keep its port (and a descriptor) for the process's life.
void UDPSocketPosix::Reset(bool full) {
  CloseDescriptor();
  UDPSocket::Reset(full);
}

}  // namespace kq
