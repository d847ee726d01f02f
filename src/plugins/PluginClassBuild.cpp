#include "plugins/PluginClassBuild.h"

#include <algorithm>
#include <vector>

#include "kernel/exceptions/RuntimeAssert.h"
#include "plugins/PluginMembers.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/plugin";

// The classes whose build is under way, innermost last.
std::vector<LoadedClass*> gBuilding;

bool IsBuilding(const LoadedClass* loaded) {
  return std::find(gBuilding.begin(), gBuilding.end(), loaded) != gBuilding.end();
}

// A super chain that comes back to a class being built would never end, so
// that class gets no super class.
ObjectDefinition* BuiltSuperDefinition(const PluginClassDefinition* record) {
  if (!record->superName || !*record->superName) return nullptr;
  ObjectDefinition* super = PluginClassAliasLookup(record->superName);
  LoadedClass* superClass = LoadedClassOf(super);
  if (superClass && superClass->record->dataOffset == 0) {
    if (IsBuilding(superClass)) return nullptr;
    PluginBuildClassDefinition(superClass);
  }
  return super;
}

}  // namespace

void PluginBuildClassDefinition(LoadedClass* loaded) {
  gBuilding.push_back(loaded);
  PluginClassDefinition* record = loaded->record;
  ObjectDefinition* definition = &loaded->definition;
  definition->super = BuiltSuperDefinition(record);
  const uint32_t dataOffset = definition->super ? definition->super->objectSize : kObjectHeaderSize;
  definition->objectSize = dataOffset + record->dataSize;
  record->dataOffset = dataOffset;
  PluginAddProperties(definition, record->properties, record->propertyCount, dataOffset, false);
  PluginAddMethods(definition, record->methods, record->methodCount, record->version);
  PluginAddEvents(definition, record->events, record->eventCount);
  PluginAddEventInstances(definition, record->eventInstances, record->eventInstanceCount);
  PluginAddInterfaces(definition, record->interfaces);
  gBuilding.pop_back();
}

void PluginBuildAllClasses() {
  for (LoadedClass* loaded = PluginClassListHead(); loaded; loaded = loaded->next) loaded->record->dataOffset = 0;
  for (LoadedClass* loaded = PluginClassListHead(); loaded; loaded = loaded->next) {
    if (loaded->record->dataOffset != 0) continue;
    if (PluginCurrent()) ReportFailure(kSourcePath, 0, "!loadingPlugin");
    PluginSetCurrent(loaded->plugin);
    PluginBuildClassDefinition(loaded);
    PluginSetCurrent(nullptr);
  }
}

}  // namespace kq
