// The host's record of a class or module that a plug-in registered: the
// plug-in's own record wrapped in a definition of the class library.
#pragma once

#include <cstddef>

#include "kernel/objects/ClassDefinition.h"
#include "plugins/PluginRecord.h"

namespace kq {

template <typename Record>
struct PluginLoadedDefinition {
  PluginLoadedDefinition* next;  // the one registered before this one
  ObjectDefinition definition;
  PluginRecord* plugin;
  Record* record;
};

// A record for the current plug-in whose definition is named after the plug-in's record.
template <typename Record>
PluginLoadedDefinition<Record>* NewPluginLoadedDefinition(PluginLoadedDefinition<Record>* next, Record* record) {
  auto* loaded = new PluginLoadedDefinition<Record>{next, {}, PluginCurrent(), record};
  ObjectDefinitionConstructor(&loaded->definition);
  loaded->definition.builtFlag = 1;
  loaded->definition.className = StringFromLiteral(record->name);
  return loaded;
}

}  // namespace kq
