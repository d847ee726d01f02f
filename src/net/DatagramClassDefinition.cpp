/*
 * Describes the Datagram class to the runtime: a table maps each property to a field offset in
 * DatagramObject through shared getters and setters, and the definition built from it takes the
 * object's size and finalizer.
 */
#include "net/SocketClasses.h"
#include "net/SocketClassTables.h"

namespace kq {

namespace {

const ClassPropertyEntry kProperties[] = {
    KQ_SOCKET_PROPERTY("Address", &kStringType, stringGetter, stringSetter, offsetof(DatagramObject, address)),
    KQ_SOCKET_PROPERTY("Data", &kStringType, stringGetter, stringSetter, offsetof(DatagramObject, data)),
    KQ_SOCKET_PROPERTY("Port", &kIntegerType, intGetter, intSetter, offsetof(DatagramObject, port)),
};

ObjectDefinition* BuildDatagramClass() {
  ObjectDefinition* definition = NewBuiltDefinition("Datagram", nullptr, sizeof(DatagramObject));
  definition->finalizer = FunctionRecordOf(KQ_SOCKET_FUNCTION(RuntimeDatagramFinalizer));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kProperties, CountOf(kProperties)));
  return definition;
}

}  // namespace

// The function-local static builds the definition at the first call; later calls return the same
// pointer.
ObjectDefinition* DatagramClassDefinition() {
  static ObjectDefinition* const definition = BuildDatagramClass();
  return definition;
}

}  // namespace kq
