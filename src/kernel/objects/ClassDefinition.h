// The static description of an intrinsic class or module: an ObjectDefinition
// with linked lists of items that its guarded builder fills once from tables
// of fixed-size entries. Compiled code and plug-ins share the entry formats,
// so every record here is a plain record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

// The first word of every type record; a class's type record is its ObjectDefinition.
enum TypeRecordKind : uint32_t {
  kTypeIntrinsic = 0,
  kTypeArray = 1,
  kTypeUnnamedObject = 2,
  kTypeClass = 3,
};

// Scope bits of items, as declaration texts render them.
constexpr uint32_t kAccessProtected = 1;
constexpr uint32_t kAccessBit16 = 16;
constexpr uint32_t kAccessPrivate = 32;
constexpr uint32_t kAccessPrivateScope = kAccessPrivate | kAccessProtected;

// A function with the name under which it stands in the export table.
struct ClassDefFunctionRecord {
  void* toc;
  const char* exportName;
  uint32_t reserved[5];
};
static_assert(sizeof(ClassDefFunctionRecord) == 28 && offsetof(ClassDefFunctionRecord, toc) == 0 &&
                  offsetof(ClassDefFunctionRecord, exportName) == 4,
              "function record");

struct ObjectHook;

struct ClassParameterEntry {
  const char* name;
  const void* type;
  uint8_t byRef;
  uint8_t hasDefault;
  uint32_t defaultValue;  // a string handle for String parameters
  uint8_t paramArray;
  uint32_t reserved[3];
};
static_assert(sizeof(ClassParameterEntry) == 32 && offsetof(ClassParameterEntry, type) == 4 &&
                  offsetof(ClassParameterEntry, byRef) == 8 && offsetof(ClassParameterEntry, hasDefault) == 9 &&
                  offsetof(ClassParameterEntry, defaultValue) == 12 && offsetof(ClassParameterEntry, paramArray) == 16,
              "parameter entry");

struct ClassEventEntry {
  uint32_t flags;
  const char* name;
  const char* parameterText;
  const char* returnTypeText;
  ObjectHook* token;  // the hook the builder made from this entry
  uint32_t extra;
};
static_assert(sizeof(ClassEventEntry) == 24 && offsetof(ClassEventEntry, name) == 4 &&
                  offsetof(ClassEventEntry, parameterText) == 8 && offsetof(ClassEventEntry, returnTypeText) == 12 &&
                  offsetof(ClassEventEntry, token) == 16 && offsetof(ClassEventEntry, extra) == 20,
              "event entry");

struct ClassPropertyEntry {
  uint32_t flags;
  const char* name;
  const void* type;  // type record, nil for none
  void* getter;
  const char* getterName;
  void* setter;
  const char* setterName;
  uint32_t parameter;  // field offset for the shared accessors
  uint32_t extra;
};
static_assert(sizeof(ClassPropertyEntry) == 36 && offsetof(ClassPropertyEntry, name) == 4 &&
                  offsetof(ClassPropertyEntry, type) == 8 && offsetof(ClassPropertyEntry, getter) == 12 &&
                  offsetof(ClassPropertyEntry, getterName) == 16 && offsetof(ClassPropertyEntry, setter) == 20 &&
                  offsetof(ClassPropertyEntry, setterName) == 24 && offsetof(ClassPropertyEntry, parameter) == 28 &&
                  offsetof(ClassPropertyEntry, extra) == 32,
              "property entry");

// Method kinds: how the last and first parameters are declared.
constexpr uint32_t kMethodExtends = 1;
constexpr uint32_t kMethodAssigns = 2;

struct ClassMethodEntry {
  const char* name;
  const void* returnType;
  const ClassParameterEntry* parameters;
  uint32_t parameterCount;
  ClassDefFunctionRecord function;
  ClassDefFunctionRecord secondFunction;
  uint32_t kind;
  uint32_t flags;
  uint32_t extra;
};
static_assert(sizeof(ClassMethodEntry) == 84 && offsetof(ClassMethodEntry, returnType) == 4 &&
                  offsetof(ClassMethodEntry, parameters) == 8 && offsetof(ClassMethodEntry, parameterCount) == 12 &&
                  offsetof(ClassMethodEntry, function) == 16 && offsetof(ClassMethodEntry, secondFunction) == 44 &&
                  offsetof(ClassMethodEntry, kind) == 72 && offsetof(ClassMethodEntry, flags) == 76 &&
                  offsetof(ClassMethodEntry, extra) == 80,
              "method entry");

// An event handler that a class supplies for an event of one of its super classes.
struct ClassHookEntry {
  const char* name;
  ClassDefFunctionRecord handler;
};
static_assert(sizeof(ClassHookEntry) == 32 && offsetof(ClassHookEntry, handler) == 4, "hook entry");

// Item records. Each starts with its next link.

struct InstanceVariable {
  InstanceVariable* next;
  uint8_t flags[3];
  TULOstring name;
  const void* type;
  void* getter;
  const char* getterName;
  void* setter;
  const char* setterName;
  uint32_t parameter;
  uint32_t extra;
  int32_t mPropertyTableIndex;  // -1 until numbered
  uint32_t kind;                // items of kind 3 are not properties
  uint32_t access;
  uint32_t readOnly;  // 1 when there is no setter
  TULOstring declaration;
};

constexpr uint32_t kInstanceVariableNotAProperty = 3;

struct ObjectMethod {
  ObjectMethod* next;
  uint8_t flags[3];
  TULOstring name;
  TULOstring declaration;
  TULOstring returnType;
  uint32_t access;
  ClassMethodEntry entry;
};

struct ObjectHook {
  ObjectHook* next;
  uint8_t flags[3];
  uint32_t extra;
  TULOstring name;
  TULOstring parameterText;
  TULOstring returnType;
  int32_t eventNumber;  // the row of the instance event table
  uint32_t access;
  ClassParameterEntry* parameters;  // owned, made with array new
  uint32_t parameterCount;
  TULOstring declaration;
};

struct ObjectHookInstance {
  ObjectHookInstance* next;
  TULOstring name;
  int32_t eventNumber;
  ClassDefFunctionRecord handler;
};

struct ObjectMenuHandler {
  ObjectMenuHandler* next;
  uint32_t words[3];
};

struct ObjectInterfaceNode {
  ObjectInterfaceNode* next;
  struct ObjectDefinition* interface;
  void** methodTable;  // entry 0 stays empty
  uint32_t length;
};

struct ObjectDefinition {
  uint32_t kind;  // kTypeClass
  uint32_t reserved1;
  uint8_t builtFlag;
  uint8_t flag2;
  uint8_t flag3;
  uint32_t reserved2;
  uint8_t flag4;
  InstanceVariable* ivars;
  ObjectDefinition* super;
  TULOstring className;
  uint8_t staticTables;  // 1: the items came from static tables and own no parameter arrays
  uint8_t classFlag;
  int32_t mPropertyTableSize;  // properties of this class and its super classes
  uint32_t interfaceStamp;     // generation of the last interface fix-up
  uint32_t objectSize;
  TULOstring secondName;
  ObjectMethod* methods;
  ObjectHook* hooks;
  ObjectHookInstance* hookInstances;
  ObjectMenuHandler* menuHandlers;
  ObjectInterfaceNode* interfaces;
  uint8_t isInterface;
  ClassDefFunctionRecord initializer;
  ClassDefFunctionRecord finalizer;
};
static_assert(sizeof(ObjectDefinition) == 132, "definition size");
static_assert(offsetof(ObjectDefinition, builtFlag) == 8 && offsetof(ObjectDefinition, reserved2) == 12 &&
                  offsetof(ObjectDefinition, flag4) == 16 && offsetof(ObjectDefinition, ivars) == 20 &&
                  offsetof(ObjectDefinition, super) == 24 && offsetof(ObjectDefinition, className) == 28 &&
                  offsetof(ObjectDefinition, staticTables) == 32 && offsetof(ObjectDefinition, classFlag) == 33 &&
                  offsetof(ObjectDefinition, mPropertyTableSize) == 36 &&
                  offsetof(ObjectDefinition, interfaceStamp) == 40 && offsetof(ObjectDefinition, objectSize) == 44 &&
                  offsetof(ObjectDefinition, secondName) == 48 && offsetof(ObjectDefinition, methods) == 52 &&
                  offsetof(ObjectDefinition, hooks) == 56 && offsetof(ObjectDefinition, hookInstances) == 60 &&
                  offsetof(ObjectDefinition, menuHandlers) == 64 && offsetof(ObjectDefinition, interfaces) == 68 &&
                  offsetof(ObjectDefinition, isInterface) == 72 && offsetof(ObjectDefinition, initializer) == 76 &&
                  offsetof(ObjectDefinition, finalizer) == 104,
              "definition fields");

constexpr uint32_t kObjectHeaderSize = 24;

void ObjectDefinitionConstructor(ObjectDefinition* definition);
void ObjectDefinitionDestructor(ObjectDefinition* definition);

void ClassDefRecordInit(ClassDefFunctionRecord* record);
void ObjectDefinitionSetIvars(ObjectDefinition* definition, InstanceVariable* ivars);
InstanceVariable* ObjectDefinitionGetIvars(const ObjectDefinition* definition);
void ObjectDefinitionAddInterface(ObjectDefinition* definition, ObjectDefinition* interfaceDefinition);

bool ObjectDefinitionIsA(const ObjectDefinition* a, const ObjectDefinition* b);

// Gives every property of the definition and its super definitions its
// property table index and sets mPropertyTableSize.
void ObjectDefinitionNumberIvars(ObjectDefinition* definition);

// Rebuilds the method tables of the interfaces the definition implements.
void ObjectDefinitionFixupInterfaces(ObjectDefinition* definition);

}  // namespace kq
