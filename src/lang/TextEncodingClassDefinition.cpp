/*
 * Describes the TextEncoding class to the runtime from constant tables: its properties with their
 * getter addresses, and its methods with their parameters. TextEncodingClassDefinition builds the
 * description on its first call and hands out the same pointer afterwards. The definition is
 * created first, and its properties and methods are attached to it after that.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "lang/TextEncodingClass.h"

namespace kq {
namespace {

const ClassPropertyEntry kTextEncodingProperties[] = {
    {0, "base", &kIntegerType, CodeAddress(&textEncodingBaseGetter), "textEncodingBaseGetter", nullptr, nullptr, 0,
     0},
    {0, "variant", &kIntegerType, CodeAddress(&textEncodingVariantGetter), "textEncodingVariantGetter", nullptr,
     nullptr, 0, 0},
    {0, "format", &kIntegerType, CodeAddress(&textEncodingFormatGetter), "textEncodingFormatGetter", nullptr, nullptr,
     0, 0},
    {0, "internetName", &kStringType, CodeAddress(&textEncodingInternetName), "textEncodingInternetName", nullptr,
     nullptr, 0, 0},
    {0, "code", &kIntegerType, CodeAddress(&intGetter), "intGetter", nullptr, nullptr,
     offsetof(TextEncodingObject, code), 0},
};

const ClassParameterEntry kChrParameters[] = {
    {"codePoint", &kIntegerType, 0, 0, 0, 0, {}},
};

ObjectDefinition* BuildTextEncodingClass() {
  ObjectDefinition* definition = NewBuiltDefinition("TextEncoding", nullptr, sizeof(TextEncodingObject));
  // The entry for "other" has the class itself as its type, so this table can only be filled once
  // the definition exists; kChrParameters needs no such pointer and stays at file level.
  static const ClassParameterEntry equalsParameters[] = {
      {"other", definition, 0, 0, 0, 0, {}},
  };
  static const ClassMethodEntry methods[] = {
      {"Chr", &kStringType, kChrParameters, 1, {CodeAddress(&TextEncodingChr), "TextEncodingChr", {}}, {}, 0, 0, 0},
      {"Equals", &kBooleanType, equalsParameters, 1, {CodeAddress(&TextEncodingEquals), "TextEncodingEquals", {}}, {},
       0, 0, 0},
  };
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(kTextEncodingProperties, CountOf(kTextEncodingProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  return definition;
}

}  // namespace

ObjectDefinition* TextEncodingClassDefinition() {
  // The static initializer runs once, so the tables are attached to a single definition.
  static ObjectDefinition* const definition = BuildTextEncodingClass();
  return definition;
}

}  // namespace kq
