/*
 * Runs a function through the externally defined routine kqCallCatchingExceptions and tells
 * whether a code address lies inside that routine.
 */
#include "kernel/exceptions/ExceptionCatchingCall.h"

extern "C" kq::RuntimeObjectHeader* kqCallCatchingExceptions(kq::CatchingCallFunction function, void* argument);
extern "C" const uint8_t kqCallCatchingExceptionsEnd[];

namespace kq {

RuntimeObjectHeader* CallCatchingExceptions(CatchingCallFunction function, void* argument) {
  return kqCallCatchingExceptions(function, argument);
}

const uint8_t* CatchingCallCodeEnd(const void* address) {
  const auto* start = reinterpret_cast<const uint8_t*>(&kqCallCatchingExceptions);
  const auto* at = static_cast<const uint8_t*>(address);
  // The range is half open: the first byte of the routine counts as inside, the end symbol itself
  // gives nil.
  return at >= start && at < kqCallCatchingExceptionsEnd ? kqCallCatchingExceptionsEnd : nullptr;
}

}  // namespace kq
