// The symbols block: u32 count, count pairs {code offset, name offset}, then
// the NUL-terminated names; name offsets count from the end of the pairs.
#pragma once

#include <vector>

#include "ByteWriter.h"
#include "ObjectLinker.h"

namespace kq {

// An empty block when there are no functions.
Bytes EncodeSymbols(const std::vector<CodeSymbol>& functions);

}  // namespace kq
