/*
 * Gives compiled code its view of the machine's network interfaces and a few network-wide
 * services. An interface object carries nothing but an index, and each getter looks its value up
 * by that index when called, so no address is cached here. The Network functions keep no state and
 * hand their arguments on to the functions that do the work.
 */
#include <cstring>
#include <string>

#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "net/IPv4AddressText.h"
#include "net/NetworkInterfaces.h"
#include "net/SystemModuleNetwork.h"
#include "net/WakeOnLAN.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/RunSystem";

TULOstring AsciiString(const std::string& text) {
  return StringFromBytes(text.data(), static_cast<uint32_t>(text.size()), kEncodingASCII);
}

// A null object is reported and then comes back as null, so each getter tests the result before
// reading the index and answers nullptr.
const NetworkInterfaceObject* InterfaceOf(RuntimeObjectHeader* object) {
  if (!object) ReportFailure(kSourcePath, 0, "networkInterfaceObject");
  return reinterpret_cast<const NetworkInterfaceObject*>(object);
}

}  // namespace

int32_t SystemGetNetworkInterfaceCount(RuntimeObjectHeader*, int32_t) { return GetNetworkInterfaceCount(); }

RuntimeObjectHeader* GetNetworkInterfaceObject(RuntimeObjectHeader*, int32_t index) {
  // -1 is accepted as well as the real indexes and is stored like them: with 2 interfaces, -1, 0
  // and 1 pass while -2 and 2 raise. The count is asked anew on each call.
  if (index < -1 || index >= GetNetworkInterfaceCount()) {
    RaiseOutOfBoundsException();
    return nullptr;
  }
  RuntimeObjectHeader* ret = ObjectDefinitionNewInstance(NetworkInterfaceClassDefinition());
  if (!ret) {
    ReportFailure(kSourcePath, 0, "ret");
    return nullptr;
  }
  reinterpret_cast<NetworkInterfaceObject*>(ret)->index = index;
  return ret;
}

// GetNetworkInterfaceObject sets the index itself after creating the instance, so nothing is left
// to do here.
void NetworkInterfaceCtor(RuntimeObjectHeader*) {}

TULOstring SystemGetMACAddress(RuntimeObjectHeader* networkInterface, int32_t) {
  const NetworkInterfaceObject* object = InterfaceOf(networkInterface);
  return object ? AsciiString(GetNetworkInterfaceMACAddress(object->index)) : nullptr;
}

TULOstring SystemGetIPAddress(RuntimeObjectHeader* networkInterface, int32_t) {
  const NetworkInterfaceObject* object = InterfaceOf(networkInterface);
  return object ? IPv4AddressToString(GetNetworkInterfaceIPAddress(object->index)) : nullptr;
}

TULOstring SystemGetSubnetMask(RuntimeObjectHeader* networkInterface, int32_t) {
  const NetworkInterfaceObject* object = InterfaceOf(networkInterface);
  return object ? IPv4AddressToString(GetNetworkInterfaceSubnetMask(object->index)) : nullptr;
}

RuntimeObjectHeader* SystemGetNetwork(RuntimeObjectHeader*, int32_t) {
  // Each call makes a new object; Network has no fields beyond the object header, so one instance
  // serves as well as another.
  return ObjectDefinitionNewInstance(NetworkClassDefinition());
}

bool NetworkSafeToConnect(RuntimeObjectHeader*) {
  TULOstring host = StringFromLiteral("www.google.com");
  const bool safe = NetworkSafeToConnectImp(host);
  // The string made from the literal is this function's own reference and has to stay alive until
  // the check has returned.
  StringRelease(host);
  return safe;
}

TULOstring NetworkLookupIPAddress(RuntimeObjectHeader*, TULOstring hostName) {
  return NetworkLookupIPAddressImp(hostName);
}

TULOstring NetworkLookupDNSAddress(RuntimeObjectHeader*, TULOstring address) {
  return NetworkLookupDNSAddressImp(address);
}

void NetworkWakeOnLAN(RuntimeObjectHeader*, TULOstring address, TULOstring hardwareAddress) {
  NetworkWakeOnLANImp(address, hardwareAddress);
}

}  // namespace kq
