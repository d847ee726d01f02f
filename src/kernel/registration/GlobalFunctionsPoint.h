// The records of the language's global functions, in the language's table
// order: they name functions of every subsystem, so the top floor owns them
// and installs them here at start-up; until then there are none.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/registration/RegistrationPoint.h"

namespace kq {

struct GlobalFunctionOperations {
  // Completes the records that name class-library types or carry string
  // defaults; runs once, so it is called before the records are registered.
  void (*complete)();
  const ClassMethodEntry* (*table)();
  uint32_t (*count)();
};

extern RegistrationPoint<GlobalFunctionOperations> gGlobalFunctionTable;

}  // namespace kq
