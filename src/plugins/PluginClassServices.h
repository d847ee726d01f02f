// Classes, instances, interface routines and property descriptions that
// plug-ins ask for by name or index.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeClass.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

// Exported. The run-time class of that name (any case): compiled code's
// first, else the class library's or a plug-in's, converted; nil for none,
// and for a plug-in class not built yet (while the libraries load).
RuntimeClass* pluginObjectType(const char* name);
// A new instance of the class of that name (the caller's reference), or nil;
// nil too for a plug-in class not built yet.
RuntimeObjectHeader* PluginNewInstance(const char* name);
// The function by which the object's class implements the routine of the
// interface; nil when no interface has the name or the class does not implement it.
void* GetInterfaceRoutine(RuntimeObjectHeader* object, const char* interfaceName, const char* routineName);
// The index-th property's accessors, parameter and declaration ("Width As
// Int32", a new string; optional); false, and nothing written, for an index
// outside the class's properties or a nil class.
bool TULOGetClassProperty(RuntimeClass* c, int32_t index, void** getter, void** setter, uint32_t* parameter,
                          TULOstring* declaration);

}  // namespace kq
