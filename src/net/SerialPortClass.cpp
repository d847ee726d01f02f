/*
 * Defines the SerialPort class and makes its objects, either from a port number or from a path
 * given by the caller. An object is a plain record of three names and two speeds, exposed through
 * getters without setters. Nothing here opens a device; serialOpen later takes the path from
 * inputDriverName.
 */
#include "net/SerialPortClass.h"

#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"

namespace kq {
namespace {

// Both speeds are fixed values given to the new objects, not read from the device.
constexpr int32_t kRatedSpeed = 115200;
constexpr int32_t kMaximumSpeed = 230400;

#define KQ_SERIAL_PORT_FIELD(name, type, getter, field) \
  {0, name, type, CodeAddress(&getter), #getter, nullptr, nullptr, offsetof(SerialPortObject, field), 0}

const ClassPropertyEntry kProperties[] = {
    KQ_SERIAL_PORT_FIELD("Name", &kStringType, stringGetter, name),
    KQ_SERIAL_PORT_FIELD("InputDriverName", &kStringType, stringGetter, inputDriverName),
    KQ_SERIAL_PORT_FIELD("OutputDriverName", &kStringType, stringGetter, outputDriverName),
    KQ_SERIAL_PORT_FIELD("RatedSpeed", &kIntegerType, intGetter, ratedSpeed),
    KQ_SERIAL_PORT_FIELD("MaximumSpeed", &kIntegerType, intGetter, maximumSpeed),
};

#undef KQ_SERIAL_PORT_FIELD

ObjectDefinition* BuildSerialPortClass() {
  // The fields sit at their offsets in SerialPortObject, so the instance must have the size of
  // that whole struct.
  ObjectDefinition* definition = NewBuiltDefinition("SerialPort", nullptr, sizeof(SerialPortObject));
  definition->finalizer = FunctionRecordOf(CodeAddress(&SerialPortDestructor), "SerialPortDestructor");
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kProperties, CountOf(kProperties)));
  return definition;
}

RuntimeObjectHeader* NewSerialPort(TULOstring path) {
  RuntimeObjectHeader* object = ObjectDefinitionNewInstance(SerialPortClassDefinition());
  if (!object) return nullptr;
  auto* port = reinterpret_cast<SerialPortObject*>(object);
  // The three fields share one string but hold a reference each, which SerialPortDestructor gives
  // back one by one.
  port->name = StringShare(path);
  port->inputDriverName = StringShare(path);
  port->outputDriverName = StringShare(path);
  port->ratedSpeed = kRatedSpeed;
  port->maximumSpeed = kMaximumSpeed;
  return object;
}

}  // namespace

ObjectDefinition* SerialPortClassDefinition() {
  static ObjectDefinition* const definition = BuildSerialPortClass();
  return definition;
}

void SerialPortDestructor(RuntimeObjectHeader* object) {
  auto* port = reinterpret_cast<SerialPortObject*>(object);
  for (TULOstring* name : {&port->name, &port->inputDriverName, &port->outputDriverName}) {
    StringRelease(*name);
    *name = nullptr;
  }
}

RuntimeObjectHeader* getSerialPort(RuntimeObjectHeader*, int32_t index) {
  // The count is taken afresh on each call by probing devices, so an index that was valid before
  // can be refused later. With 2 ports, indexes 0 and 1 pass and 2 raises the exception.
  if (index < 0 || index >= getSerialPortCount()) {
    RaiseOutOfBoundsException();
    return nullptr;
  }
  const std::string path = SerialDevicePath(index);
  TULOstring text = StringFromBytes(path.data(), static_cast<uint32_t>(path.size()), kEncodingASCII);
  RuntimeObjectHeader* port = NewSerialPort(text);
  // Gives up the local reference; the port keeps its own.
  StringRelease(text);
  return port;
}

RuntimeObjectHeader* getSerialPortByPath(RuntimeObjectHeader*, TULOstring path) {
  // The path is not checked, so a missing device shows up at Open.
  return path ? NewSerialPort(path) : nullptr;
}

}  // namespace kq
