// Entry points of the media libraries, which the run-time never links: each is
// looked up by name in a library opened at run time.
#pragma once

#include <dlfcn.h>

namespace kq {

// Stores the named function of the library (nil when the library is nil or
// lacks it) and tells whether it was found.
template <typename Function>
bool BindEntryPoint(void* library, const char* name, Function*& entry) {
  entry = library ? reinterpret_cast<Function*>(dlsym(library, name)) : nullptr;
  return entry != nullptr;
}

}  // namespace kq
