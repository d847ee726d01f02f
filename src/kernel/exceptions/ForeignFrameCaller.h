// The frame beyond the frames of foreign code (a plug-in's, built by its
// vendor, often without frame pointers) that an exception's walk meets: the
// frame of the compiled code or run-time function that called into it, found
// at raise time from the code addresses on the stack.
#pragma once

#include <cstdint>

#include "kernel/exceptions/ExceptionFrameWalk.h"

namespace kq {

// True for a code address whose functions keep the chain of saved frames.
using KeepsFrameChain = bool (*)(const uint8_t* address);

// The innermost call, from code that keeps the chain, into foreign code
// whose return slot lies above at and below limit: a copy of the frame the
// caller left (its link the caller's frame, its return address the slot's)
// and the slot; false when there is none. Found through the unwind tables of
// the code on the current thread's stack, which gcc gives every function
// unless told not to, and where those end, on a stack that is not the current
// thread's or in code without them, as the first return address into such
// code after a call instruction, with the caller's frame the first saved frame
// above it. A return address written into the copy is the walk's to write into
// the slot.
bool ForeignFrameCaller(const void* at, const void* limit, KeepsFrameChain keepsChain, StackFrame** frame,
                        const void** slot);

}  // namespace kq
