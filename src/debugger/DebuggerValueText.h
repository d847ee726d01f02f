// Texts of run-time values as answers carry them. Every record is read through
// the fault guard: the front end names it, and it may be none.
#pragma once

#include <cstdint>
#include <string>

#include "kernel/strings/StringRecord.h"

namespace kq {

// The UTF-8 bytes of a string (empty for nil).
std::string DebuggerUTF8Text(TULOstring s);

// The class name of the object at address; false when it cannot be read.
bool DebuggerClassNameText(uintptr_t object, std::string* name);

// H8 of the object, then a blank and its class name when it is not nil;
// false when a class name cannot be read.
bool DebuggerObjectText(uintptr_t object, std::string* text);

// Whether the address is an object that has not been destroyed: only such an
// object's own operations may be called.
bool DebuggerIsLiveObject(uintptr_t address);

// The answer value of a variant: its VarType and what it holds.
bool DebuggerVariantText(uintptr_t variant, std::string* text);

}  // namespace kq
