// What a saved frame tells a debugger: the compiled function its return
// address lies in and how far into it.
#pragma once

#include <cstdint>

#include "kernel/exceptions/ExceptionFrameWalk.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// False when the frame's link or return address is 0, or the return address
// lies outside the compiled code. name is a new reference (nil without a
// symbols block).
bool FrameSymbolLookup(const StackFrame* frame, TULOstring* name, uint32_t* offset, uint8_t** returnAddress);

}  // namespace kq
