// Making a saved frame return somewhere else than where it was called from.
#pragma once

#include <cstdint>

#include "kernel/exceptions/ExceptionFrameWalk.h"

namespace kq {

// The frame's function returns to address. A frame the compiler realigned at
// entry returns through the caller's original return address, not through the
// copy next to its saved frame pointer: both change.
void RedirectFrameReturn(StackFrame* frame, uint8_t* address);

}  // namespace kq
