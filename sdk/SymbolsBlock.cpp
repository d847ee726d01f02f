/*
 * Builds pairs and names in one pass, gathering names in a second buffer whose size before each
 * append is that name's offset.
 */
#include "SymbolsBlock.h"

namespace kq {

Bytes EncodeSymbols(const std::vector<CodeSymbol>& functions) {
  Bytes block;
  if (functions.empty()) return block;
  Bytes names;
  PutU32(block, uint32_t(functions.size()));
  for (const CodeSymbol& function : functions) {
    PutU32(block, function.offset);
    PutU32(block, uint32_t(names.size()));
    PutText(names, function.name);
    PutU8(names, 0);
  }
  PutBytes(block, names);
  return block;
}

}  // namespace kq
