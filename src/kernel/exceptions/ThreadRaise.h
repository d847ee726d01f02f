// The exceptions the scheduler and the locks raise into application code.
// Each returns to its caller, which then returns its neutral value.
#pragma once

#include <cstdint>

namespace kq {

void RaiseThreadEndException();
void RaiseThreadAlreadyRunningException(const char* message);
void RaiseIllegalLockingException(const char* message, int32_t errorNumber);
void RaiseStackOverflowException();

}  // namespace kq
