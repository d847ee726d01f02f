// Members of an object's class found by name, ignoring case, as plug-ins, the
// debugger and the run-time's own services look them up.
#pragma once

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

// Exported. The function of the first method of the object's class named
// name, or nil.
void* ClassLookupMemberByName(RuntimeObjectHeader* object, TULOstring name);

// Exported. As ClassLookupMemberByName, but only when the object's class
// implements the interface of the definition.
void* ObjectFindInterfaceMethod(RuntimeObjectHeader* object, const ObjectDefinition* interfaceDefinition,
                                TULOstring name);

// Exported. Whether the object is an instance of the class of the definition
// (of any class of its name: compiled code may declare one after the run-time
// built its own); false when no class of that definition exists.
bool ObjectIsAClassNamed(RuntimeObjectHeader* object, const ObjectDefinition* definition);

}  // namespace kq
