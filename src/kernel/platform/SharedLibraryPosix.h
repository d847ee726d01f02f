// Opening shared libraries by name, also where the dynamic loader alone cannot
// find them, and resolving the external functions compiled code declares.
#pragma once

#include "kernel/strings/StringRecord.h"

namespace kq {

// dlopen of the name, of the name + ".so", of the targets of its symbolic
// links, and of the paths the loader cache lists for it; nil when none opens.
// A name without "/" is never looked for in the current folder.
void* LoadSharedLibrary(const char* name);

// LoadSharedLibrary, then the libraries a GNU linker script of that name
// (or name + ".so", at that path when it has a "/", and in /usr/local/lib,
// /usr/lib, /lib) names in GROUP.
void* OpenExternalLibrary(const char* name);

// Exported. The function's address in the library, or nil. Libraries and
// functions are cached by their names' text, failures too, so a library that
// failed to open is not tried again.
void* LoadFunctionPointerFromLibrary(StringRecord* function, StringRecord* library);

// Exported. The first argument is not used.
bool IsFunctionAvailable(void* unused, StringRecord* function, StringRecord* library);

}  // namespace kq
