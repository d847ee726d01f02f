// The start and end of an application built for debugging, called in place
// of RuntimeInit and RuntimeExit.
#pragma once

#include <cstdint>

namespace kq {

// Exported.
void DebugRuntimeInit();
int32_t RuntimeDebuggerShutdown();

}  // namespace kq
