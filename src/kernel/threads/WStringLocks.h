// Lock counts of the wide strings the run-time hands out, kept by address so
// that compiled code can share one array and the last unlock frees it.
#pragma once

#include "kernel/strings/ExportedStrings.h"

namespace kq {

// Starts counting a newly made wide string with one lock.
void RegisterWString(WString w);

}  // namespace kq
