// The classes and interfaces that plug-ins register. Each is wrapped in an
// ObjectDefinition so that the class library treats it like an intrinsic
// class; its members are added only when all libraries are loaded.
#pragma once

#include "plugins/PluginDefinitions.h"
#include "plugins/PluginLoadedDefinition.h"

namespace kq {

using LoadedClass = PluginLoadedDefinition<PluginClassDefinition>;
static_assert(offsetof(LoadedClass, definition) == 4, "the definition follows the list link");

// Exported. Refused silently below API version 3 (interfaces: 4), without a
// current plug-in, and for a name that an intrinsic class or the library's own
// class or control has. A name that another library's class or control has,
// or a version newer than the run-time knows, refuses the library.
void PluginRegisterClass(PluginClassDefinition* record);
void PluginRegisterInterface(PluginInterfaceDefinition* record);

// The newest registered class, or nil.
LoadedClass* PluginClassListHead();
// The plug-in class whose definition it is, or nil.
LoadedClass* LoadedClassOf(const ObjectDefinition* definition);
// Names compare without regard to case; nil when no plug-in class has it.
ObjectDefinition* PluginClassLookup(TULOstring name);

// A plug-in class first, then a plug-in control; nil when neither has the name.
ObjectDefinition* PluginClassOrControlLookup(TULOstring name);

// The intrinsic class, plug-in class or control that has the name, the
// database classes also under their old names; nil when the name is free.
ObjectDefinition* PluginTakenNameLookup(const char* name);

// Whether the name is taken (as PluginTakenNameLookup finds it). A name that
// another library's class or control has refuses the current library: two
// builds of one vendor's plug-in carried together cannot both be served.
bool PluginNameIsTaken(const char* name);

// Takes what the refused library registered off the class list and out of
// the name lookups.
void PluginClassesWithdraw(const PluginRecord* plugin);

// The definition of an intrinsic class, plug-in class or control, after mapping the names
// that older class libraries used; nil when none has the name.
ObjectDefinition* PluginClassAliasLookup(const char* name);

}  // namespace kq
