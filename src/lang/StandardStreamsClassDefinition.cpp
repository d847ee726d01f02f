/*
 * Builds the definitions of two interfaces and the two stream classes that implement them from
 * static method tables. Each getter builds on its first call and returns the same definition
 * afterwards, and a stream's getter obtains its interface first. The types of the encoding
 * parameter and of the input stream's conversion start out null and are filled in by the getters
 * before they build, so the tables holding them are not const.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "lang/StandardStreams.h"
#include "lang/TextEncodingClass.h"

namespace kq {
namespace {

const ClassParameterEntry kTextParameters[] = {
    {"text", &kStringType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kMessageParameters[] = {
    {"msg", &kStringType, 0, 0, 0, 0, {}},
};

// The encoding's type, the TextEncoding class, is filled in when a definition that reads is built.
ClassParameterEntry gReadParameters[] = {
    {"Count", &kIntegerType, 0, 0, 0, 0, {}},
    {"encoding", nullptr, 0, 1, 0, 0, {}},
};

// Index 1 is the encoding entry, so the order of gReadParameters matters. The Read methods of
// Readable and StandardInputStream share that table, so both getters call this.
void SetReadEncodingType() { gReadParameters[1].type = TextEncodingClassDefinition(); }

// An interface's methods have no functions: the implementing classes supply them.
const ClassMethodEntry kReadableMethods[] = {
    {"Read", &kStringType, gReadParameters, 2, {}, {}, 0, 0, 0},
    {"EOF", &kBooleanType, nullptr, 0, {}, {}, 0, 0, 0},
    {"ReadError", &kBooleanType, nullptr, 0, {}, {}, 0, 0, 0},
};

const ClassMethodEntry kWriteableMethods[] = {
    {"Write", nullptr, kTextParameters, 1, {}, {}, 0, 0, 0},
    {"Flush", nullptr, nullptr, 0, {}, {}, 0, 0, 0},
    {"WriteError", &kBooleanType, nullptr, 0, {}, {}, 0, 0, 0},
};

// Operator_Convert gives a TCPSocket, a class the run-time does not have yet.
const ClassMethodEntry kOutputMethods[] = {
    {"WriteLine", nullptr, kMessageParameters, 1,
     {CodeAddress(&RuntimeStdOutputStreamWriteLine), "RuntimeStdOutputStreamWriteLine", {}}, {}, 0, 0, 0},
    {"Write", nullptr, kMessageParameters, 1,
     {CodeAddress(&RuntimeStdOutputStreamWrite), "RuntimeStdOutputStreamWrite", {}}, {}, 0, 0, 0},
    {"Flush", nullptr, nullptr, 0, {CodeAddress(&RuntimeStdOutFlush), "RuntimeStdOutFlush", {}}, {}, 0, 0, 0},
    {"WriteError", &kBooleanType, nullptr, 0, {CodeAddress(&RuntimeStdOutputError), "RuntimeStdOutputError", {}}, {},
     0, 0, 0},
    {"Operator_Convert", nullptr, nullptr, 0,
     {CodeAddress(&RuntimeStdOutputAsSocket), "RuntimeStdOutputAsSocket", {}}, {}, 0, 0, 0},
};

// Operator_Convert answers a TCPSocket, whose class is filled in when the
// stream is built.
ObjectDefinition* (*gSocketClass)() = nullptr;

// Operator_Convert must stay last: its return type is filled in through the index
// CountOf(gInputMethods) - 1, and a method added after it would receive the socket type instead.
ClassMethodEntry gInputMethods[] = {
    {"ReadLine", &kStringType, nullptr, 0, {CodeAddress(&RuntimeStdInputReadLine), "RuntimeStdInputReadLine", {}},
     {}, 0, 0, 0},
    {"Read", &kStringType, gReadParameters, 2, {CodeAddress(&RuntimeStdInputRead), "RuntimeStdInputRead", {}}, {}, 0,
     0, 0},
    {"EOF", &kBooleanType, nullptr, 0, {CodeAddress(&RuntimeStdInputEof), "RuntimeStdInputEof", {}}, {}, 0, 0, 0},
    {"ReadError", &kBooleanType, nullptr, 0, {CodeAddress(&RuntimeStdInputError), "RuntimeStdInputError", {}}, {}, 0,
     0, 0},
    {"Operator_Convert", nullptr, nullptr, 0, {CodeAddress(&RuntimeStdInputAsSocket), "RuntimeStdInputAsSocket", {}},
     {}, 0, 0, 0},
};

// The size is that of the bare object header, as an interface brings no fields of its own.
ObjectDefinition* BuildInterface(const char* name, const ClassMethodEntry* methods, int32_t count) {
  ObjectDefinition* definition = NewBuiltDefinition(name, nullptr, kObjectHeaderSize);
  definition->isInterface = 1;
  ClassDefMethodsFromTable(definition, methods, count);
  return definition;
}

// The size must cover the whole struct the stream's functions cast to. For the output stream that
// is 28 bytes, with its two flags at offsets 24 and 25, behind the header.
ObjectDefinition* BuildStream(const char* name, uint32_t size, ObjectDefinition* implemented,
                              const ClassMethodEntry* methods, int32_t count) {
  ObjectDefinition* definition = NewBuiltDefinition(name, nullptr, size);
  ObjectDefinitionAddInterface(definition, implemented);
  ClassDefMethodsFromTable(definition, methods, count);
  return definition;
}

}  // namespace

ObjectDefinition* ReadableClassDefinition() {
  // Has to precede the static's initializer, which passes the table with this type to the builder.
  SetReadEncodingType();
  static ObjectDefinition* const definition =
      BuildInterface("Readable", kReadableMethods, CountOf(kReadableMethods));
  return definition;
}

ObjectDefinition* WriteableClassDefinition() {
  static ObjectDefinition* const definition =
      BuildInterface("Writeable", kWriteableMethods, CountOf(kWriteableMethods));
  return definition;
}

ObjectDefinition* StandardOutputStreamClassDefinition() {
  // WriteableClassDefinition runs as an argument here, so the interface is complete before the
  // class that implements it is begun.
  static ObjectDefinition* const definition =
      BuildStream("StandardOutputStream", sizeof(StandardOutputStreamObject), WriteableClassDefinition(),
                  kOutputMethods, CountOf(kOutputMethods));
  return definition;
}

// Stores only the function. It is called when the input stream's definition is asked for, so the
// socket class need not be built at this point.
void StandardInputSetSocketClass(ObjectDefinition* (*socketClass)()) { gSocketClass = socketClass; }

ObjectDefinition* StandardInputStreamClassDefinition() {
  SetReadEncodingType();
  // When no function was named, the conversion's return type stays null, as in the table.
  if (gSocketClass) gInputMethods[CountOf(gInputMethods) - 1].returnType = gSocketClass();
  // The input stream needs no more than the header, because what has been read is kept per process
  // and not in the object.
  static ObjectDefinition* const definition = BuildStream(
      "StandardInputStream", kObjectHeaderSize, ReadableClassDefinition(), gInputMethods, CountOf(gInputMethods));
  return definition;
}

}  // namespace kq
