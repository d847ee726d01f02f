// Giving registered plug-in classes their members. This waits until every
// library is loaded, so that a class may derive from a class that a library
// loaded after its own registers.
#pragma once

#include "plugins/PluginClassRegistry.h"

namespace kq {

// Builds an unbuilt plug-in super class first; the plug-in's data follows the
// super class's instance, or the object header when there is none.
void PluginBuildClassDefinition(LoadedClass* loaded);

// Builds every registered class once, each with its own plug-in current.
void PluginBuildAllClasses();

}  // namespace kq
