// Opening a database through the data sources that plug-ins register.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// The open Database object (one reference, the caller's) of the data source
// registered under the name, given the data; nil when none opens it.
RuntimeObjectHeader* DatabaseEngineOpen(TULOstring dataSourceName, const void* data, uint32_t size);

}  // namespace kq
