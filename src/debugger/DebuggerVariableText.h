// The texts that a pointer in an application's variable may lead to, each
// copied through the fault guard into a string of the run-time's own.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

// Each returns false when a byte cannot be read or the text is longer than
// the largest access; a nil pointer gives the empty string.

// The bytes up to and including the terminating NUL, encoding unspecified.
bool DebuggerReadCStringAt(uintptr_t pointer, TULOstring* text);
// The length byte and that many bytes, encoding unspecified.
bool DebuggerReadPStringAt(uintptr_t pointer, TULOstring* text);
// The run-time's wide string (32-bit units up to a zero unit) as UTF-16,
// terminating zero included.
bool DebuggerReadWStringAt(uintptr_t pointer, TULOstring* text);

}  // namespace kq
