// Whether the tables that a plug-in's registration record points to lie
// inside the plug-in's library as the loader mapped it. The counts come from
// the plug-in: a count past its table's end would have the host read, and
// call through, whatever lies beyond.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "plugins/PluginRecord.h"

namespace kq {

struct PluginTable {
  const void* entries;
  uint32_t count;
  uint32_t entrySize;
};

// True when every table with entries lies within one loaded segment of the
// plug-in's library, and for a plug-in without a library (one that is no
// loaded library of its own). Otherwise "<library>: the tables of <name> lie
// outside the library; <name> is not registered." on standard error, and false.
bool PluginTablesLieInLibrary(const PluginRecord* plugin, const char* name, std::initializer_list<PluginTable> tables);

}  // namespace kq
