// Finds the first export-table entry of a name, ignoring ASCII case, in about
// one hash probe: the loader resolves every import of an application this way
// instead of scanning thousands of entries per import.
#pragma once

#include <cstdint>

#include "kernel/loader/RelocEntry.h"

namespace kq {

class ExportIndex {
 public:
  ExportIndex() = default;
  ExportIndex(const ExportIndex&) = delete;
  ExportIndex& operator=(const ExportIndex&) = delete;
  ~ExportIndex();

  // Keeps an earlier entry of the same name: the first in table order wins.
  void Add(RelocEntry* entry);
  // name holds length bytes; it need not be NUL-terminated.
  RelocEntry* Find(const char* name, uint32_t length) const;

 private:
  struct Slot {
    uint32_t hash;
    uint32_t length;
    RelocEntry* entry;
  };

  void Grow();
  uint32_t SlotOf(const char* name, uint32_t length, uint32_t hash) const;

  Slot* mSlots = nullptr;
  uint32_t mCapacity = 0;  // a power of two
  uint32_t mCount = 0;
};

bool AsciiEqualNoCase(const char* a, const char* b);

}  // namespace kq
