#include "plugins/KernelServicesInstall.h"

#include "kernel/registration/PluginClassPoint.h"
#include "plugins/PluginClassRegistry.h"

namespace kq {
namespace {

const PluginClassOperations kPluginClasses = {&PluginClassOrControlLookup};

}  // namespace

void InstallPluginClassesIntoKernel() { gPluginClasses.Install(&kPluginClasses); }

}  // namespace kq
