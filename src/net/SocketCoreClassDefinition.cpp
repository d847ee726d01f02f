/*
 * Builds the SocketCore class on first request from tables of events, properties and methods. The
 * build also registers the two debugger functions by name and installs the socket classes' events.
 * Event hooks are read back from the event table, so asking for one builds the class first.
 */
#include "kernel/loader/RelocEntry.h"
#include "net/SocketClasses.h"
#include "net/SocketClassTables.h"
#include "net/SystemModuleNetwork.h"

namespace kq {

namespace {

// Row order matters: SocketCoreEventHook indexes this table, so moving a row gives its callers
// another event's hook. The hook field starts as nil.
ClassEventEntry gEvents[] = {
    {4, "DataAvailable", "", "", nullptr, 0},
    {4, "Error", "", "", nullptr, 0},
    {4, "SendComplete", "userAborted as Boolean", "", nullptr, 0},
};

// The NetworkInterface property's type is filled in when the class is built.
ClassPropertyEntry gProperties[] = {
    KQ_SOCKET_PROPERTY("Port", &kIntegerType, SocketPortGetter, SocketPortSetter, 0),
    KQ_SOCKET_READ_ONLY("LocalAddress", &kStringType, socketLocalAddressGetter),
    KQ_SOCKET_READ_ONLY("LastErrorCode", &kIntegerType, socketLastErrorCode),
    KQ_SOCKET_READ_ONLY("IsConnected", &kBooleanType, SocketIsConnected),
    KQ_SOCKET_PROPERTY("NetworkInterface", nullptr, objGetter, objSetter, offsetof(SocketCoreObject, networkInterface)),
    KQ_SOCKET_READ_ONLY("Handle", &kIntegerType, SocketGetHandle),
};

const ClassMethodEntry kMethods[] = {
    KQ_SOCKET_METHOD0("Close", nullptr, socketClose),
    KQ_SOCKET_METHOD0("Poll", nullptr, socketPoll),
    KQ_SOCKET_METHOD0("Purge", nullptr, SocketPurge),
    KQ_SOCKET_METHOD0("Connect", nullptr, SocketConnect),
};

// Runs inside the initializer of a function-local static. Nothing called from here may ask for
// SocketCoreClassDefinition again, since entering that initialization recursively is undefined
// behaviour.
ObjectDefinition* BuildSocketCoreClass() {
  ObjectDefinition* definition = NewBuiltDefinition("SocketCore", nullptr, sizeof(SocketCoreObject));
  // Must precede the reading of the property table below, where this type is still nil.
  SetPropertyType(gProperties, "NetworkInterface", NetworkInterfaceClassDefinition());
  ClassDefEventsFromTable(definition, gEvents, CountOf(gEvents));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(gProperties, CountOf(gProperties)));
  ClassDefMethodsFromTable(definition, kMethods, CountOf(kMethods));
  RelocEntryRegister("DebuggerSocketCount", CodeAddress(&DebuggerSocketCount));
  RelocEntryRegister("DebuggerSocketLookup", CodeAddress(&DebuggerSocketLookup));
  SocketClassEventsInstall();
  return definition;
}

}  // namespace

ObjectDefinition* SocketCoreClassDefinition() {
  // C++ runs this initializer once, even when several threads arrive together.
  static ObjectDefinition* const definition = BuildSocketCoreClass();
  return definition;
}

const ObjectHook* SocketCoreEventHook(int32_t row) {
  // Called for its effect, not its result: before the build the row holds no hook.
  SocketCoreClassDefinition();
  return gEvents[row].token;
}

}  // namespace kq
