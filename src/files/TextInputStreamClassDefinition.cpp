/*
 * Describes TextInputStream to the run-time: tables tie property and method names to the exported
 * stream functions, and the build function joins them with the instance size, the initializer, the
 * finalizer and the readable interface. The definition is built on the first request and shared by
 * later ones.
 */
#include "files/FileStreamClassTables.h"
#include "files/TextInputStream.h"
#include "kernel/objects/FieldAccessors.h"
#include "lang/StandardStreams.h"

namespace kq {
namespace {

// The Encoding property's type, the TextEncoding class, is filled in when the class is built.
ClassPropertyEntry gProperties[] = {
    {0, "Encoding", nullptr, KQ_STREAM_ACCESSOR(objGetter), KQ_STREAM_ACCESSOR(objSetter),
     offsetof(TextInputStreamObject, encoding), 0},
    {0, "PositionB", &kUInt64Type, KQ_STREAM_ACCESSOR(TextInputStreamGetPosition),
     KQ_STREAM_ACCESSOR(TextInputStreamSetPosition), 0, 0},
    {0, "LastErrorCode", &kIntegerType, KQ_STREAM_ACCESSOR(TextInputStreamLastErrorGetter), nullptr, nullptr, 0, 0},
};

const ClassParameterEntry kHandleType[] = {KQ_STREAM_PARAMETER("type", &kIntegerType)};
const ClassParameterEntry kHandleArguments[] = {KQ_STREAM_PARAMETER("handle", &kIntegerType),
                                                KQ_STREAM_PARAMETER("type", &kIntegerType)};

// Runs once, from the static in TextInputStreamClassDefinition, and writes to gProperties on the
// way.
ObjectDefinition* BuildTextInputStreamClass() {
  ObjectDefinition* definition = NewBuiltDefinition("TextInputStream", nullptr, sizeof(TextInputStreamObject));
  ObjectDefinition* encodingClass = TextEncodingClassDefinition();
  // This must come before the properties are made from the table below, or Encoding would go in
  // with a null type.
  SetPropertyType(gProperties, "Encoding", encodingClass);
  // These tables need encodingClass, which is known only at run time, so they cannot stand beside
  // kHandleType. A read given a null encoding uses the stream's own.
  static const ClassParameterEntry encodingArgument[] = {KQ_STREAM_OPTIONAL("encoding", encodingClass)};
  static const ClassParameterEntry readArguments[] = {KQ_STREAM_PARAMETER("Count", &kIntegerType),
                                                      KQ_STREAM_OPTIONAL("encoding", encodingClass)};
  // ReadError and the LastErrorCode property call the same getter, one declared Boolean and the
  // other Integer.
  static const ClassMethodEntry methods[] = {
      KQ_STREAM_METHOD("Read", &kStringType, readArguments, TextInputStreamRead),
      KQ_STREAM_METHOD("ReadLine", &kStringType, encodingArgument, TextInputStreamReadLine),
      KQ_STREAM_METHOD("ReadAll", &kStringType, encodingArgument, TextInputStreamReadAll),
      KQ_STREAM_METHOD0("Close", nullptr, TextInputStreamClose),
      KQ_STREAM_METHOD0("EOF", &kBooleanType, TextInputStreamEOF),
      KQ_STREAM_METHOD0("ReadError", &kBooleanType, TextInputStreamLastErrorGetter),
      KQ_STREAM_METHOD("Constructor", nullptr, kHandleArguments, TextInputStreamHandleCtor),
      KQ_STREAM_METHOD("Handle", &kIntegerType, kHandleType, TextInputStreamHandleGetter),
  };
  definition->initializer = FunctionRecordOf(KQ_STREAM_ACCESSOR(TextInputStreamInitializer));
  definition->finalizer = FunctionRecordOf(KQ_STREAM_ACCESSOR(TextInputStreamDestructor));
  ObjectDefinitionAddInterface(definition, ReadableClassDefinition());
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(gProperties, CountOf(gProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  return definition;
}

}  // namespace

ObjectDefinition* TextInputStreamClassDefinition() {
  // C++ runs this initialization once even when threads race for it. The build must not ask for
  // this same class, as re-entering the initialization is undefined.
  static ObjectDefinition* const definition = BuildTextInputStreamClass();
  return definition;
}

}  // namespace kq
