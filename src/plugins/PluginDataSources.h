// The data sources through which plug-ins open databases by name.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// Opens a database of the source from the two arguments its user passes on
// (the data and its size for a database resource); the Database object, or nil.
using PluginDataSourceOpenFunction = RuntimeObjectHeader* (*)(const void* first, uint32_t second);

// Exported. Later registrations come first; a refused library's do nothing.
void RegisterDataSource(const char* name, PluginDataSourceOpenFunction open);

// What the open function of the first source of that name (compared without
// regard to case) returns; nil when no source has the name.
RuntimeObjectHeader* PluginDataSourceOpen(TULOstring name, const void* first, uint32_t second);

}  // namespace kq
