// Helpers for tests of the plug-in host. Registrations last as long as the
// test program, so every test registers under names of its own.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/IntrinsicClassRegistry.h"
#include "plugins/PluginDefinitions.h"
#include "plugins/PluginRecord.h"

namespace kq::test {

// A new plug-in record, current for the holder's lifetime, at an API version.
struct CurrentPlugin {
  explicit CurrentPlugin(uint32_t apiVersion) : plugin(PluginRecordNew()) {
    plugin->apiVersion = apiVersion;
    PluginSetCurrent(plugin);
  }
  ~CurrentPlugin() { PluginSetCurrent(nullptr); }
  CurrentPlugin(const CurrentPlugin&) = delete;
  CurrentPlugin& operator=(const CurrentPlugin&) = delete;

  PluginRecord* plugin;
};

// The intrinsic class of that name, registered for the rest of the test
// program on first use.
inline ObjectDefinition* TestIntrinsicClass(const char* name) {
  TULOstring key = StringFromLiteral(name);
  ObjectDefinition* definition = IntrinsicClassLookup(key);
  StringRelease(key);
  if (definition) return definition;
  definition = NewBuiltDefinition(name, nullptr, kObjectHeaderSize);
  RegisterIntrinsicClass(definition);
  return definition;
}

// The accessor word that asks for the default accessor.
inline void* const kDefault = reinterpret_cast<void*>(-1);

template <typename Function>
void* Code(Function function) {
  return reinterpret_cast<void*>(function);
}


// A class record with no members yet.
inline PluginClassDefinition ClassRecord(uint32_t version, const char* name, const char* superName = nullptr,
                                         uint32_t dataSize = 0) {
  PluginClassDefinition record{};
  record.version = version;
  record.name = name;
  record.superName = superName;
  record.dataSize = dataSize;
  return record;
}

inline PluginPropertyDefinition PropertyRecord(const char* name, const char* typeName, void* getter, void* setter,
                                               uint32_t parameter, uint32_t flags = 0) {
  PluginPropertyDefinition record{};
  record.name = name;
  record.typeName = typeName;
  record.flags = flags;
  record.getter = getter;
  record.setter = setter;
  record.parameter = parameter;
  return record;
}

// A method entry of the 12-byte form of records before version 7.
struct ShortMethod {
  void* function;
  void* setter;
  const char* declaration;
};
static_assert(sizeof(ShortMethod) == 12, "short method entry");

}  // namespace kq::test
