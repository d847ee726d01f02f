/*
 * Describes the NetworkInterface and Network classes to the runtime, tying the member names that
 * applications use to the functions that carry them out. Static tables list the members, and a
 * build function for each class turns its table into a definition. The public getters build a
 * definition on first use and return that same one from then on.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "net/SystemModuleNetwork.h"

namespace kq {
namespace {

// Each function appears twice, as an address and as its name in text, and the two have to be
// changed together.
const ClassPropertyEntry kNetworkInterfaceProperties[] = {
    {0, "MACAddress", &kStringType, CodeAddress(&SystemGetMACAddress), "SystemGetMACAddress", nullptr, nullptr, 0,
     0},
    {0, "IPAddress", &kStringType, CodeAddress(&SystemGetIPAddress), "SystemGetIPAddress", nullptr, nullptr, 0, 0},
    {0, "SubnetMask", &kStringType, CodeAddress(&SystemGetSubnetMask), "SystemGetSubnetMask", nullptr, nullptr, 0,
     0},
};

const ClassParameterEntry kDNSAddressParameter[] = {
    {"DNSAddress", &kStringType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kIPAddressParameter[] = {
    {"IPAddress", &kStringType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kWakeOnLANParameters[] = {
    {"Address", &kStringType, 0, 0, 0, 0, {}},
    {"MACAddress", &kStringType, 0, 0, 0, 0, {}},
};

// The number after each parameter table is its length, written by hand: adding a row to
// kWakeOnLANParameters means changing the 2 as well. WakeOnLAN has a null result type because its
// function returns nothing.
const ClassMethodEntry kNetworkMethods[] = {
    {"IsConnected", &kBooleanType, nullptr, 0, {CodeAddress(&NetworkSafeToConnect), "NetworkSafeToConnect", {}}, {},
     0, 0, 0},
    {"LookupIPAddress", &kStringType, kDNSAddressParameter, 1,
     {CodeAddress(&NetworkLookupIPAddress), "NetworkLookupIPAddress", {}}, {}, 0, 0, 0},
    {"LookupDNSAddress", &kStringType, kIPAddressParameter, 1,
     {CodeAddress(&NetworkLookupDNSAddress), "NetworkLookupDNSAddress", {}}, {}, 0, 0, 0},
    {"WakeOnLAN", nullptr, kWakeOnLANParameters, 2, {CodeAddress(&NetworkWakeOnLAN), "NetworkWakeOnLAN", {}}, {}, 0,
     0, 0},
};

ObjectDefinition* BuildNetworkInterfaceClass() {
  // The instance size must cover the index behind the header, 28 bytes in all; with the header's
  // size alone, storing the index would write past the object.
  ObjectDefinition* definition =
      NewBuiltDefinition("NetworkInterface", nullptr, sizeof(NetworkInterfaceObject));
  definition->initializer = FunctionRecordOf(CodeAddress(&NetworkInterfaceCtor), "NetworkInterfaceCtor");
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kNetworkInterfaceProperties,
                                                                   CountOf(kNetworkInterfaceProperties)));
  return definition;
}

ObjectDefinition* BuildNetworkClass() {
  ObjectDefinition* definition = NewBuiltDefinition("Network", nullptr, kObjectHeaderSize);
  ClassDefMethodsFromTable(definition, kNetworkMethods, CountOf(kNetworkMethods));
  return definition;
}

}  // namespace

ObjectDefinition* NetworkInterfaceClassDefinition() {
  // A function-local static is initialized once, on the first call, so every caller gets the same
  // pointer and instances share one definition.
  static ObjectDefinition* const definition = BuildNetworkInterfaceClass();
  return definition;
}

ObjectDefinition* NetworkClassDefinition() {
  static ObjectDefinition* const definition = BuildNetworkClass();
  return definition;
}

}  // namespace kq
