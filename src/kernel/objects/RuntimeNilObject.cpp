/*
 * Answers a nil dereference in compiled code by raising NilObjectException.
 */
#include "kernel/objects/RuntimeNilObject.h"

#include "kernel/exceptions/ExceptionRaise.h"

namespace kq {

void RuntimeNilObject() { RaiseNilObjectException(); }

}  // namespace kq
