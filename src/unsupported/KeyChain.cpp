/*
 * Builds the KeyChain class on first request and supplies its methods along with the System
 * module's key-chain members. The method bodies keep nothing, so locking, unlocking or adding a
 * password leaves no trace for a later call to find. Building this class first obtains the
 * KeyChainItem definition, because two of its methods take an item.
 */
#include "unsupported/KeyChain.h"

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"

namespace kq {
namespace {

#define KQ_ACCESSOR(function) CodeAddress(&function), #function

// The handle field is never set, so Handle reads 0.
constexpr uint32_t kHandleOffset = kObjectHeaderSize;

// Uses the shared intGetter, with the field's offset in the place where other properties carry a
// selector. The field lies directly after the object header.
const ClassPropertyEntry kKeyChainProperties[] = {
    {0, "Handle", &kIntegerType, KQ_ACCESSOR(intGetter), nullptr, nullptr, kHandleOffset, 0},
};

const ClassParameterEntry kIndexParameter[] = {{"Index", &kIntegerType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kPasswordParameter[] = {{"Password", &kStringType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kLockAllParameter[] = {{"LockAll", &kBooleanType, 0, 0, 0, 0, {}}};
ClassParameterEntry gAddPasswordParameters[] = {
    {"KCItem", nullptr, 0, 0, 0, 0, {}},
    {"Password", &kStringType, 0, 0, 0, 0, {}},
};
ClassParameterEntry gItemParameter[] = {{"KCItem", nullptr, 0, 0, 0, 0, {}}};

// The table is constant, but two entries point to writable parameter arrays, so types filled in
// later are seen through it.
const ClassMethodEntry kKeyChainMethods[] = {
    {"Constructor", nullptr, kIndexParameter, 1, {KQ_ACCESSOR(KeyChainConstructor), {}}, {}, 0, 0, 0},
    {"Unlock", nullptr, kPasswordParameter, 1, {KQ_ACCESSOR(KeyChainUnlock), {}}, {}, 0, 0, 0},
    {"Lock", nullptr, kLockAllParameter, 1, {KQ_ACCESSOR(KeyChainLock), {}}, {}, 0, 0, 0},
    {"AddPassword", nullptr, gAddPasswordParameters, 2, {KQ_ACCESSOR(KeyChainAddPassword), {}}, {}, 0, 0, 0},
    {"FindPassword", &kStringType, gItemParameter, 1, {KQ_ACCESSOR(KeyChainFindPassword), {}}, {}, 0, 0, 0},
};

#undef KQ_ACCESSOR

ObjectDefinition* BuildKeyChainClass() {
  ObjectDefinition* item = KeyChainItemClassDefinition();
  // Both arrays need the item type before ClassDefMethodsFromTable is given the table.
  gAddPasswordParameters[0].type = item;
  gItemParameter[0].type = item;
  ObjectDefinition* definition = NewBuiltDefinition("KeyChain", nullptr, kKeyChainInstanceSize);
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kKeyChainProperties, CountOf(kKeyChainProperties)));
  ClassDefMethodsFromTable(definition, kKeyChainMethods, CountOf(kKeyChainMethods));
  return definition;
}

}  // namespace

ObjectDefinition* KeyChainClassDefinition() {
  static ObjectDefinition* const definition = BuildKeyChainClass();
  return definition;
}

void KeyChainConstructor(RuntimeObjectHeader*, int32_t) {}

void KeyChainUnlock(RuntimeObjectHeader*, TULOstring) {}

void KeyChainLock(RuntimeObjectHeader*, bool) {}

// Neither the item nor the password is retained, so a following FindPassword for the same item
// still returns null.
void KeyChainAddPassword(RuntimeObjectHeader*, RuntimeObjectHeader*, TULOstring) {}

// Null is the answer for every item, and no exception tells the caller that the search failed.
TULOstring KeyChainFindPassword(RuntimeObjectHeader*, RuntimeObjectHeader*) { return nullptr; }

RuntimeObjectHeader* systemGetDefaultKeyChain(RuntimeObjectHeader*, int32_t) { return nullptr; }

// The reference is not held, so systemGetDefaultKeyChain goes on returning null afterwards.
void systemSetDefaultKeyChain(RuntimeObjectHeader*, int32_t, RuntimeObjectHeader*) {}

int32_t systemGetKeyChainCount(RuntimeObjectHeader*, int32_t) { return 0; }

}  // namespace kq
