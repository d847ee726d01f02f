/*
 * Describes the IPCSocket class to the run-time through tables of events, properties and methods,
 * whose entries point at the functions that do the work. The definition is built on the first
 * request and shared from then on. Events are reached by row: asking for a hook first makes sure
 * the class is built, then reads the token from the event table.
 */
#include "lang/StandardStreams.h"
#include "lang/TextEncodingClass.h"
#include "net/IPCSocketClass.h"
#include "net/SocketClassTables.h"

namespace kq {

namespace {

// Not const like the other tables: it is handed over writable when the class is built, and
// IPCSocketEventHook reads the tokens out of it afterwards. The order of the rows is the numbering
// its callers use, so a new event belongs at the end.
ClassEventEntry gEvents[] = {
    {4, "Connected", "", "", nullptr, 0},
    {4, "DataAvailable", "", "", nullptr, 0},
    {4, "Error", "", "", nullptr, 0},
};

// Path is stored in the instance and reached by its offset; the other properties are read-only and
// go through getter functions.
const ClassPropertyEntry kProperties[] = {
    KQ_SOCKET_PROPERTY("Path", &kStringType, stringGetter, stringSetter, offsetof(IPCSocketObject, path)),
    KQ_SOCKET_READ_ONLY("LastErrorCode", &kIntegerType, IPCSocketLastErrorGetter),
    KQ_SOCKET_READ_ONLY("IsConnected", &kBooleanType, IPCSocketIsConnected),
    KQ_SOCKET_READ_ONLY("Handle", &kIntegerType, IPCSocketGetHandle),
    KQ_SOCKET_READ_ONLY("BytesAvailable", &kIntegerType, IPCSocketBytesAvailable),
    KQ_SOCKET_READ_ONLY("BytesLeftToSend", &kIntegerType, IPCSocketBytesLeftToSend),
};

const ClassParameterEntry kWriteParameters[] = {KQ_SOCKET_PARAMETER("Text", &kStringType)};

ObjectDefinition* BuildIPCSocketClass() {
  ObjectDefinition* definition = NewBuiltDefinition("IPCSocket", nullptr, sizeof(IPCSocketObject));
  ObjectDefinition* encodingClass = TextEncodingClassDefinition();
  // These tables sit inside the function because they need encodingClass, which only a call
  // provides; as statics they stay valid after the function returns.
  static const ClassParameterEntry encodingArgument[] = {KQ_SOCKET_OPTIONAL("encoding", encodingClass)};
  static const ClassParameterEntry readArguments[] = {KQ_SOCKET_PARAMETER("byteCount", &kIntegerType),
                                                      KQ_SOCKET_OPTIONAL("encoding", encodingClass)};
  static const ClassMethodEntry methods[] = {
      KQ_SOCKET_METHOD0("Close", nullptr, IPCSocketClose),
      KQ_SOCKET_METHOD0("Poll", nullptr, IPCSocketPoll),
      KQ_SOCKET_METHOD0("Connect", nullptr, IPCSocketConnect),
      KQ_SOCKET_METHOD0("Listen", nullptr, IPCSocketListen),
      KQ_SOCKET_METHOD("Read", &kStringType, readArguments, IPCSocketRead),
      KQ_SOCKET_METHOD("ReadAll", &kStringType, encodingArgument, IPCSocketReadAll),
      KQ_SOCKET_METHOD("Write", nullptr, kWriteParameters, IPCSocketWrite),
      KQ_SOCKET_METHOD("Lookahead", &kStringType, encodingArgument, IPCSocketLookahead),
      KQ_SOCKET_METHOD0("EOF", &kBooleanType, IPCSocketEOF),
      KQ_SOCKET_METHOD0("ReadError", &kBooleanType, IPCSocketHadError),
      KQ_SOCKET_METHOD0("Flush", nullptr, IPCSocketFlush),
      KQ_SOCKET_METHOD0("WriteError", &kBooleanType, IPCSocketHadError),
  };
  definition->initializer = FunctionRecordOf(KQ_SOCKET_FUNCTION(IPCSocketInitializer));
  definition->finalizer = FunctionRecordOf(KQ_SOCKET_FUNCTION(IPCSocketFinalizer));
  ClassDefEventsFromTable(definition, gEvents, CountOf(gEvents));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kProperties, CountOf(kProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  ObjectDefinitionAddInterface(definition, ReadableClassDefinition());
  ObjectDefinitionAddInterface(definition, WriteableClassDefinition());
  return definition;
}

}  // namespace

ObjectDefinition* IPCSocketClassDefinition() {
  // The static local runs the build once, on the first call, and each later call returns the same
  // pointer.
  static ObjectDefinition* const definition = BuildIPCSocketClass();
  return definition;
}

const ObjectHook* IPCSocketEventHook(int32_t row) {
  // Called for its effect alone: the class has to be built before a token is read.
  IPCSocketClassDefinition();
  return gEvents[row].token;
}

}  // namespace kq
