/*
 * Describes the Dictionary class to the object system: tables pair each member with a function's
 * address and export name, and one definition is built from them on first request. The variant
 * type is obtained by a call, so the parameter tables that need it are writable and filled during
 * the build. DictionaryClassDefinition keeps the finished definition, and
 * RuntimeLookupDictionaryClass converts that same one to a run-time class.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/IntrinsicTypeRecords.h"
#include "kernel/objects/RuntimeClass.h"
#include "lang/Dictionary.h"
#include "lang/Variant.h"

namespace kq {
namespace {

// Each row gives the getter's address and name, then the setter's; Count has a null pair where
// BinCount names a setter.
const ClassPropertyEntry kDictionaryProperties[] = {
    {0, "Count", &kIntegerType, CodeAddress(&dictionaryCount), "dictionaryCount", nullptr, nullptr, 0, 0},
    {0, "BinCount", &kIntegerType, CodeAddress(&dictionaryGetBins), "dictionaryGetBins",
     CodeAddress(&dictionarySetBins), "dictionarySetBins", 0, 0},
};

// Keys, values and defaults are variants, typed when the definition is built.
ClassParameterEntry gKeyParameter[] = {{"key", nullptr, 0, 0, 0, 0, {}}};
ClassParameterEntry gLookupParameters[] = {{"key", nullptr, 0, 0, 0, 0, {}}, {"default", nullptr, 0, 0, 0, 0, {}}};
const ClassParameterEntry kIndexParameter[] = {{"index", &kIntegerType, 0, 0, 0, 0, {}}};

// Fills the first function only; a member that also needs a second one, as Value does, sets it on
// the returned entry.
ClassMethodEntry Method(const char* name, const void* result, const ClassParameterEntry* parameters,
                        uint32_t parameterCount, void* function, const char* exportName) {
  return {name, result, parameters, parameterCount, {function, exportName, {}}, {}, 0, 0, 0};
}

ObjectDefinition* BuildDictionaryClass() {
  ObjectDefinition* variant = VariantClassDefinition();
  // Taken by reference so that the table itself is changed. Both loops must run before
  // ClassDefMethodsFromTable is given rows that point at these tables.
  for (ClassParameterEntry& parameter : gKeyParameter) parameter.type = variant;
  for (ClassParameterEntry& parameter : gLookupParameters) parameter.type = variant;
  ClassMethodEntry value =
      Method("Value", variant, gKeyParameter, 1, CodeAddress(&dictionaryValueGetter), "dictionaryValueGetter");
  // Value is read and written with a key, so it is a method entry holding getter and setter rather
  // than a property row.
  value.secondFunction = {CodeAddress(&dictionaryValueSetter), "dictionaryValueSetter", {}};
  // Local rather than a constant at file level, because some rows hold the variant pointer
  // obtained above.
  const ClassMethodEntry methods[] = {
      Method("Clear", nullptr, nullptr, 0, CodeAddress(&dictionaryRemoveAll), "dictionaryRemoveAll"),
      Method("HasKey", &kBooleanType, gKeyParameter, 1, CodeAddress(&dictionaryHasKey), "dictionaryHasKey"),
      Method("Key", variant, kIndexParameter, 1, CodeAddress(&dictionaryKey), "dictionaryKey"),
      Method("Remove", nullptr, gKeyParameter, 1, CodeAddress(&dictionaryRemove), "dictionaryRemove"),
      value,
      Method("Lookup", variant, gLookupParameters, 2, CodeAddress(&DictionaryLookup), "DictionaryLookup"),
      Method("Values", nullptr, nullptr, 0, CodeAddress(&dictionaryValues), "dictionaryValues"),
      Method("Keys", nullptr, nullptr, 0, CodeAddress(&dictionaryKeys), "dictionaryKeys"),
  };
  ObjectDefinition* definition = NewBuiltDefinition("Dictionary", nullptr, sizeof(DictionaryObject));
  definition->initializer = FunctionRecordOf(CodeAddress(&dictionaryConstructor), "dictionaryConstructor");
  definition->finalizer = FunctionRecordOf(CodeAddress(&dictionaryDestructor), "dictionaryDestructor");
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(kDictionaryProperties, CountOf(kDictionaryProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  return definition;
}

}  // namespace

ObjectDefinition* DictionaryClassDefinition() {
  // The static is initialised once, so every caller gets the same pointer; the build must not ask
  // for this definition itself.
  static ObjectDefinition* const definition = BuildDictionaryClass();
  return definition;
}

RuntimeClass* RuntimeLookupDictionaryClass() { return ObjectDefinitionConvert(DictionaryClassDefinition()); }

}  // namespace kq
