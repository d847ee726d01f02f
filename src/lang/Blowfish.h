// The _Blowfish class: the published Blowfish block cipher keyed by a string,
// over one 64-bit block given as two halves or over a MemoryBlock in place,
// block by block without chaining.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "lang/BlowfishConstants.h"

namespace kq {

struct MemoryBlockObject;

struct BlowfishObject {
  RuntimeObjectHeader header;
  uint32_t s[4][256];
  uint32_t p[kBlowfishRounds + 2];
};
static_assert(sizeof(BlowfishObject) == 4192 && offsetof(BlowfishObject, s) == 24 &&
                  offsetof(BlowfishObject, p) == 4120,
              "Blowfish object");

ObjectDefinition* BlowfishClassDefinition();

// One 64-bit block in place; the halves are the block's high and low words.
void BlowfishEncipherHalves(const BlowfishObject* cipher, uint32_t* xl, uint32_t* xr);
void BlowfishDecipherHalves(const BlowfishObject* cipher, uint32_t* xl, uint32_t* xr);

// Exported. A nil key is reported and leaves the tables as they were; the
// key ends at its first NUL byte.
void BlowfishInitialize(BlowfishObject* cipher, TULOstring init);
void BlowfishEncipher(BlowfishObject* cipher, int32_t* xl, int32_t* xr);
void BlowfishDecipher(BlowfishObject* cipher, int32_t* xl, int32_t* xr);
// The block's size must be a multiple of 8, else UnsupportedFormatException
// and the block stays as it was; a nil or empty block is left alone.
void BlowfishEncipherByBlock(BlowfishObject* cipher, MemoryBlockObject* block);
void BlowfishDecipherByBlock(BlowfishObject* cipher, MemoryBlockObject* block);

}  // namespace kq
