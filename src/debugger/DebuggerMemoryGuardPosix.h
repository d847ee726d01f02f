// Access to addresses that the front end names. They may be unmapped or
// read-only: a fault ends the access, not the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kernel/strings/StringRecord.h"

namespace kq {

// The most one request may read or write; longer requests get no answer.
constexpr uint32_t kDebuggerLargestAccess = 16u << 20;

// False when any byte could not be read; out is then undefined.
bool DebuggerReadMemory(uintptr_t address, void* out, size_t count);
// False, with nothing written, when any byte of the range is not writable.
bool DebuggerWriteMemory(uintptr_t address, const void* in, size_t count);

// Calls call(argument), the application's or the run-time's code that the
// front end named; false when it faulted, its work abandoned where it stood.
bool DebuggerGuardedCall(void (*call)(void* argument), void* argument);

// A copy of the string record at address, with its encoding; false when the
// record or its text cannot be read. A text longer than kDebuggerLargestAccess
// is cut to about that many bytes, at a character of UTF-8, and ends in "…".
bool DebuggerReadStringRecord(uintptr_t address, TULOstring* copy);

template <typename T>
bool DebuggerReadValue(uintptr_t address, T* value) {
  return DebuggerReadMemory(address, value, sizeof(T));
}

}  // namespace kq
