// The machine's network interfaces and host-name look-ups. Interfaces are the
// IPv4 ones other than loopback, numbered from 0 in the system's order.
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

// Each answers a new reference; the input itself when the look-up fails.
TULOstring NetworkLookupIPAddressImp(TULOstring hostName);
TULOstring NetworkLookupDNSAddressImp(TULOstring address);

// The connectivity probe: never answered on this platform.
bool NetworkSafeToConnectImp(TULOstring hostName);

}  // namespace kq
