/*
 * Reads and writes colours in a block's bytes as 16, 24 or 32 bits. Both entry points turn away
 * other widths before touching the block, get a checked pointer to bits / 8 bytes, and then
 * convert by width. For 24 bits the byte order is worked out here from the block's littleEndian
 * flag.
 */
#include "lang/MemoryBlock.h"
#include "lang/MemoryBlockAccess.h"
#include "lang/PackedColor.h"

namespace kq {
namespace {

// 5-5-5 colour: each channel keeps its top five bits.
uint32_t ColorFrom555(uint16_t word) {
  return PackedColor((word >> 10 & 0x1F) << 3, (word >> 5 & 0x1F) << 3, (word & 0x1F) << 3);
}

// The low three bits of each channel are lost: 255 is stored as 31 and reads back as 248.
uint16_t ColorTo555(uint32_t color) {
  return static_cast<uint16_t>((PackedRed(color) >> 3) << 10 | (PackedGreen(color) >> 3) << 5 |
                               PackedBlue(color) >> 3);
}

// Three bytes red, green, blue in big-endian order; blue, green, red in little-endian order.
uint32_t Load24(const MemoryBlockObject* block, const uint8_t* bytes) {
  return block->littleEndian ? PackedColor(bytes[2], bytes[1], bytes[0]) : PackedColor(bytes[0], bytes[1], bytes[2]);
}

void Store24(const MemoryBlockObject* block, uint8_t* bytes, uint32_t color) {
  const uint8_t channels[3] = {PackedRed(color), PackedGreen(color), PackedBlue(color)};
  // With littleEndian set, red (i = 0) lands in bytes[2].
  for (int i = 0; i < 3; ++i) bytes[block->littleEndian ? 2 - i : i] = channels[i];
}

}  // namespace

uint32_t memoryGetColor(MemoryBlockObject* block, int32_t offset, int32_t bits) {
  const uint8_t* bytes;
  if (bits != 16 && bits != 24 && bits != 32) return 0;
  if (!MemoryBlockReadable(block, offset, bits / 8, &bytes)) return 0;
  if (bits == 16) return ColorFrom555(MemoryBlockLoad<uint16_t>(block, bytes));
  if (bits == 24) return Load24(block, bytes);
  // The mask drops the top byte, which the setter stores as it was given.
  return MemoryBlockLoad<uint32_t>(block, bytes) & 0xFFFFFF;
}

void memorySetColor(MemoryBlockObject* block, int32_t offset, int32_t bits, uint32_t color) {
  uint8_t* bytes;
  if (bits != 16 && bits != 24 && bits != 32) return;
  if (!MemoryBlockWritable(block, offset, bits / 8, &bytes)) return;
  if (bits == 16) {
    MemoryBlockStore(block, bytes, ColorTo555(color));
  } else if (bits == 24) {
    Store24(block, bytes, color);
  } else {
    MemoryBlockStore(block, bytes, color);
  }
}

}  // namespace kq
