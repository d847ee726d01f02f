// Merges relocatable objects into the code and data blocks and turns every
// relocation of the code into an import record or a word fixed at build time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "ElfObject.h"

namespace kq {

// Undefined symbols named kLibraryFunctionPrefix + library + "__" + function
// are functions of an external shared library.
inline constexpr char kLibraryFunctionPrefix[] = "__kqlib_";
inline constexpr char kLibraryFunctionSeparator[] = "__";

struct CodeSymbol {
  uint32_t offset;
  std::string name;
};

struct LinkedProgram {
  Bytes code;
  Bytes data;
  Bytes imports;
  std::vector<CodeSymbol> functions;  // ascending code offsets
};

// The function that the applications declare as their entry. The loader
// starts at code offset 0, so a code symbol of this name elsewhere is refused
// rather than packed into a program that would start in another function.
inline constexpr char kEntryName[] = "Main";

// Throws a PackError for whatever the payload cannot express.
LinkedProgram LinkObjects(const std::vector<ElfObject>& objects);

}  // namespace kq
