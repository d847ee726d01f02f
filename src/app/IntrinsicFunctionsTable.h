// The records of the language's global functions, in the language's table
// order. They name functions of every subsystem, so this floor defines them
// and hands them to the kernel's registry.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"

namespace kq {

// Completes the records that name class-library types or carry string
// defaults; runs once, so it is called before the records are registered.
void GlobalFunctionTableComplete();

const ClassMethodEntry* GlobalFunctionTable();
uint32_t GlobalFunctionTableCount();

// Lets the kernel register the records; called once at start-up.
void InstallGlobalFunctionsIntoKernel();

}  // namespace kq
