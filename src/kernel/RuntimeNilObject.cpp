/*
 * Forwards to the nil-object raise and returns when that does.
 */
#include "kernel/RuntimeNilObject.h"

#include "kernel/ExceptionRaise.h"

namespace kq {

void RuntimeNilObject() { RaiseNilObjectException(); }

}  // namespace kq
