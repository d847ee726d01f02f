/*
 * Builds the linked lists of a class definition from static tables, one new item per entry.
 * Properties come back as a loose list, while events, methods and handlers go straight into the
 * definition. Event numbers count on from the super definitions, so those must have their events
 * before a subclass is built.
 */
#include "kernel/objects/ClassDefTables.h"

#include "kernel/strings/DeclarationText.h"

namespace kq {
namespace {

constexpr uint32_t kFlagFirst = 0x4;
constexpr uint32_t kFlagSecond = 0x8;
constexpr uint32_t kFlagThird = 0x804;
constexpr uint32_t kFlagPrivate = 0x14000;
constexpr uint32_t kFlagAccess16 = 0x2000;

// The third byte needs both bits of its mask: flags 0x804 give 1, 0, 1, but 0x800 alone gives 0,
// 0, 0.
void SetFlagBytes(uint8_t (&bytes)[3], uint32_t flags) {
  bytes[0] = (flags & kFlagFirst) ? 1 : 0;
  bytes[1] = (flags & kFlagSecond) ? 1 : 0;
  bytes[2] = (flags & kFlagThird) == kFlagThird ? 1 : 0;
}

// Either of the two bits in the mask is enough for private scope.
uint32_t MethodAccess(uint32_t flags) { return (flags & kFlagPrivate) ? kAccessPrivateScope : 0; }

uint32_t PropertyAccess(uint32_t flags) {
  uint32_t access = MethodAccess(flags);
  if (flags & kFlagAccess16) access |= kAccessBit16;
  return access;
}

// Counts the events of the whole super chain, leaving out the definition's own.
int32_t InheritedEventCount(const ObjectDefinition* definition) {
  int32_t count = 0;
  for (const ObjectDefinition* super = definition->super; super; super = super->super) {
    for (const ObjectHook* hook = super->hooks; hook; hook = hook->next) ++count;
  }
  return count;
}

// A missing text becomes a nil string.
TULOstring TextOrEmpty(const char* text) { return text ? StringFromLiteral(text) : nullptr; }

}  // namespace

InstanceVariable* ClassDefPropertiesFromTable(const ClassPropertyEntry* table, int32_t count) {
  InstanceVariable* head = nullptr;
  // Points at the link to fill next, first the head and then the last item's next field, so the
  // list keeps table order with no special case for the first item.
  InstanceVariable** tail = &head;
  for (int32_t i = 0; i < count; ++i) {
    const ClassPropertyEntry& entry = table[i];
    auto* item = new InstanceVariable{};
    SetFlagBytes(item->flags, entry.flags);
    item->name = TextOrEmpty(entry.name);
    item->type = entry.type;
    item->getter = entry.getter;
    item->getterName = entry.getterName;
    item->setter = entry.setter;
    item->setterName = entry.setterName;
    item->parameter = entry.parameter;
    item->extra = entry.extra;
    // No index yet; ObjectDefinitionNumberIvars gives it one.
    item->mPropertyTableIndex = -1;
    item->access = PropertyAccess(entry.flags);
    // A property without a setter is read-only.
    item->readOnly = entry.setter ? 0 : 1;
    *tail = item;
    tail = &item->next;
  }
  return head;
}

void ClassDefEventsFromTable(ObjectDefinition* definition, ClassEventEntry* table, int32_t count) {
  const int32_t inherited = InheritedEventCount(definition);
  definition->hooks = nullptr;
  ObjectHook** tail = &definition->hooks;
  for (int32_t i = 0; i < count; ++i) {
    ClassEventEntry& entry = table[i];
    auto* hook = new ObjectHook{};
    SetFlagBytes(hook->flags, entry.flags);
    hook->extra = entry.extra;
    hook->name = TextOrEmpty(entry.name);
    hook->parameterText = TextOrEmpty(entry.parameterText);
    hook->returnType = TextOrEmpty(entry.returnTypeText);
    // With 3 events in the super chain, the first entry here gets number 3 and the second 4.
    hook->eventNumber = inherited + i;
    hook->access = kAccessPrivateScope;
    // The table is written to, which is why it is not const: whoever holds the entry can reach the
    // hook through its token.
    entry.token = hook;
    *tail = hook;
    tail = &hook->next;
  }
}

void ClassDefMethodsFromTable(ObjectDefinition* definition, const ClassMethodEntry* table, int32_t count) {
  definition->methods = nullptr;
  ObjectMethod** tail = &definition->methods;
  for (int32_t i = 0; i < count; ++i) {
    auto* method = new ObjectMethod{};
    method->name = TextOrEmpty(table[i].name);
    // The entry is copied, but its parameter array stays the table's own. The definition must
    // therefore have staticTables set, or its destructor would delete that array.
    method->entry = table[i];
    method->returnType = TypeRecordToText(table[i].returnType, nullptr);
    // Made from the method itself, so the name, entry and return type are set before it.
    method->declaration = DeclarationText(method);
    SetFlagBytes(method->flags, table[i].flags);
    method->access = MethodAccess(table[i].flags);
    *tail = method;
    tail = &method->next;
  }
}

void ClassDefHooksFromTable(ObjectDefinition* definition, const ClassHookEntry* table, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    // Each item goes in front of the last, so entries A and B end up as B, A and then whatever was
    // there before.
    auto* item = new ObjectHookInstance{definition->hookInstances, TextOrEmpty(table[i].name), -1, table[i].handler};
    definition->hookInstances = item;
  }
}

}  // namespace kq
