// Giving registered plug-in classes their members. This waits until every
// library is loaded, so that a class may derive from a class that a library
// loaded after its own registers.
#pragma once

#include "plugins/PluginClassRegistry.h"

namespace kq {

// Builds an unbuilt plug-in super class first; the plug-in's data follows the
// super class's instance, or the object header when there is none. A class
// whose instance would not fit in 2^31 bytes is refused: it stays unbuilt.
void PluginBuildClassDefinition(LoadedClass* loaded);

// False while the definition, one of its super classes or an interface it
// implements is a plug-in class that has not been built: a run-time class made
// from it now would lack the members for good, and its constructor would not
// know where its data starts.
bool PluginDefinitionIsComplete(const ObjectDefinition* definition);

// Builds every registered class once, each with its own plug-in current.
void PluginBuildAllClasses();

}  // namespace kq
