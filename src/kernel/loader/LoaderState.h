// What the loader keeps for the life of the process.
#pragma once

#include <vector>

#include "kernel/loader/LoaderPlan.h"

namespace kq {

struct LoadedApplication {
  uint8_t* code = nullptr;
  uint32_t codeSize = 0;
  uint8_t* data = nullptr;
  uint32_t dataSize = 0;
  ByteView symbols;  // size 0: no symbols block
  std::vector<SymbolRecord> symbolRecords;
  const uint8_t* resources = nullptr;  // the resource manager's entries point into it
  const uint8_t* options = nullptr;    // and into this, for the version record
};

// Replaces what an earlier load kept; the symbol table is built again on first use.
void LoaderKeep(LoadedApplication application);

}  // namespace kq
