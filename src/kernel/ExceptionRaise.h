// Where the object model raises exceptions into compiled code. Each raise
// returns to its caller, which then returns its neutral value. Until the
// exception dispatcher exists, these raise nothing.
#pragma once

namespace kq {

void RaiseNilObjectException();
void RaiseIllegalCastException();

}  // namespace kq
