/*
 * Describes the Serial class to the runtime through tables of events, properties and methods that
 * tie names to native functions. BuildSerialClass completes the entries that depend on other
 * classes, then hands the tables to the class builder and adds the initializer, finalizer and
 * interfaces. SerialClassDefinition runs that build once and keeps the result. The event table is
 * also read later, when SerialEventHook looks up the hook for an event about to be fired.
 */
#include "kernel/loader/RelocEntry.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/strings/TypeText.h"
#include "lang/StandardStreams.h"
#include "net/Serial.h"
#include "net/SerialEvents.h"
#include "net/SerialPorts.h"

namespace kq {
namespace {

// Expands to two initializers, the code address and the function's name, so a row without a setter
// has to fill both places with nullptr.
#define KQ_SERIAL_FUNCTION(function) CodeAddress(&function), #function
#define KQ_SERIAL_FIELD(name, type, getter, setter, field) \
  {0, name, type, KQ_SERIAL_FUNCTION(getter), KQ_SERIAL_FUNCTION(setter), offsetof(SerialObject, field), 0}
// The slot that holds a field offset in KQ_SERIAL_FIELD holds a line code here, which
// LineStateGetter and LineStateSetter take as their code argument.
#define KQ_SERIAL_LINE(name, code) \
  {0, name, &kBooleanType, KQ_SERIAL_FUNCTION(LineStateGetter), KQ_SERIAL_FUNCTION(LineStateSetter), code, 0}
#define KQ_SERIAL_LINE_READ_ONLY(name, code) \
  {0, name, &kBooleanType, KQ_SERIAL_FUNCTION(LineStateGetter), nullptr, nullptr, code, 0}
#define KQ_SERIAL_READ_ONLY(name, getter) \
  {0, name, &kIntegerType, KQ_SERIAL_FUNCTION(getter), nullptr, nullptr, 0, 0}
#define KQ_SERIAL_METHOD(name, type, parameters, function) \
  { name, type, parameters, CountOf(parameters), {KQ_SERIAL_FUNCTION(function), {}}, {}, 0, 0, 0 }
// Methods without parameters need their own form, because CountOf works on a real array and cannot
// take nullptr.
#define KQ_SERIAL_METHOD0(name, type, function) \
  { name, type, nullptr, 0, {KQ_SERIAL_FUNCTION(function), {}}, {}, 0, 0, 0 }

// SerialEventHook uses a SerialEvent as the index into this table, so the rows must keep the order
// of that enum. The table is not const because the token of a row is filled in when the class is
// built.
ClassEventEntry gSerialEvents[] = {
    {0, "DataAvailable", "", "", nullptr, 0},
    {0, "Error", "", "", nullptr, 0},
    {0, "LineStateChanged", "changedLines() as Integer", "", nullptr, 0},
};

// Not const, as BuildSerialClass sets the type of the SerialPort row. The line codes are single
// bits, 1 shifted left by the line's index in kModemBitOfLine: ClearToSend is 1 << 2, or 4, and
// DataSetReady is 1 << 5, or 32.
ClassPropertyEntry gSerialProperties[] = {
    KQ_SERIAL_FIELD("Baud", &kIntegerType, intGetter, intSetter, baud),
    KQ_SERIAL_FIELD("Bits", &kIntegerType, shortGetter, shortSetter, bits),
    KQ_SERIAL_FIELD("Stop", &kIntegerType, shortGetter, shortSetter, stop),
    KQ_SERIAL_FIELD("Parity", &kIntegerType, shortGetter, shortSetter, parity),
    KQ_SERIAL_FIELD("Port", &kIntegerType, shortGetter, shortSetter, port),
    KQ_SERIAL_FIELD("XON", &kBooleanType, boolGetter, boolSetter, xon),
    KQ_SERIAL_FIELD("DTR", &kBooleanType, boolGetter, boolSetter, dtr),
    KQ_SERIAL_FIELD("CTS", &kBooleanType, boolGetter, boolSetter, cts),
    KQ_SERIAL_LINE("DataTerminalReady", 1),
    KQ_SERIAL_LINE("RequestToSend", 2),
    KQ_SERIAL_LINE_READ_ONLY("ClearToSend", 4),
    KQ_SERIAL_LINE_READ_ONLY("DataSetReady", 32),
    KQ_SERIAL_LINE_READ_ONLY("DataCarrierDetect", 8),
    KQ_SERIAL_LINE_READ_ONLY("RingIndicator", 16),
    KQ_SERIAL_FIELD("SerialPort", nullptr, objGetter, objSetter, serialPort),
    KQ_SERIAL_READ_ONLY("Win32DriverHandle", GetWin32DriverHandle),
    KQ_SERIAL_READ_ONLY("PosixDescriptor", GetPosixDescriptor),
    KQ_SERIAL_FIELD("LastErrorCode", &kIntegerType, intGetter, intSetter, lastErrorCode),
    KQ_SERIAL_READ_ONLY("BytesAvailable", SerialBytesAvailable),
    KQ_SERIAL_READ_ONLY("BytesLeftToSend", SerialBytesLeftToSend),
};

const ClassParameterEntry kWriteParameters[] = {{"str", &kStringType, 0, 0, 0, 0, {}}};
const ArrayTypeRecord kIntegerArrayType{kTypeArray, &kIntegerType, 1};
const ClassParameterEntry kLinesParameters[] = {{"lines", &kIntegerType, 0, 0, 0, 1, {}}};
// Both forms of LineChangeNotification lead to SerialWatchLines, which takes one Array pointer, so
// their different parameter rows must both deliver the lines as an array.
const ClassParameterEntry kLinesArrayParameters[] = {{"linesToWatch", &kIntegerArrayType, 0, 0, 0, 0, {}}};

ObjectDefinition* BuildSerialClass() {
  ObjectDefinition* definition = NewBuiltDefinition("Serial", nullptr, kSerialInstanceSize);
  ObjectDefinition* encodingClass = TextEncodingClassDefinition();
  // Has to run before ClassDefPropertiesFromTable reads the table, or the row would go in with a
  // null type.
  SetPropertyType(gSerialProperties, "SerialPort", SerialPortClassDefinition());
  // These tables need encodingClass, so they are made here rather than at file level. They are
  // static so that pointers to them stay valid after this function returns.
  static const ClassParameterEntry encodingParameters[] = {{"encoding", encodingClass, 0, 1, 0, 0, {}}};
  static const ClassParameterEntry readParameters[] = {{"byteCount", &kIntegerType, 0, 0, 0, 0, {}},
                                                       {"encoding", encodingClass, 0, 1, 0, 0, {}}};
  static const ClassMethodEntry methods[] = {
      KQ_SERIAL_METHOD0("Open", &kBooleanType, serialOpen),
      KQ_SERIAL_METHOD0("Close", nullptr, serialClose),
      KQ_SERIAL_METHOD("Write", nullptr, kWriteParameters, serialWrite),
      KQ_SERIAL_METHOD("Read", &kStringType, readParameters, serialRead),
      KQ_SERIAL_METHOD("ReadAll", &kStringType, encodingParameters, serialReadAll),
      KQ_SERIAL_METHOD0("XmitWait", nullptr, serialXmitWait),
      KQ_SERIAL_METHOD0("Flush", nullptr, serialFlush),
      KQ_SERIAL_METHOD0("Poll", nullptr, serialTick),
      KQ_SERIAL_METHOD0("Reset", nullptr, serialReset),
      KQ_SERIAL_METHOD0("LeaveDTROnClose", nullptr, serialLeaveDTROnClose),
      KQ_SERIAL_METHOD("LookAhead", &kStringType, encodingParameters, serialLookahead),
      KQ_SERIAL_METHOD0("SetBreak", nullptr, serialSetBreak),
      KQ_SERIAL_METHOD0("ClearBreak", nullptr, serialClearBreak),
      KQ_SERIAL_METHOD0("EOF", &kBooleanType, SerialEof),
      KQ_SERIAL_METHOD0("ReadError", &kBooleanType, SerialError),
      KQ_SERIAL_METHOD0("WriteError", &kBooleanType, SerialError),
      KQ_SERIAL_METHOD("LineChangeNotification", nullptr, kLinesParameters, SerialWatchLines),
      KQ_SERIAL_METHOD("LineChangeNotification", nullptr, kLinesArrayParameters, SerialWatchLines),
  };
  // A method added or removed must change this number too; the two overloads of
  // LineChangeNotification count as two rows.
  static_assert(CountOf(methods) == 18, "Serial methods");
  definition->initializer = FunctionRecordOf(KQ_SERIAL_FUNCTION(RuntimeSerialInitializer));
  definition->finalizer = FunctionRecordOf(KQ_SERIAL_FUNCTION(RuntimeSerialFinalizer));
  ObjectDefinitionAddInterface(definition, ReadableClassDefinition());
  ObjectDefinitionAddInterface(definition, WriteableClassDefinition());
  ClassDefEventsFromTable(definition, gSerialEvents, CountOf(gSerialEvents));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(gSerialProperties, CountOf(gSerialProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  RelocEntryRegister("DebuggerSerialCount", CodeAddress(&DebuggerSerialCount));
  RelocEntryRegister("DebuggerSerialLookup", CodeAddress(&DebuggerSerialLookup));
  return definition;
}

}  // namespace

ObjectDefinition* SerialClassDefinition() {
  // The first call builds the class and later calls return the same definition. BuildSerialClass
  // must not call back into this function, as the static is still being initialized then.
  static ObjectDefinition* const definition = BuildSerialClass();
  return definition;
}

const ObjectHook* SerialEventHook(SerialEvent event) {
  // Building the class fills in the tokens, so this call makes sure that has happened before the
  // table is read.
  SerialClassDefinition();
  return gSerialEvents[event].token;
}

}  // namespace kq
