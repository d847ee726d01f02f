// Where the sites of imports that could not be linked lead, so that an
// application that reaches one ends with a message instead of jumping to a
// chain offset or to address 0.
#pragma once

namespace kq {

// Reports on standard error, runs the shutdown tasks and ends the process with status 1.
[[noreturn]] void LoaderUnavailableFunction();

}  // namespace kq
