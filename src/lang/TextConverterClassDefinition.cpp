/*
 * Describes the TextConverter class to the runtime: its methods convert and clear, and the
 * finalizer. The definition is built on the first request and the same one is returned from then
 * on.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "lang/TextConverter.h"

namespace kq {
namespace {

const ClassParameterEntry kConvertParameters[] = {
    {"s", &kStringType, 0, 0, 0, 0, {}},
};

const ClassMethodEntry kTextConverterMethods[] = {
    {"convert", &kStringType, kConvertParameters, 1,
     {CodeAddress(&textConverterConvert), "textConverterConvert", {}}, {}, 0, 0, 0},
    {"clear", nullptr, nullptr, 0, {CodeAddress(&textConverterClear), "textConverterClear", {}}, {}, 0, 0, 0},
};

ObjectDefinition* BuildTextConverterClass() {
  // The instance size is that of the whole TextConverterObject, so getTextConverter has room for
  // the two codes behind the header.
  ObjectDefinition* definition = NewBuiltDefinition("TextConverter", nullptr, sizeof(TextConverterObject));
  definition->finalizer = FunctionRecordOf(CodeAddress(&textConverterDestructor), "textConverterDestructor");
  ClassDefMethodsFromTable(definition, kTextConverterMethods, CountOf(kTextConverterMethods));
  return definition;
}

}  // namespace

ObjectDefinition* TextConverterClassDefinition() {
  static ObjectDefinition* const definition = BuildTextConverterClass();
  return definition;
}

}  // namespace kq
