// Reading an application payload out of the bytes of an executable. Pure
// functions over bytes: nothing here touches memory protection or files.
#pragma once

#include <string>

#include "sdk/PayloadFormat.h"  // the format is shared with the payload builder
#include "kernel/loader/LoaderBytes.h"

namespace kq {

struct PayloadBlocks {
  ByteView blocks[kPayloadBlockCount];  // indexed by PayloadBlock
  uint32_t resourcesFileBase = 0;       // file offset of the first resource byte

  const ByteView& operator[](PayloadBlock which) const { return blocks[which]; }
};

enum class PayloadSearch { kFound, kAbsent, kDamaged };

// Looks for the payload section of an ELF file image and splits it into its
// six blocks. kAbsent when the image is not a 32-bit ELF file or has no such
// section; kDamaged, with *error set, when a table or block lies outside its
// bounds.
PayloadSearch ReadPayloadFromImage(ByteView image, PayloadBlocks* blocks, std::string* error);

}  // namespace kq
