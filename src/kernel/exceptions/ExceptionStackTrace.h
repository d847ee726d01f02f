// The Stack of a raised exception: the names of the compiled functions that
// the frames from the raise upwards return into, innermost first.
#pragma once

#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionFrameWalk.h"

namespace kq {

// Replaces the exception's Stack with the names the walk from start finds.
void ExceptionFillStack(RuntimeException* exception, StackFrame* start);

}  // namespace kq
