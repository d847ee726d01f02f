// The export table: the names under which compiled applications and plug-ins
// find run-time functions. Entries are shared with separately compiled code.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

struct RelocEntry {
  const char* name;  // never freed
  void* code;        // cdecl
  uint32_t reserved1;
  uint32_t reserved2;
};
static_assert(sizeof(RelocEntry) == 16 && offsetof(RelocEntry, name) == 0 && offsetof(RelocEntry, code) == 4,
              "export entry layout");

int32_t RelocEntryCount();
RelocEntry* RelocEntryAt(int32_t index);
RelocEntry* RelocEntryLookup(TULOstring name);
void RelocEntryRegister(const char* name, void* function);

// What the loader links against: the first entry in table order whose name
// equals the text in the size bytes at text ignoring ASCII case, or nil. The
// text ends at its first NUL, if any, as no entry's name holds one.
RelocEntry* RelocEntryFindFirst(const char* text, uint32_t size);
RelocEntry* RelocEntryFindFirst(const char* name);

// The built-in entries, gathered from every subsystem's export list by the
// top floor (app/), which alone knows every subsystem.
extern RelocEntry gBuiltinExports[];
extern const int32_t kBuiltinExportCount;

}  // namespace kq
