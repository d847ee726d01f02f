/*
 * Sets up, tears down and completes class definitions, whose items hang from them as singly linked
 * lists. A definition is constructed, given its lists and super, and then finished in two separate
 * steps: numbering its properties and filling the method tables of its interfaces. Both steps,
 * like the type test and the method search, follow the super links, so that chain must be in place
 * first and must end in nil.
 */
#include "kernel/objects/ClassDefinition.h"

#include <cstring>

#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/Object Model/objectdefinition";

// Interface method tables are rebuilt once per generation.
const uint32_t kInterfaceGeneration = 1;

// Deletes the items after dispose has released what each one holds, and leaves the head nil so
// that nothing points at freed items. The next link is read first, as the item is gone afterwards.
template <typename Item, typename Dispose>
void FreeList(Item*& head, Dispose dispose) {
  for (Item* item = head; item;) {
    Item* next = item->next;
    dispose(item);
    delete item;
    item = next;
  }
  head = nullptr;
}

template <typename Item>
uint32_t ListLength(const Item* item) {
  uint32_t length = 0;
  for (; item; item = item->next) ++length;
  return length;
}

// Searches the definition's own methods before those of its supers, so an overriding method is
// found ahead of the one it replaces. Names match without regard to case.
const ObjectMethod* FindMethodInChain(const ObjectDefinition* definition, TULOstring name) {
  for (; definition; definition = definition->super) {
    for (const ObjectMethod* method = definition->methods; method; method = method->next) {
      if (StringCompareNoCase(method->name, name) == 0) return method;
    }
  }
  return nullptr;
}

// False when the definition lacks one of the interface's methods.
bool RebuildInterfaceTable(const ObjectDefinition* definition, ObjectInterfaceNode* node) {
  const ObjectDefinition* interface = node->interface;
  delete[] node->methodTable;
  // Slot 0 stays nil and the methods start at slot 1, in the interface's order: 3 methods make a
  // table of 4.
  node->length = ListLength(interface->methods) + 1;
  // The parentheses zero the table, so slots not reached after a missing method hold nil.
  node->methodTable = new void*[node->length]();
  uint32_t slot = 1;
  for (const ObjectMethod* wanted = interface->methods; wanted; wanted = wanted->next) {
    const ObjectMethod* found = FindMethodInChain(definition, wanted->name);
    if (!found) {
      ReportFailure(kSourcePath, 0, "implementation", StringCStringConst(&wanted->name));
      return false;
    }
    node->methodTable[slot++] = found->entry.function.toc;
  }
  return true;
}

}  // namespace

// Zeroing leaves the lists, names and super empty, which the destructor and the list walks rely
// on. The size starts at that of a bare object header.
void ObjectDefinitionConstructor(ObjectDefinition* definition) {
  std::memset(definition, 0, sizeof *definition);
  definition->kind = kTypeClass;
  definition->objectSize = kObjectHeaderSize;
}

// Frees the items and names but not the definition itself, nor its super or the interface
// definitions it points to.
void ObjectDefinitionDestructor(ObjectDefinition* definition) {
  FreeList(definition->ivars, [](InstanceVariable* item) {
    StringRelease(item->name);
    StringRelease(item->declaration);
  });
  // Parameter arrays from static tables were never allocated, so they are deleted only for other
  // definitions.
  const bool ownsParameters = definition->staticTables == 0;
  FreeList(definition->methods, [ownsParameters](ObjectMethod* item) {
    StringRelease(item->name);
    StringRelease(item->declaration);
    StringRelease(item->returnType);
    if (ownsParameters) delete[] item->entry.parameters;
  });
  FreeList(definition->hooks, [](ObjectHook* item) {
    StringRelease(item->name);
    StringRelease(item->parameterText);
    StringRelease(item->returnType);
    StringRelease(item->declaration);
    delete[] item->parameters;
  });
  FreeList(definition->hookInstances, [](ObjectHookInstance* item) { StringRelease(item->name); });
  FreeList(definition->interfaces, [](ObjectInterfaceNode* item) { delete[] item->methodTable; });
  StringRelease(definition->className);
  definition->className = nullptr;
  StringRelease(definition->secondName);
  definition->secondName = nullptr;
}

void ClassDefRecordInit(ClassDefFunctionRecord* record) { std::memset(record, 0, sizeof *record); }

void ObjectDefinitionSetIvars(ObjectDefinition* definition, InstanceVariable* ivars) { definition->ivars = ivars; }

InstanceVariable* ObjectDefinitionGetIvars(const ObjectDefinition* definition) { return definition->ivars; }

// The newest interface goes first; its method table stays nil until
// ObjectDefinitionFixupInterfaces builds it.
void ObjectDefinitionAddInterface(ObjectDefinition* definition, ObjectDefinition* interfaceDefinition) {
  definition->interfaces = new ObjectInterfaceNode{definition->interfaces, interfaceDefinition, nullptr, 0};
}

// A definition counts as its own kind, and a nil first argument gives false.
bool ObjectDefinitionIsA(const ObjectDefinition* a, const ObjectDefinition* b) {
  for (; a; a = a->super) {
    if (a == b) return true;
  }
  return false;
}

// Supers are numbered first, so inherited properties keep their indexes in a subclass. If the
// super's table size is 2, the first property here gets 2 and the next 3. Calling it again gives
// the same numbers while the lists are unchanged.
void ObjectDefinitionNumberIvars(ObjectDefinition* definition) {
  int32_t index = 0;
  if (definition->super) {
    ObjectDefinitionNumberIvars(definition->super);
    index = definition->super->mPropertyTableSize;
  }
  for (InstanceVariable* item = definition->ivars; item; item = item->next) {
    // Items that are not properties are passed over and use up no index.
    if (item->kind != kInstanceVariableNotAProperty) item->mPropertyTableIndex = index++;
  }
  definition->mPropertyTableSize = index;
}

void ObjectDefinitionFixupInterfaces(ObjectDefinition* definition) {
  if (definition->isInterface || definition->interfaceStamp == kInterfaceGeneration) return;
  // Stamped before the work, so a definition that lacks a method is reported once and not tried
  // again on the next call.
  definition->interfaceStamp = kInterfaceGeneration;
  for (ObjectInterfaceNode* node = definition->interfaces; node; node = node->next) {
    if (!RebuildInterfaceTable(definition, node)) return;
  }
  ObjectDefinition* super = definition->super;
  // Only definitions without static tables go on to their super, and only if it has not been
  // stamped yet.
  if (!definition->staticTables && super && super->interfaceStamp != kInterfaceGeneration) {
    ObjectDefinitionFixupInterfaces(super);
  }
}

}  // namespace kq
