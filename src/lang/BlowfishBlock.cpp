#include "lang/Blowfish.h"
#include "lang/MemoryBlock.h"
#include "lang/UnsupportedFormatRaise.h"

namespace kq {
namespace {

using HalvesTransform = void (*)(const BlowfishObject* cipher, uint32_t* xl, uint32_t* xr);

// Each 8-byte block in place, its halves read and written through the
// block's own accessors so that they follow its byte order.
void TransformBlocks(const BlowfishObject* cipher, MemoryBlockObject* block, HalvesTransform transform,
                     const char* sizeMessage) {
  if (!block || !block->data) return;
  if (block->size % 8 != 0) {
    RaiseUnsupportedFormatException(sizeMessage);
    return;
  }
  for (int32_t k = 0; k < block->size; k += 8) {
    auto xl = static_cast<uint32_t>(memoryGetLong(block, k));
    auto xr = static_cast<uint32_t>(memoryGetLong(block, k + 4));
    transform(cipher, &xl, &xr);
    memorySetLong(block, k, static_cast<int32_t>(xl));
    memorySetLong(block, k + 4, static_cast<int32_t>(xr));
  }
}

}  // namespace

void BlowfishEncipherByBlock(BlowfishObject* cipher, MemoryBlockObject* block) {
  TransformBlocks(cipher, block, BlowfishEncipherHalves, "The data being encrypted must be in multiples of 8 bytes");
}

void BlowfishDecipherByBlock(BlowfishObject* cipher, MemoryBlockObject* block) {
  TransformBlocks(cipher, block, BlowfishDecipherHalves, "The data being decrypted must be in multiples of 8 bytes");
}

}  // namespace kq
