// The records of the language's global functions, in the language's table order.
// The top floor (app/) defines them: they name functions of every subsystem.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"

namespace kq {

// Completes the records that name class-library types or carry string
// defaults; runs once, so it is called before the records are registered.
void GlobalFunctionTableComplete();

const ClassMethodEntry* GlobalFunctionTable();
uint32_t GlobalFunctionTableCount();

}  // namespace kq
