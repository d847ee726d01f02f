/*
 * Lays out the instances of registered plug-in classes and gives the classes their members.
 * PluginBuildAllClasses first marks each class unbuilt, then builds them in list order, and a
 * build that meets an unbuilt plug-in super class does that one first. A dataOffset of 0 marks a
 * class still to be laid out, while BuiltClasses holds those whose members are all in place.
 * PluginDefinitionIsComplete answers from that set.
 */
#include "plugins/PluginClassBuild.h"

#include <algorithm>
#include <climits>
#include <unordered_set>
#include <vector>

#include "kernel/exceptions/RuntimeAssert.h"
#include "plugins/PluginMembers.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/plugin";
// As for controls: sizes stay within the signed 32 bits that instances and
// field offsets are counted in.
constexpr uint64_t kLargestInstanceSize = INT32_MAX;

// The classes whose build is under way, innermost last.
std::vector<LoadedClass*> gBuilding;

std::unordered_set<const LoadedClass*>& BuiltClasses() {
  static auto* built = new std::unordered_set<const LoadedClass*>;
  return *built;
}

// A definition that is no plug-in class has nothing to wait for and counts as built.
bool IsUnbuilt(const ObjectDefinition* definition) {
  const LoadedClass* loaded = LoadedClassOf(definition);
  return loaded && BuiltClasses().count(loaded) == 0;
}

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

// The super class comes first because its objectSize is where this class's data starts: with a
// super class of 40 bytes and 12 bytes of data, dataOffset is 40 and objectSize 52.
void PluginBuildClassDefinition(LoadedClass* loaded) {
  gBuilding.push_back(loaded);
  PluginClassDefinition* record = loaded->record;
  ObjectDefinition* definition = &loaded->definition;
  ObjectDefinition* super = BuiltSuperDefinition(record);
  const uint32_t dataOffset = super ? super->objectSize : kObjectHeaderSize;
  // The sum is taken in 64 bits, as two 32-bit sizes could wrap round to a small one. A refusal
  // comes before the definition is changed, and must also leave gBuilding as it was.
  if (uint64_t{dataOffset} + record->dataSize > kLargestInstanceSize) {
    gBuilding.pop_back();
    return;
  }
  definition->super = super;
  definition->objectSize = dataOffset + record->dataSize;
  record->dataOffset = dataOffset;
  PluginAddProperties(definition, record->properties, record->propertyCount, dataOffset, record->dataSize, false);
  PluginAddMethods(definition, record->methods, record->methodCount, record->version);
  PluginAddEvents(definition, record->events, record->eventCount);
  PluginAddEventInstances(definition, record->eventInstances, record->eventInstanceCount);
  PluginAddInterfaces(definition, record->interfaces);
  // Entered only after the last members are added, so a half-built class never counts as complete.
  BuiltClasses().insert(loaded);
  gBuilding.pop_back();
}

bool PluginDefinitionIsComplete(const ObjectDefinition* definition) {
  for (const ObjectDefinition* d = definition; d; d = d->super) {
    if (IsUnbuilt(d)) return false;
    for (const ObjectInterfaceNode* node = d->interfaces; node; node = node->next) {
      if (IsUnbuilt(node->interface)) return false;
    }
  }
  return true;
}

void PluginBuildAllClasses() {
  // All offsets are cleared before the first build, since a build may reach a super class further
  // down the list.
  for (LoadedClass* loaded = PluginClassListHead(); loaded; loaded = loaded->next) loaded->record->dataOffset = 0;
  for (LoadedClass* loaded = PluginClassListHead(); loaded; loaded = loaded->next) {
    // Built already, as the super class of an earlier one.
    if (loaded->record->dataOffset != 0) continue;
    if (PluginCurrent()) ReportFailure(kSourcePath, 0, "!loadingPlugin");
    PluginSetCurrent(loaded->plugin);
    PluginBuildClassDefinition(loaded);
    PluginSetCurrent(nullptr);
  }
}

}  // namespace kq
