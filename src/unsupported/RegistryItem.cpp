/*
 * Describes the RegistryItem class to the runtime and supplies the functions behind its members.
 * The builder creates the definition first, because the class refers to itself in its properties,
 * parameters and results, then attaches the finalizer, properties and methods. Both constructors
 * go through one helper that raises the access error. The remaining functions ignore their
 * arguments and return fixed answers, so no state is shared between them.
 */
#include "unsupported/RegistryItem.h"

#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "lang/Variant.h"

namespace kq {
namespace {

// Expands to two initialisers, the function's address and its name as text, so one use fills two
// neighbouring slots of a table entry or two arguments of Method and GetSet.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function

// Class-typed properties and results are typed when the definition is built.
ClassPropertyEntry gRegistryItemProperties[] = {
    {0, "Parent", nullptr, KQ_ACCESSOR(RegistryParentGetter), nullptr, nullptr, 0, 0},
    {0, "KeyCount", &kIntegerType, KQ_ACCESSOR(RegistryItemKeyCountGetter), nullptr, nullptr, 0, 0},
    {0, "FolderCount", &kIntegerType, KQ_ACCESSOR(RegistryItemFolderCountGetter), nullptr, nullptr, 0, 0},
    {0, "Path", &kStringType, KQ_ACCESSOR(RegistryItemPathGetter), nullptr, nullptr, 0, 0},
    {0, "DefaultValue", nullptr, KQ_ACCESSOR(RegistryItemDefaultValueGetter),
     KQ_ACCESSOR(RegistryItemDefaultValueSetter), 0, 0},
};

// Create defaults to true.
const ClassParameterEntry kPathParameters[] = {
    {"Path", &kStringType, 0, 0, 0, 0, {}},
    {"Create", &kBooleanType, 0, 1, 1, 0, {}},
};
// Not const, unlike the other parameter lists: its type is the RegistryItem definition itself,
// which exists only once the builder has created it.
ClassParameterEntry gSourceParameter[] = {{"Source", nullptr, 0, 0, 0, 0, {}}};
const ClassParameterEntry kNameParameter[] = {{"Name", &kStringType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kIndexParameter[] = {{"Index", &kIntegerType, 0, 0, 0, 0, {}}};

// Makes the entry for a plain method: the first function slot is filled and the second stays
// empty.
ClassMethodEntry Method(const char* name, const void* result, const ClassParameterEntry* parameters,
                        uint32_t parameterCount, void* function, const char* exportName) {
  return {name, result, parameters, parameterCount, {function, exportName, {}}, {}, 0, 0, 0};
}

// Makes the entry for a member that can be read and assigned, with the getter in the first slot
// and the setter in the second. The parameter count is fixed at 1, so the list passed in must have
// exactly one entry.
ClassMethodEntry GetSet(const char* name, const void* result, const ClassParameterEntry* parameter, void* getter,
                        const char* getterName, void* setter, const char* setterName) {
  return {name, result, parameter, 1, {getter, getterName, {}}, {setter, setterName, {}}, 0, 0, 0};
}

ObjectDefinition* BuildRegistryItemClass() {
  ObjectDefinition* definition = NewBuiltDefinition("RegistryItem", nullptr, kRegistryItemInstanceSize);
  ObjectDefinition* variant = VariantClassDefinition();
  // Source and Parent have the class's own type, so these assignments need the definition and must
  // come before the tables are converted.
  gSourceParameter[0].type = definition;
  SetPropertyType(gRegistryItemProperties, "Parent", definition);
  SetPropertyType(gRegistryItemProperties, "DefaultValue", variant);
  // Built inside the function because the result types are run-time pointers. Two members share
  // the name Constructor and two share Value; they differ in their parameters, so Value can be
  // indexed by a name or by a number.
  const ClassMethodEntry methods[] = {
      Method("Constructor", nullptr, kPathParameters, 2, KQ_ACCESSOR(RegistryItemPathCtor)),
      Method("Constructor", nullptr, gSourceParameter, 1, KQ_ACCESSOR(RegistryItemCopyCtor)),
      Method("AddFolder", definition, kNameParameter, 1, KQ_ACCESSOR(RegistryItemAddFolder)),
      Method("Delete", nullptr, kNameParameter, 1, KQ_ACCESSOR(RegistryItemDelete)),
      GetSet("Value", variant, kNameParameter, KQ_ACCESSOR(RegistryItemValueGetter),
             KQ_ACCESSOR(RegistryItemValueSetter)),
      GetSet("Value", variant, kIndexParameter, KQ_ACCESSOR(RegistryItemNumValueGetter),
             KQ_ACCESSOR(RegistryItemNumValueSetter)),
      Method("Child", definition, kNameParameter, 1, KQ_ACCESSOR(RegistryItemChild)),
      Method("Item", definition, kIndexParameter, 1, KQ_ACCESSOR(RegistryItemItem)),
      Method("Name", &kStringType, kIndexParameter, 1, KQ_ACCESSOR(RegistryItemNameGetter)),
      Method("KeyType", &kIntegerType, kIndexParameter, 1, KQ_ACCESSOR(RegistryItemKeyTypeGetter)),
  };
  // A finalizer is registered although RegistryItemDestructor has an empty body, as an item owns
  // nothing.
  definition->finalizer = FunctionRecordOf(CodeAddress(&RegistryItemDestructor), "RegistryItemDestructor");
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(gRegistryItemProperties, CountOf(gRegistryItemProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  return definition;
}

#undef KQ_ACCESSOR

// Raised with the class's default message and error number.
void RaiseRegistryAccessError() { RaiseNewExceptionOfDefinition(RegistryAccessErrorExceptionClassDefinition()); }

}  // namespace

// Built once, on first use. Later calls return the same definition, which matters because the
// class's own properties and results point to it.
ObjectDefinition* RegistryItemClassDefinition() {
  static ObjectDefinition* const definition = BuildRegistryItemClass();
  return definition;
}

// Raises whatever the path and Create are; asking to create a missing key makes no difference.
void RegistryItemPathCtor(RuntimeObjectHeader*, TULOstring, bool) { RaiseRegistryAccessError(); }

// Raises without looking at the source, so a nil source gives the same exception as any other.
void RegistryItemCopyCtor(RuntimeObjectHeader*, RuntimeObjectHeader*) { RaiseRegistryAccessError(); }

void RegistryItemDestructor(RuntimeObjectHeader*) {}

RuntimeObjectHeader* RegistryParentGetter(RuntimeObjectHeader*, int32_t) { return nullptr; }

// -1 cannot be mistaken for the count of an empty key, which would be 0. A loop from 0 to count -
// 1 runs no steps with it.
int32_t RegistryItemKeyCountGetter(RuntimeObjectHeader*, int32_t) { return -1; }

int32_t RegistryItemFolderCountGetter(RuntimeObjectHeader*, int32_t) { return -1; }

TULOstring RegistryItemPathGetter(RuntimeObjectHeader*, int32_t) { return nullptr; }

// Nil stands for no folder; the call itself raises nothing, so a caller that chains on the result
// has to test it.
RuntimeObjectHeader* RegistryItemAddFolder(RuntimeObjectHeader*, TULOstring) { return nullptr; }

// Returns quietly for any name, without raising an exception.
void RegistryItemDelete(RuntimeObjectHeader*, TULOstring) {}

RuntimeObjectHeader* RegistryItemValueGetter(RuntimeObjectHeader*, TULOstring) { return nullptr; }

// The value is dropped without taking a reference, so there is nothing to release later and the
// getter still returns nil.
void RegistryItemValueSetter(RuntimeObjectHeader*, TULOstring, RuntimeObjectHeader*) {}

// The form indexed by number accepts any index, negative ones included, since no range is checked.
RuntimeObjectHeader* RegistryItemNumValueGetter(RuntimeObjectHeader*, int32_t) { return nullptr; }

void RegistryItemNumValueSetter(RuntimeObjectHeader*, int32_t, RuntimeObjectHeader*) {}

RuntimeObjectHeader* RegistryItemDefaultValueGetter(RuntimeObjectHeader*, int32_t) { return nullptr; }

void RegistryItemDefaultValueSetter(RuntimeObjectHeader*, int32_t, RuntimeObjectHeader*) {}

RuntimeObjectHeader* RegistryItemChild(RuntimeObjectHeader*, TULOstring) { return nullptr; }

RuntimeObjectHeader* RegistryItemItem(RuntimeObjectHeader*, int32_t) { return nullptr; }

TULOstring RegistryItemNameGetter(RuntimeObjectHeader*, int32_t) { return nullptr; }

// Returns the same -1 as the counts, so no index yields a usable key type.
int32_t RegistryItemKeyTypeGetter(RuntimeObjectHeader*, int32_t) { return -1; }

}  // namespace kq
