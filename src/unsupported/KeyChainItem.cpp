/*
 * Builds the KeyChainItem class on first request and supplies its members. Five string attributes
 * go through one getter and one setter, told apart by the selector in their table entries, while
 * Handle is read straight from the instance. Values that are set are dropped, so each attribute
 * reads back as null.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "unsupported/KeyChain.h"

namespace kq {
namespace {

#define KQ_ACCESSOR(function) CodeAddress(&function), #function
// Writes one readable and writable string property. Label, for example, has selector 2, which
// takes the position that holds the byte offset in the Handle entry; the accessor decides how that
// number is understood.
#define KQ_ATTRIBUTE(name, selector)                                                                    \
  {0, name, &kStringType, KQ_ACCESSOR(KeyChainItemAttributeGetter), KQ_ACCESSOR(KeyChainItemAttributeSetter), \
   selector, 0}

// The handle field is never set, so Handle reads 0.
constexpr uint32_t kHandleOffset = kObjectHeaderSize;

// The selectors tell the attributes apart, though none is kept.
const ClassPropertyEntry kKeyChainItemProperties[] = {
    {0, "Handle", &kIntegerType, KQ_ACCESSOR(intGetter), nullptr, nullptr, kHandleOffset, 0},
    KQ_ATTRIBUTE("Description", 0),
    KQ_ATTRIBUTE("Comment", 1),
    KQ_ATTRIBUTE("Label", 2),
    KQ_ATTRIBUTE("ServiceName", 3),
    KQ_ATTRIBUTE("AccountName", 4),
};

const ClassMethodEntry kKeyChainItemMethods[] = {
    {"Delete", nullptr, nullptr, 0, {KQ_ACCESSOR(KeyChainItemDelete), {}}, {}, 0, 0, 0},
};

#undef KQ_ATTRIBUTE
#undef KQ_ACCESSOR

ObjectDefinition* BuildKeyChainItemClass() {
  ObjectDefinition* definition = NewBuiltDefinition("KeyChainItem", nullptr, kKeyChainItemInstanceSize);
  // The names say constructor and destructor, but they are recorded as initialiser and finaliser;
  // no Constructor method is listed in the table.
  definition->initializer = FunctionRecordOf(CodeAddress(&KeyChainItemConstructor), "KeyChainItemConstructor");
  definition->finalizer = FunctionRecordOf(CodeAddress(&KeyChainItemDestructor), "KeyChainItemDestructor");
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(kKeyChainItemProperties, CountOf(kKeyChainItemProperties)));
  ClassDefMethodsFromTable(definition, kKeyChainItemMethods, CountOf(kKeyChainItemMethods));
  return definition;
}

}  // namespace

ObjectDefinition* KeyChainItemClassDefinition() {
  static ObjectDefinition* const definition = BuildKeyChainItemClass();
  return definition;
}

void KeyChainItemConstructor(RuntimeObjectHeader*) {}

void KeyChainItemDestructor(RuntimeObjectHeader*) {}

// Does not examine the selector, so a number outside 0 to 4 also gives null.
TULOstring KeyChainItemAttributeGetter(RuntimeObjectHeader*, int32_t) { return nullptr; }

void KeyChainItemAttributeSetter(RuntimeObjectHeader*, int32_t, TULOstring) {}

// The instance stays usable after the call, since nothing in it is released or marked.
void KeyChainItemDelete(RuntimeObjectHeader*) {}

}  // namespace kq
