/*
 * Builds the ServerSocket runtime class from tables that tie its event, property and method names
 * to the functions behind them. The class is built once, on the first request, and every later
 * request gets the same definition. Code that fires the class's events finds them by their row in
 * the event table, and code that only wants to know whether the class exists can ask without
 * causing it to be built.
 */
#include "net/SocketClasses.h"
#include "net/SocketClassTables.h"
#include "net/SystemModuleNetwork.h"

namespace kq {

namespace {

// The position of a row is the number ServerSocketEventHook takes: 0 for AddSocket and 1 for
// Error. Reordering the rows without changing the callers would fire the wrong event.
ClassEventEntry gEvents[] = {
    {4, "AddSocket", "", "TCPSocket", nullptr, 0},
    {4, "Error", "ErrorCode as Integer", "", nullptr, 0},
};

// The NetworkInterface property's type is filled in when the class is built.
ClassPropertyEntry gProperties[] = {
    KQ_SOCKET_PROPERTY("Port", &kIntegerType, ServerSocketPortGetter, ServerSocketPortSetter, 0),
    KQ_SOCKET_PROPERTY("MinimumSocketsAvailable", &kIntegerType, intGetter, ServerSocketSetMinSockets,
                       offsetof(ServerSocketObject, minimumSocketsAvailable)),
    KQ_SOCKET_PROPERTY("MaximumSocketsConnected", &kIntegerType, intGetter, ServerSocketSetMaxSockets,
                       offsetof(ServerSocketObject, maximumSocketsConnected)),
    KQ_SOCKET_READ_ONLY("LocalAddress", &kStringType, socketLocalAddressGetter),
    KQ_SOCKET_READ_ONLY("IsListening", &kBooleanType, serverSocketIsListening),
    KQ_SOCKET_PROPERTY("NetworkInterface", nullptr, objGetter, objSetter,
                       offsetof(ServerSocketObject, networkInterface)),
    KQ_SOCKET_READ_ONLY("Handle", &kIntegerType, ServerSocketGetHandle),
};

// Null until the build has reached its end, so a half-built definition is not handed out through
// it.
ObjectDefinition* gBuilt = nullptr;

ObjectDefinition* BuildServerSocketClass() {
  ObjectDefinition* definition = NewBuiltDefinition("ServerSocket", nullptr, sizeof(ServerSocketObject));
  // Must come before the property table is passed on below, because the row starts with no type.
  SetPropertyType(gProperties, "NetworkInterface", NetworkInterfaceClassDefinition());
  static const ClassMethodEntry methods[] = {
      KQ_SOCKET_METHOD0("Listen", nullptr, ServerSocketListen),
      KQ_SOCKET_METHOD0("StopListening", nullptr, ServerSocketClose),
      KQ_SOCKET_METHOD0("ActiveConnections", nullptr, ServerSocketGetActiveSockets),
  };
  definition->initializer = FunctionRecordOf(KQ_SOCKET_FUNCTION(RuntimeServerSocketConstructor));
  definition->finalizer = FunctionRecordOf(KQ_SOCKET_FUNCTION(RuntimeServerSocketDestructor));
  ClassDefEventsFromTable(definition, gEvents, CountOf(gEvents));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(gProperties, CountOf(gProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  // The socket classes' events must be in place before the first object.
  SocketCoreClassDefinition();
  gBuilt = definition;
  return definition;
}

}  // namespace

ObjectDefinition* ServerSocketClassDefinition() {
  // The static local runs the build on the first call only; other threads that arrive meanwhile
  // wait for it.
  static ObjectDefinition* const definition = BuildServerSocketClass();
  return definition;
}

// Null tells the caller that nobody has asked for the class yet.
const ObjectDefinition* ServerSocketClassIfBuilt() { return gBuilt; }

const ObjectHook* ServerSocketEventHook(int32_t row) {
  // Building the class first makes sure the event table has been registered before a token is read
  // from it. The row is not checked, so it must be 0 or 1.
  ServerSocketClassDefinition();
  return gEvents[row].token;
}

}  // namespace kq
