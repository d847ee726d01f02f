/*
 * Describes TextOutputStream to the run-time: constant tables tie names to the exported stream
 * functions, and the build function adds the instance size, the initializer, the finalizer and the
 * writeable interface. The definition is made on first request and then shared.
 */
#include "files/FileStreamClassTables.h"
#include "files/TextOutputStream.h"
#include "kernel/objects/FieldAccessors.h"
#include "lang/StandardStreams.h"

namespace kq {
namespace {

// Delimiter goes through general string accessors, which need the field's offset; LastErrorCode
// has a getter of its own and no setter, so it is read-only.
const ClassPropertyEntry kProperties[] = {
    {0, "Delimiter", &kStringType, KQ_STREAM_ACCESSOR(stringGetter), KQ_STREAM_ACCESSOR(stringSetter),
     offsetof(TextOutputStreamObject, delimiter), 0},
    {0, "LastErrorCode", &kIntegerType, KQ_STREAM_ACCESSOR(TextOutputStreamLastErrorGetter), nullptr, nullptr, 0, 0},
};

// Shared by Write and WriteLine: for a nil Line the first writes nothing and the second just a
// line end.
const ClassParameterEntry kLineArgument[] = {KQ_STREAM_OPTIONAL("Line", &kStringType)};
const ClassParameterEntry kHandleType[] = {KQ_STREAM_PARAMETER("type", &kIntegerType)};
const ClassParameterEntry kHandleArguments[] = {KQ_STREAM_PARAMETER("handle", &kIntegerType),
                                                KQ_STREAM_PARAMETER("type", &kIntegerType)};

// WriteError calls the same getter as LastErrorCode, declared Boolean here.
const ClassMethodEntry kMethods[] = {
    KQ_STREAM_METHOD("WriteLine", nullptr, kLineArgument, TextOutputStreamWriteLine),
    KQ_STREAM_METHOD("Write", nullptr, kLineArgument, TextOutputStreamWrite),
    KQ_STREAM_METHOD0("Close", nullptr, TextOutputStreamClose),
    KQ_STREAM_METHOD0("Flush", nullptr, TextOutputStreamFlush),
    KQ_STREAM_METHOD0("WriteError", &kBooleanType, TextOutputStreamLastErrorGetter),
    KQ_STREAM_METHOD("Constructor", nullptr, kHandleArguments, TextOutputStreamHandleCtor),
    KQ_STREAM_METHOD("Handle", &kIntegerType, kHandleType, TextOutputStreamHandleGetter),
};

ObjectDefinition* BuildTextOutputStreamClass() {
  ObjectDefinition* definition = NewBuiltDefinition("TextOutputStream", nullptr, sizeof(TextOutputStreamObject));
  definition->initializer = FunctionRecordOf(KQ_STREAM_ACCESSOR(TextOutputStreamInitializer));
  definition->finalizer = FunctionRecordOf(KQ_STREAM_ACCESSOR(TextOutputStreamDestructor));
  ObjectDefinitionAddInterface(definition, WriteableClassDefinition());
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kProperties, CountOf(kProperties)));
  ClassDefMethodsFromTable(definition, kMethods, CountOf(kMethods));
  return definition;
}

}  // namespace

ObjectDefinition* TextOutputStreamClassDefinition() {
  // Built once, even when threads race; the build must not ask for this class again while it runs.
  static ObjectDefinition* const definition = BuildTextOutputStreamClass();
  return definition;
}

}  // namespace kq
