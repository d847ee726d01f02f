// Where the sites of an import that could not be linked lead, so that an
// application reaching one gets an exception it can handle instead of a jump
// to a chain offset or to address 0.
#pragma once

#include <string_view>

namespace kq {

// An entry of its own for the import: a call to it raises
// FunctionNotFoundException ("Could not load <name> from <library>") into the
// compiled caller's handler and then returns 0. Nil when no executable memory
// can be had.
void* UnresolvedImportEntry(std::string_view name, std::string_view library);

}  // namespace kq
