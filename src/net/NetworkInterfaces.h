// The machine's network interfaces and host-name look-ups. Interfaces are the
// IPv4 ones whose address is not 127.0.0.1, numbered from 0 in the system's
// order; index -1 is interface 0.
#pragma once

#include <cstdint>
#include <string>

#include "kernel/strings/StringRecord.h"

namespace kq {

int32_t GetNetworkInterfaceCount();
// "" for an index with no interface or an interface with no hardware address.
std::string GetNetworkInterfaceMACAddress(int32_t index);
// In network byte order; 0 when the interface has none.
uint32_t GetNetworkInterfaceIPAddress(int32_t index);
uint32_t GetNetworkInterfaceSubnetMask(int32_t index);
uint32_t GetNetworkInterfaceBroadcastAddress(int32_t index);

// Each answers a new reference. An address text, IPv4 when the host has one,
// else IPv6; empty when the name does not resolve.
TULOstring NetworkLookupIPAddressImp(TULOstring hostName);
// The host name of a dotted address (the address itself when it has none), or
// the canonical name of a host name (empty when it does not resolve).
TULOstring NetworkLookupDNSAddressImp(TULOstring address);

// The connectivity probe: never answered on this platform.
bool NetworkSafeToConnectImp(TULOstring hostName);

}  // namespace kq
