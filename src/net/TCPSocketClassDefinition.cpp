/*
 * Builds the runtime's description of the TCPSocket class from static tables of events, properties
 * and methods, layered on the socket core class. The first request for the definition builds it,
 * and later requests return the same pointer. Event hooks are read from the event table by row,
 * after making sure that the definition exists.
 */
#include "lang/StandardStreams.h"
#include "lang/TextEncodingClass.h"
#include "net/SocketClasses.h"
#include "net/SocketClassTables.h"

namespace kq {

namespace {

// Callers of TCPSocketEventHook pick a row by position: 0 is Connected, 1 is SendProgress.
// Reordering the rows would hand them the wrong event's token.
ClassEventEntry gEvents[] = {
    {4, "Connected", "", "", nullptr, 0},
    {4, "SendProgress", "bytesSent as Integer, bytesLeft as Integer", "Boolean", nullptr, 0},
};

// Address alone has a setter and a field in TCPSocketObject, located by offsetof; the other three
// are read through getters only.
const ClassPropertyEntry kProperties[] = {
    KQ_SOCKET_PROPERTY("Address", &kStringType, stringGetter, stringSetter, offsetof(TCPSocketObject, address)),
    KQ_SOCKET_READ_ONLY("RemoteAddress", &kStringType, socketRemoteAddressGetter),
    KQ_SOCKET_READ_ONLY("BytesAvailable", &kIntegerType, SocketBytesAvailable),
    KQ_SOCKET_READ_ONLY("BytesLeftToSend", &kIntegerType, TCPSocketBytesLeftToSend),
};

const ClassParameterEntry kWriteParameters[] = {KQ_SOCKET_PARAMETER("Text", &kStringType)};

ObjectDefinition* BuildTCPSocketClass() {
  ObjectDefinition* definition =
      NewBuiltDefinition("TCPSocket", SocketCoreClassDefinition(), sizeof(TCPSocketObject));
  // Fetched before the parameter tables, because their static initializers capture this pointer
  // the first time through.
  ObjectDefinition* encodingClass = TextEncodingClassDefinition();
  static const ClassParameterEntry encodingArgument[] = {KQ_SOCKET_OPTIONAL("encoding", encodingClass)};
  static const ClassParameterEntry readArguments[] = {KQ_SOCKET_PARAMETER("byteCount", &kIntegerType),
                                                      KQ_SOCKET_OPTIONAL("encoding", encodingClass)};
  static const ClassMethodEntry methods[] = {
      KQ_SOCKET_METHOD0("Listen", nullptr, SocketListen),
      KQ_SOCKET_METHOD("Read", &kStringType, readArguments, socketRead),
      KQ_SOCKET_METHOD("ReadAll", &kStringType, encodingArgument, SocketReadAll),
      KQ_SOCKET_METHOD("Write", nullptr, kWriteParameters, SocketWrite),
      KQ_SOCKET_METHOD0("Disconnect", nullptr, SocketDisconnect),
      KQ_SOCKET_METHOD("Lookahead", &kStringType, encodingArgument, socketLookahead),
      KQ_SOCKET_METHOD0("EOF", &kBooleanType, TCPSocketEof),
      KQ_SOCKET_METHOD0("ReadError", &kBooleanType, socketLastErrorCode),
      KQ_SOCKET_METHOD0("Flush", nullptr, TCPSocketFlush),
      KQ_SOCKET_METHOD0("WriteError", &kBooleanType, socketLastErrorCode),
  };
  definition->initializer = FunctionRecordOf(KQ_SOCKET_FUNCTION(RuntimeSocketConstructor));
  definition->finalizer = FunctionRecordOf(KQ_SOCKET_FUNCTION(RuntimeSocketDestructor));
  ClassDefEventsFromTable(definition, gEvents, CountOf(gEvents));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kProperties, CountOf(kProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  ObjectDefinitionAddInterface(definition, ReadableClassDefinition());
  ObjectDefinitionAddInterface(definition, WriteableClassDefinition());
  // A listening TCPSocket keeps itself alive while it waits for its peer.
  SocketCoreLockOwnersOfClass(definition);
  return definition;
}

}  // namespace

ObjectDefinition* TCPSocketClassDefinition() {
  // Nothing that the build calls may ask for this definition again: re-entering a local static's
  // initialization is undefined behaviour.
  static ObjectDefinition* const definition = BuildTCPSocketClass();
  return definition;
}

// The row is not checked, so it must be 0 or 1. The definition is requested first so that the
// class is built before its token is read.
const ObjectHook* TCPSocketEventHook(int32_t row) {
  TCPSocketClassDefinition();
  return gEvents[row].token;
}

}  // namespace kq
