// The application's exception catch: the compiled Application class supplies
// a method "_CallFunctionWithExceptionHandling" that calls a function inside
// a protected region, so an exception raised during one main-loop iteration
// or one start-up event unwinds only that call.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"

namespace kq {

using CaughtFunction = void (*)();

// Calls function under the catch of the application object's class and
// returns the catch's result. The method is looked up once per process. A
// missing object, function or method is reported; without the object or the
// method the function is called directly, and the result is 0.
int32_t CallWithApplicationCatch(RuntimeObjectHeader* application, CaughtFunction function);

// The same under the catch of the kernel's application object.
int32_t CallFunctionWithExceptionHandling(CaughtFunction function);

}  // namespace kq
