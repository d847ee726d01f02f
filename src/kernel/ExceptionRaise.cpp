/*
 * Both raises return at once, so callers must be ready to carry on.
 */
#include "kernel/ExceptionRaise.h"

namespace kq {

void RaiseNilObjectException() {}

void RaiseIllegalCastException() {}

}  // namespace kq
