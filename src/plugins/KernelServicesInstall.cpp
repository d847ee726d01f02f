#include "plugins/KernelServicesInstall.h"

#include "kernel/registration/PluginClassPoint.h"
#include "plugins/PluginClassBuild.h"
#include "plugins/PluginClassRegistry.h"
#include "plugins/PluginPropertyInfo.h"

namespace kq {
namespace {

// A class that is not built yet is not found: the class made from it would be kept.
ObjectDefinition* CompleteClassOrControl(TULOstring name) {
  ObjectDefinition* definition = PluginClassOrControlLookup(name);
  return definition && PluginDefinitionIsComplete(definition) ? definition : nullptr;
}

const PluginClassOperations kPluginClasses = {&CompleteClassOrControl, &PluginPropertyInfoForget};

}  // namespace

void InstallPluginClassesIntoKernel() { gPluginClasses.Install(&kPluginClasses); }

}  // namespace kq
