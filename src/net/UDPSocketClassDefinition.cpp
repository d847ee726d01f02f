/*
 * Builds the class definition of UDPSocket, on top of the socket core's class, from tables that
 * tie property and method names to the accessor functions. The first request builds it and later
 * ones get the same pointer. The datagram and text encoding classes are obtained first, because
 * the method tables point to them.
 */
#include "lang/TextEncodingClass.h"
#include "net/SocketClasses.h"
#include "net/SocketClassTables.h"

namespace kq {

namespace {

// The writable properties name a field of UDPSocketObject by offset, and their setters also pass
// the new value to the live socket. The read-only ones ask the socket each time, so they have no
// field.
const ClassPropertyEntry kProperties[] = {
    KQ_SOCKET_PROPERTY("RouterHops", &kIntegerType, intGetter, UDPSocketRouterHops, offsetof(UDPSocketObject, routerHops)),
    KQ_SOCKET_PROPERTY("SendToSelf", &kBooleanType, boolGetter, UDPSocketSetLoopback,
                       offsetof(UDPSocketObject, sendToSelf)),
    KQ_SOCKET_READ_ONLY("PacketsAvailable", &kIntegerType, PacketsAvailableGetter),
    KQ_SOCKET_READ_ONLY("BroadcastAddress", &kStringType, UDPSocketGetBroadcast),
    KQ_SOCKET_READ_ONLY("PacketsLeftToSend", &kIntegerType, UDPSocketPacketsLeftToSend),
};

const ClassParameterEntry kGroupParameter[] = {KQ_SOCKET_PARAMETER("Group", &kStringType)};
const ClassParameterEntry kWriteParameters[] = {KQ_SOCKET_PARAMETER("Address", &kStringType),
                                                KQ_SOCKET_PARAMETER("Data", &kStringType)};

ObjectDefinition* BuildUDPSocketClass() {
  ObjectDefinition* definition = NewBuiltDefinition("UDPSocket", SocketCoreClassDefinition(), kUDPSocketInstanceSize);
  ObjectDefinition* datagramClass = DatagramClassDefinition();
  ObjectDefinition* encodingClass = TextEncodingClassDefinition();
  // These tables hold class pointers known only at run time, so they are filled here on the first
  // call and not at namespace scope.
  static const ClassParameterEntry datagramParameter[] = {KQ_SOCKET_PARAMETER("data", datagramClass)};
  static const ClassParameterEntry encodingArgument[] = {KQ_SOCKET_OPTIONAL("encoding", encodingClass)};
  // Write appears twice, told apart by its parameters; the address and data form makes a datagram
  // and ends in the other's function.
  static const ClassMethodEntry methods[] = {
      KQ_SOCKET_METHOD("JoinMulticastGroup", &kBooleanType, kGroupParameter, SocketJoinMulticastGroup),
      KQ_SOCKET_METHOD("LeaveMulticastGroup", nullptr, kGroupParameter, SocketLeaveMulticastGroup),
      KQ_SOCKET_METHOD("Write", nullptr, kWriteParameters, UDPSocketWrite),
      KQ_SOCKET_METHOD("Write", nullptr, datagramParameter, UDPSocketWriteDatagram),
      KQ_SOCKET_METHOD("Read", datagramClass, encodingArgument, UDPReadDatagram),
  };
  // The initializer creates the socket that the finalizer deletes, so the two must stay a pair.
  definition->initializer = FunctionRecordOf(KQ_SOCKET_FUNCTION(RuntimeUDPSocketConstructor));
  definition->finalizer = FunctionRecordOf(KQ_SOCKET_FUNCTION(RuntimeUDPSocketDestructor));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kProperties, CountOf(kProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  return definition;
}

}  // namespace

ObjectDefinition* UDPSocketClassDefinition() {
  // The language runs this initialization once, even with several threads asking. Nothing called
  // during the build may ask for this definition again, since re-entering a static's
  // initialization is undefined.
  static ObjectDefinition* const definition = BuildUDPSocketClass();
  return definition;
}

}  // namespace kq
