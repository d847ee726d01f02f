// Linking planned imports into placed code: run-time functions from the
// export table, library functions, block addresses and string constants.
#pragma once

#include "kernel/loader/LoaderPlan.h"

namespace kq {

// Sites of imports that cannot be resolved are reported and lead to an entry
// that raises FunctionNotFoundException (LoaderUnresolved.h).
void ApplyImports(const ImportPlan& imports, uint8_t* code, uint8_t* data);

}  // namespace kq
