// The System module's network members and the classes they hand out:
// NetworkInterface and Network. Members take the System object first and
// ignore it, as compiled code calls them as methods of that object.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

ObjectDefinition* NetworkInterfaceClassDefinition();
ObjectDefinition* NetworkClassDefinition();

struct NetworkInterfaceObject {
  RuntimeObjectHeader header;
  int32_t index;
};
static_assert(sizeof(NetworkInterfaceObject) == 28 && offsetof(NetworkInterfaceObject, index) == 24,
              "NetworkInterface instance");

// Exported. Object and string results carry one reference for the caller.
int32_t SystemGetNetworkInterfaceCount(RuntimeObjectHeader* system, int32_t parameter);
RuntimeObjectHeader* GetNetworkInterfaceObject(RuntimeObjectHeader* system, int32_t index);
void NetworkInterfaceCtor(RuntimeObjectHeader* networkInterface);
TULOstring SystemGetMACAddress(RuntimeObjectHeader* networkInterface, int32_t parameter);
TULOstring SystemGetIPAddress(RuntimeObjectHeader* networkInterface, int32_t parameter);
TULOstring SystemGetSubnetMask(RuntimeObjectHeader* networkInterface, int32_t parameter);

RuntimeObjectHeader* SystemGetNetwork(RuntimeObjectHeader* system, int32_t parameter);
bool NetworkSafeToConnect(RuntimeObjectHeader* network);
TULOstring NetworkLookupIPAddress(RuntimeObjectHeader* network, TULOstring hostName);
TULOstring NetworkLookupDNSAddress(RuntimeObjectHeader* network, TULOstring address);
void NetworkWakeOnLAN(RuntimeObjectHeader* network, TULOstring address, TULOstring hardwareAddress);

}  // namespace kq
