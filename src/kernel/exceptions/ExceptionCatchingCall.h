// A protected region of the run-time's own, for calls into application code
// whose exceptions must not reach the application: the debugger's calls of
// getters and exports while the program is stopped. The raise finds this
// region's handler, with the same markers as compiled code, before any
// handler of the program's frames further down the stack.
#pragma once

#include "kernel/objects/RuntimeObject.h"

namespace kq {

using CatchingCallFunction = void (*)(void* argument);

// Calls function(argument). An exception raised under it and not handled on
// the way comes back here: function still runs on to its return, and the
// result is the exception, with a reference the caller releases. Nil when
// nothing was raised.
RuntimeObjectHeader* CallCatchingExceptions(CatchingCallFunction function, void* argument);

// The end of the region's code when address lies in it, else nil: the raise
// searches the region's markers from address up to there.
const uint8_t* CatchingCallCodeEnd(const void* address);

}  // namespace kq
