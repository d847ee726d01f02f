/*
 * Defines the point with a default table: an empty action, a nil entry pointer and a zero.
 */
#include "kernel/registration/GlobalFunctionsPoint.h"

namespace kq {
namespace {

const GlobalFunctionOperations kNoGlobalFunctions = {
    [] {},
    []() -> const ClassMethodEntry* { return nullptr; },
    [] { return uint32_t{0}; },
};

}  // namespace

RegistrationPoint<GlobalFunctionOperations> gGlobalFunctionTable(&kNoGlobalFunctions);

}  // namespace kq
