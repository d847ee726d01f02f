// What stands in for a plug-in method whose function is -1 (the plug-in has no
// implementation), so that compiled code that calls it gets an exception it can
// handle instead of a jump to 0xFFFFFFFF.
#pragma once

#include <string>

#include "plugins/PluginRecord.h"

namespace kq {

// The function itself, or for -1 an entry that raises FunctionNotFoundException
// "Could not load <key> from <library name>" and returns 0.
void* PluginImplementationOrStub(void* function, const std::string& key, const PluginRecord* plugin);

}  // namespace kq
