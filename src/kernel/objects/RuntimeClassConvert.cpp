// Building the run-time class of a definition that compiled code did not describe.
#include <cstdio>

#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/objects/RuntimeClass.h"
#include "kernel/strings/TypeText.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/Object Model/objectdefinitionconvert";

template <typename Item>
uint32_t ListLength(const Item* item) {
  uint32_t length = 0;
  for (; item; item = item->next) ++length;
  return length;
}

bool IsProperty(const InstanceVariable* item) { return item->kind != kInstanceVariableNotAProperty; }

// The definition's own properties follow the super class's table as it is,
// whether compiled code declared that class (knowing as many of its
// properties as it uses) or the run-time built it: the class comes out whole
// either way, so the run-time's count of the super class's properties does
// not decide where they go.
uint32_t NumberOwnProperties(ObjectDefinition* definition, uint32_t inherited) {
  uint32_t propertyCount = inherited;
  for (InstanceVariable* item = definition->ivars; item; item = item->next) {
    if (IsProperty(item)) item->mPropertyTableIndex = static_cast<int32_t>(propertyCount++);
  }
  definition->mPropertyTableSize = static_cast<int32_t>(propertyCount);
  return propertyCount;
}

void NumberHooks(ObjectDefinition* definition, uint32_t inherited) {
  int32_t number = static_cast<int32_t>(inherited);
  for (ObjectHook* hook = definition->hooks; hook; hook = hook->next) hook->eventNumber = number++;
}

const ObjectHook* FindInheritedHook(const ObjectDefinition* definition, TULOstring name) {
  for (const ObjectDefinition* d = definition->super; d; d = d->super) {
    for (const ObjectHook* hook = d->hooks; hook; hook = hook->next) {
      if (StringCompareNoCase(hook->name, name) == 0) return hook;
    }
  }
  return nullptr;
}

// Rows outside the table, from a definition that disagrees with its class, are skipped.
RuntimeEventEntry* EventRow(RuntimeClass* c, int32_t number) {
  if (number < 0 || static_cast<uint32_t>(number) >= c->events.count) return nullptr;
  return &c->events.items[number];
}

// A handler of an inherited event that has no row among the super class's:
// compiled code declared the super class with fewer events than the run-time
// fires through it, and the class cannot hear that event. Said on standard
// error, as the application goes on without it.
void ReportMissingRow(const RuntimeClass* out, const ObjectHookInstance* handler) {
  const RuntimeClass* super = out->super;
  std::fprintf(stderr, "kqrt: Manifest file outdated? %s: %s has %u events, none for the %s handler\n",
               StringCStringConst(&out->name), super ? StringCStringConst(&super->name) : "no super class",
               super ? super->events.count : 0, StringCStringConst(&handler->name));
}

void FillEvents(RuntimeClass* out, ObjectDefinition* definition) {
  for (const ObjectHook* hook = definition->hooks; hook; hook = hook->next) {
    if (RuntimeEventEntry* row = EventRow(out, hook->eventNumber)) row->name = StringShare(hook->name);
  }
  for (ObjectHookInstance* handler = definition->hookInstances; handler; handler = handler->next) {
    const ObjectHook* hook = FindInheritedHook(definition, handler->name);
    if (!hook) continue;
    handler->eventNumber = hook->eventNumber;
    const uint32_t inheritedRows = out->super ? out->super->events.count : 0;
    if (hook->eventNumber >= 0 && static_cast<uint32_t>(hook->eventNumber) < inheritedRows) {
      out->events.items[hook->eventNumber].handler = handler->handler.toc;
    } else {
      ReportMissingRow(out, handler);
    }
  }
}

void FillInterfaces(RuntimeClass* out, const ObjectDefinition* definition, uint32_t first) {
  uint32_t itableCtr = first;
  RuntimeInterfaceEntry* entries = RuntimeClassInterfaces(out);
  for (const ObjectInterfaceNode* node = definition->interfaces; node; node = node->next, ++itableCtr) {
    if (itableCtr >= out->interfaceCount) {
      ReportFailure(kSourcePath, 0, "itableCtr < out->interfaceCount");
      return;
    }
    const uint32_t count = node->length ? node->length - 1 : 0;
    void** table = RuntimeNewVtable(static_cast<int32_t>(count));
    for (uint32_t i = 0; table && i < count; ++i) table[i] = node->methodTable[i + 1];
    entries[itableCtr] = {ObjectDefinitionConvert(node->interface), count, table};
  }
}

void FillProperties(RuntimeClass* out, const ObjectDefinition* definition, uint32_t first) {
  uint32_t propertyCtr = first;
  for (const InstanceVariable* ivar = definition->ivars; ivar; ivar = ivar->next) {
    if (!IsProperty(ivar)) continue;
    if (propertyCtr >= out->properties.count) {
      ReportFailure(kSourcePath, 0, "propertyCtr < out->properties.count");
      return;
    }
    if (static_cast<int32_t>(propertyCtr) != ivar->mPropertyTableIndex) {
      ReportFailure(kSourcePath, 0, "propertyCtr == ivar->mPropertyTableIndex");
    }
    RuntimePropertyEntry& entry = out->properties.items[propertyCtr++];
    entry.name = StringShare(ivar->name);
    entry.signature = TypeSignature(ivar->type);
    entry.parameter = ivar->parameter;
    entry.getter = ivar->getter;
    entry.setter = ivar->setter;
  }
}

}  // namespace

RuntimeClass* ObjectDefinitionConvert(ObjectDefinition* definition) {
  if (!definition) {
    ReportFailure(kSourcePath, 0, "defn");
    return nullptr;
  }
  if (RuntimeClass* existing = ObjectDefinitionToRuntimeClass(definition)) return existing;
  RuntimeClass* super = nullptr;
  if (definition->super) {
    super = ObjectDefinitionConvert(definition->super);
    if (!super) ReportFailure(kSourcePath, 0, "super");
  }
  ObjectDefinitionFixupInterfaces(definition);
  ObjectDefinitionNumberIvars(definition);
  const uint32_t superInterfaces = super ? super->interfaceCount : 0;
  const uint32_t superEvents = super ? super->events.count : 0;
  const uint32_t superProperties = super ? super->properties.count : 0;
  NumberHooks(definition, superEvents);
  const uint32_t propertyCount = NumberOwnProperties(definition, superProperties);
  RuntimeClass* out = RuntimeNewClass(super, super ? super->methods.count : 0,
                                      superInterfaces + ListLength(definition->interfaces),
                                      superEvents + ListLength(definition->hooks), 0, propertyCount, 0);
  if (!out) {
    ReportFailure(kSourcePath, 0, "out");
    return nullptr;
  }
  out->name = StringShare(definition->className);
  out->initializer = reinterpret_cast<ObjectFunction>(definition->initializer.toc);
  out->finalizer = reinterpret_cast<ObjectFunction>(definition->finalizer.toc);
  out->instanceSize = definition->objectSize;
  out->isAnInterface = definition->isInterface ? 1 : 0;
  FillEvents(out, definition);
  FillInterfaces(out, definition, superInterfaces);
  FillProperties(out, definition, superProperties);
  return out;
}

}  // namespace kq
