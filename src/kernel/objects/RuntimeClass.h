// The class record that objects point to at run time. Compiled code makes one
// per class it uses and fills its own parts, so the record and its entries are
// a fixed binary layout: a 76-byte header followed, in one block, by the
// interface, method, event, property and attribute entries.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

struct RuntimeObjectHeader;
using ObjectFunction = void (*)(RuntimeObjectHeader* object);

struct RuntimeClass;

struct RuntimeInterfaceEntry {
  RuntimeClass* interfaceClass;
  uint32_t methodCount;
  void** methodTable;
};
static_assert(sizeof(RuntimeInterfaceEntry) == 12 && offsetof(RuntimeInterfaceEntry, methodCount) == 4 &&
                  offsetof(RuntimeInterfaceEntry, methodTable) == 8,
              "interface entry");

struct RuntimeMethodEntry {
  TULOstring name;
  uint32_t compiled1[3];  // the first word holds the method's flags
  // "name%result%parameters" in signature codes; a leading "&" marks ByRef
  TULOstring secondName;
  void* function;
  uint32_t compiled6;
};
static_assert(sizeof(RuntimeMethodEntry) == 28 && offsetof(RuntimeMethodEntry, secondName) == 16 &&
                  offsetof(RuntimeMethodEntry, function) == 20,
              "method entry");

// Method flags: 2 shared, 4 the last parameter Assigns, 8 the last ParamArray.
constexpr uint32_t kRuntimeMethodShared = 2;
constexpr uint32_t kRuntimeMethodAssigns = 4;
constexpr uint32_t kRuntimeMethodParamArray = 8;

inline uint32_t RuntimeMethodFlags(const RuntimeMethodEntry& method) { return method.compiled1[0]; }

// One row of an instance event table.
struct RuntimeEventEntry {
  TULOstring name;
  uint32_t compiled1[3];
  void* handler;
};
static_assert(sizeof(RuntimeEventEntry) == 20 && offsetof(RuntimeEventEntry, handler) == 16, "event entry");

struct RuntimePropertyEntry {
  TULOstring name;
  uint32_t compiled1[3];
  TULOstring signature;
  uint32_t parameter;  // field offset for the shared accessors
  void* getter;
  void* setter;
  uint32_t compiled8[2];
};
static_assert(sizeof(RuntimePropertyEntry) == 40 && offsetof(RuntimePropertyEntry, signature) == 16 &&
                  offsetof(RuntimePropertyEntry, parameter) == 20 && offsetof(RuntimePropertyEntry, getter) == 24 &&
                  offsetof(RuntimePropertyEntry, setter) == 28,
              "property entry");

struct RuntimeAttributeEntry {
  TULOstring name;
  TULOstring value;
  uint32_t compiled2;
};
static_assert(sizeof(RuntimeAttributeEntry) == 12 && offsetof(RuntimeAttributeEntry, value) == 4, "attribute entry");

template <typename Entry>
struct RuntimeEntryArray {
  uint32_t count;
  Entry* items;
};

struct RuntimeClass {
  RuntimeClass* next;
  RuntimeClass* super;
  TULOstring name;
  uint32_t instanceSize;  // header included
  uint32_t isAnInterface;
  ObjectFunction initializer;
  ObjectFunction destructor;
  ObjectFunction finalizer;
  uint32_t compiled32;
  void** methodTable;
  RuntimeEntryArray<RuntimeMethodEntry> methods;
  RuntimeEntryArray<RuntimeEventEntry> events;
  RuntimeEntryArray<RuntimePropertyEntry> properties;
  RuntimeEntryArray<RuntimeAttributeEntry> attributes;
  uint32_t interfaceCount;
  // the interface entries start here
};
static_assert(sizeof(RuntimeClass) == 76, "class header");
static_assert(offsetof(RuntimeClass, super) == 4 && offsetof(RuntimeClass, name) == 8 &&
                  offsetof(RuntimeClass, instanceSize) == 12 && offsetof(RuntimeClass, isAnInterface) == 16 &&
                  offsetof(RuntimeClass, initializer) == 20 && offsetof(RuntimeClass, destructor) == 24 &&
                  offsetof(RuntimeClass, finalizer) == 28 && offsetof(RuntimeClass, methodTable) == 36 &&
                  offsetof(RuntimeClass, methods) == 40 && offsetof(RuntimeClass, events) == 48 &&
                  offsetof(RuntimeClass, properties) == 56 && offsetof(RuntimeClass, attributes) == 64 &&
                  offsetof(RuntimeClass, interfaceCount) == 72,
              "class header fields");

inline RuntimeInterfaceEntry* RuntimeClassInterfaces(RuntimeClass* c) {
  return reinterpret_cast<RuntimeInterfaceEntry*>(c + 1);
}

// Exported.
RuntimeClass* RuntimeNewClass(RuntimeClass* super, uint32_t methodCount, uint32_t interfaceCount,
                              uint32_t eventCount, uint32_t tableSize, uint32_t propertyCount,
                              uint32_t attributeCount);
void RuntimeDestroyClass(RuntimeClass* c);
void** RuntimeNewVtable(int32_t count);
RuntimeAttributeEntry* RuntimeAllocateAttributeTable(uint8_t* buffer, int32_t offset, int32_t count);
RuntimeClass* RuntimeGetClassList();
RuntimeClass* RuntimeLookupClass(TULOstring name);

// The class of the compiled code whose name is the definition's class name.
RuntimeClass* ObjectDefinitionToRuntimeClass(const ObjectDefinition* definition);

// The class of a definition, built from the definition (and its super and
// interface definitions) when compiled code never made one.
RuntimeClass* ObjectDefinitionConvert(ObjectDefinition* definition);

}  // namespace kq
