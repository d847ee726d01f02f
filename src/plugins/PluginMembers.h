// Turning the member entries of plug-in records into the items of a class
// definition: properties, methods, events, event handlers and interfaces.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "plugins/PluginDefinitions.h"

namespace kq {

// Appends a property per entry that has a name and whose type names
// something; a default accessor (getter or setter -1) reads the value at
// dataStart + the entry's parameter, so an entry whose value would not lie
// within the dataSize bytes there is left out. A control's default setter of
// an entry flagged to redraw refreshes its pane.
void PluginAddProperties(ObjectDefinition* definition, PluginPropertyDefinition* entries, uint32_t count,
                         uint32_t dataStart, uint32_t dataSize, bool isControl);

// Puts the entry's method at the front of the definition's methods; false,
// and nothing added, when its declaration does not parse. A function of -1
// becomes an entry that raises; a setter of -1 means none.
bool CustomControlMethodNew(ObjectDefinition* definition, const PluginMethodDefinition* entry);

// Every method of an array whose entry size follows the record version.
void PluginAddMethods(ObjectDefinition* definition, uint8_t* methods, uint32_t count, uint32_t version);

// Appends the entry's event, numbered after the others, and writes the hook
// into the entry; nothing when its declaration does not parse.
void PluginBuildEventList(ObjectDefinition* definition, PluginEventDefinition* entry);

void PluginAddEvents(ObjectDefinition* definition, PluginEventDefinition* entries, uint32_t count);

// Handlers for events of super classes, each put at the front of the list.
void PluginAddEventInstances(ObjectDefinition* definition, const PluginEventInstanceDefinition* entries,
                             uint32_t count);

// Adds each of the ","-separated names that names an interface.
void PluginAddInterfaces(ObjectDefinition* definition, const char* names);

}  // namespace kq
