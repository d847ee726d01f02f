// The records through which a plug-in describes what it adds. The plug-in owns
// them and keeps them alive; the host reads them and writes back a few words,
// so every record is a fixed binary layout shared with separately built code.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kq {

struct ObjectHook;

// A method or accessor word of -1 means "none" or "the default".
constexpr uintptr_t kPluginNone = static_cast<uintptr_t>(-1);

struct PluginPropertyDefinition {
  uint32_t unused0;
  const char* name;
  const char* typeName;
  uint32_t flags;
  void* getter;  // -1: the default accessor of the type, 0: none
  void* setter;
  uint32_t parameter;  // byte offset within the plug-in's instance data
  uint32_t unused7[3];
};
static_assert(sizeof(PluginPropertyDefinition) == 40 && offsetof(PluginPropertyDefinition, name) == 4 &&
                  offsetof(PluginPropertyDefinition, typeName) == 8 && offsetof(PluginPropertyDefinition, flags) == 12 &&
                  offsetof(PluginPropertyDefinition, getter) == 16 && offsetof(PluginPropertyDefinition, setter) == 20 &&
                  offsetof(PluginPropertyDefinition, parameter) == 24,
              "plug-in property entry");

constexpr uint32_t kPluginPropertyRedraws = 0x2;  // a control's default setter redraws it
constexpr uint32_t kPluginPropertyMarked = 0x4;  // marks the instance variable
constexpr uint32_t kPluginPropertyRead = 0x2000;  // set in every entry the host has read

// The 16-byte form; records before version 7 use the first 12 bytes only.
struct PluginMethodDefinition {
  void* function;  // -1: no implementation
  void* setter;    // -1 or 0: none
  const char* declaration;
  uint32_t unused3;
};
static_assert(sizeof(PluginMethodDefinition) == 16 && offsetof(PluginMethodDefinition, setter) == 4 &&
                  offsetof(PluginMethodDefinition, declaration) == 8,
              "plug-in method entry");

constexpr uint32_t kPluginShortMethodSize = 12;
constexpr uint32_t kPluginLongMethodsVersion = 7;

struct PluginEventDefinition {
  const char* declaration;
  ObjectHook* hook;  // written by the host
};
static_assert(sizeof(PluginEventDefinition) == 8 && offsetof(PluginEventDefinition, hook) == 4, "plug-in event");

// A handler that a class supplies for an event of one of its super classes.
struct PluginEventInstanceDefinition {
  const char* name;
  void* handler;
};
static_assert(sizeof(PluginEventInstanceDefinition) == 8, "plug-in event instance");

struct PluginClassDefinition {
  uint32_t version;
  const char* name;
  const char* superName;  // nil or empty: none
  uint32_t dataSize;
  uint32_t dataOffset;  // written by the host when the class is built; 0 until then
  void* constructor;
  void* destructor;
  PluginPropertyDefinition* properties;
  uint32_t propertyCount;
  uint8_t* methods;  // entries of PluginMethodEntrySize bytes
  uint32_t methodCount;
  PluginEventDefinition* events;
  uint32_t eventCount;
  PluginEventInstanceDefinition* eventInstances;
  uint32_t eventInstanceCount;
  const char* interfaces;  // names separated by ","
  uint32_t unused16[5];
  PluginPropertyDefinition* sharedProperties;
  uint32_t sharedPropertyCount;
  PluginMethodDefinition* sharedMethods;
  uint32_t sharedMethodCount;
};
static_assert(sizeof(PluginClassDefinition) == 100 && offsetof(PluginClassDefinition, dataOffset) == 16 &&
                  offsetof(PluginClassDefinition, constructor) == 20 &&
                  offsetof(PluginClassDefinition, properties) == 28 && offsetof(PluginClassDefinition, methods) == 36 &&
                  offsetof(PluginClassDefinition, events) == 44 &&
                  offsetof(PluginClassDefinition, eventInstances) == 52 &&
                  offsetof(PluginClassDefinition, interfaces) == 60 &&
                  offsetof(PluginClassDefinition, sharedProperties) == 84,
              "plug-in class record");

struct PluginInterfaceDefinition {
  uint32_t version;
  const char* name;
  uint8_t* methods;
  uint32_t methodCount;
};
static_assert(sizeof(PluginInterfaceDefinition) == 16, "plug-in interface record");

struct PluginModuleDefinition {
  uint32_t version;
  const char* name;
  uint8_t* methods;
  uint32_t methodCount;
  uint32_t unused4[2];
  PluginPropertyDefinition* properties;
  uint32_t propertyCount;
};
static_assert(sizeof(PluginModuleDefinition) == 32 && offsetof(PluginModuleDefinition, properties) == 24,
              "plug-in module record");

struct PluginClassExtensionDefinition {
  uint32_t version;
  const char* className;  // the host may replace it
  uint32_t unused2[5];
  PluginPropertyDefinition* properties;
  uint32_t propertyCount;
  uint8_t* methods;
  uint32_t methodCount;
  PluginEventDefinition* events;
  uint32_t eventCount;
};
static_assert(sizeof(PluginClassExtensionDefinition) == 52 &&
                  offsetof(PluginClassExtensionDefinition, properties) == 28 &&
                  offsetof(PluginClassExtensionDefinition, methods) == 36 &&
                  offsetof(PluginClassExtensionDefinition, events) == 44,
              "plug-in class extension record");

// Records of this version and above carry shared properties and methods.
constexpr uint32_t kSharedMembersVersion = 9;

inline uint32_t PluginMethodEntrySize(uint32_t version) {
  return version < kPluginLongMethodsVersion ? kPluginShortMethodSize : sizeof(PluginMethodDefinition);
}

// The index-th entry of a method array of the record version's entry size.
inline PluginMethodDefinition* PluginMethodAt(uint8_t* methods, uint32_t version, uint32_t index) {
  return reinterpret_cast<PluginMethodDefinition*>(methods + index * PluginMethodEntrySize(version));
}

}  // namespace kq
