// Plug-ins are built by their vendors, often without frame pointers, so the
// chain of saved frames that an exception walks breaks inside them. Every
// function of a plug-in that compiled code may call (its members, as class
// definitions and the plug-in entry table hand them out) is therefore reached
// through an entry of its own that notes the caller's frame and the stack slot
// of its return address while the function runs. A walk reaching a frame that
// returns into the plug-in goes on in the caller's frame, and a handler found
// there is entered when the plug-in function returns.
#pragma once

#include "kernel/exceptions/ExceptionFrameWalk.h"

namespace kq {

// The entry that calls function with the caller's arguments and hands back
// its result (%eax, %edx or the floating-point stack) unchanged. The function
// itself when it is nil or -1, or when no executable memory can be had.
void* ForeignCodeEntry(void* function);

// The innermost call through such an entry, on the current thread, whose
// return slot lies above at: the frame it left (its link the caller's frame,
// its return address where the call returns to) and that slot; false when
// there is none.
bool ForeignEntryAbove(const void* at, StackFrame** frame, const void** slot);

// True for the address where every such function returns to first.
bool IsForeignEntryReturn(const void* address);

}  // namespace kq
