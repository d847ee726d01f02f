#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "graphics/BitmapDecoding.h"
#include "kernel/strings/ByteOrder.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

constexpr const char* kSourcePath = "../Common/drawable";
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kCoreFieldsEnd = 26;
constexpr uint32_t kInfoFieldsEnd = 30;
constexpr uint32_t kPaletteEntries = 256;
constexpr int32_t kDepth = 24;
constexpr uint8_t kWhite = 0xFF;

struct Colour {
  uint8_t red, green, blue;
};

struct BitmapLayout {
  uint32_t pixelOffset;
  uint32_t headerSize;
  int32_t width;
  int32_t height;
  bool topDown;
  uint16_t bitCount;
};

bool IsCore(const BitmapLayout& layout) { return layout.headerSize == kCoreHeaderSize; }

// False when the header is not one of the two known forms or the image is empty.
bool ReadLayout(const uint8_t* bytes, uint32_t size, BitmapLayout* layout) {
  if (size < kFileHeaderSize + 4) return false;
  layout->pixelOffset = ReadUInt32LE(bytes + 10);
  layout->headerSize = ReadUInt32LE(bytes + kFileHeaderSize);
  if (layout->headerSize != kCoreHeaderSize && layout->headerSize < kInfoHeaderSize) {
    ReportFailure(kSourcePath, 0, "0");
    return false;
  }
  int64_t height;
  if (IsCore(*layout)) {
    if (size < kCoreFieldsEnd) return false;
    layout->width = static_cast<int16_t>(ReadUInt16LE(bytes + 18));
    height = static_cast<int16_t>(ReadUInt16LE(bytes + 20));
    layout->bitCount = ReadUInt16LE(bytes + 24);
  } else {
    if (size < kInfoFieldsEnd) return false;
    layout->width = static_cast<int32_t>(ReadUInt32LE(bytes + 18));
    height = static_cast<int32_t>(ReadUInt32LE(bytes + 22));
    layout->bitCount = ReadUInt16LE(bytes + 28);
  }
  layout->topDown = height < 0;
  height = std::abs(height);
  // A drawable's bounds are 16-bit.
  if (layout->width <= 0 || layout->width > INT16_MAX || height == 0 || height > INT16_MAX) return false;
  layout->height = static_cast<int32_t>(height);
  return true;
}

// Rows are padded to whole 32-bit words.
uint64_t RowStride(const BitmapLayout& layout) {
  const uint64_t bits = static_cast<uint64_t>(layout.width) * std::max<uint16_t>(layout.bitCount, 1);
  return (bits + 31) / 32 * 4;
}

// The rows must lie inside the data, which also bounds the drawable's size.
bool HoldsRows(const BitmapLayout& layout, uint32_t size) {
  return layout.pixelOffset <= size &&
         RowStride(layout) * static_cast<uint64_t>(layout.height) <= size - layout.pixelOffset;
}

void ReadPalette(const uint8_t* bytes, uint32_t size, const BitmapLayout& layout, Colour* palette) {
  const uint64_t start = uint64_t{kFileHeaderSize} + layout.headerSize;
  const uint64_t end = std::min(layout.pixelOffset, size);
  if (end <= start) return;
  const uint32_t entrySize = IsCore(layout) ? 3 : 4;
  const uint64_t count = std::min<uint64_t>((end - start) / entrySize, kPaletteEntries);
  for (uint64_t i = 0; i < count; ++i) {
    const uint8_t* entry = bytes + start + i * entrySize;
    palette[i] = Colour{entry[2], entry[1], entry[0]};
  }
}

void Put(uint8_t* out, int32_t x, Colour colour) {
  out[3 * x] = colour.red;
  out[3 * x + 1] = colour.green;
  out[3 * x + 2] = colour.blue;
}

// One bit a pixel draws set bits white and clear bits black, whatever the palette says.
void ConvertRow(const uint8_t* in, uint8_t* out, const BitmapLayout& layout, const Colour* palette) {
  for (int32_t x = 0; x < layout.width; ++x) {
    switch (layout.bitCount) {
      case 1: {
        const uint8_t value = (in[x / 8] >> (7 - x % 8) & 1) ? 0xFF : 0;
        Put(out, x, Colour{value, value, value});
        break;
      }
      case 4:
        Put(out, x, palette[x % 2 == 0 ? in[x / 2] >> 4 : in[x / 2] & 0x0F]);
        break;
      case 8:
        Put(out, x, palette[in[x]]);
        break;
      case 24:
        Put(out, x, Colour{in[3 * x + 2], in[3 * x + 1], in[3 * x]});
        break;
      case 32:
        Put(out, x, Colour{in[4 * x + 2], in[4 * x + 1], in[4 * x]});
        break;
      default:  // not converted: the drawable stays white
        return;
    }
  }
}

}  // namespace

bool DecodeBitmap(const void* data, uint32_t size, DecodedBitmap* decoded) {
  if (!data) return false;
  const auto* bytes = static_cast<const uint8_t*>(data);
  BitmapLayout layout;
  if (!ReadLayout(bytes, size, &layout) || !HoldsRows(layout, size)) return false;
  Colour palette[kPaletteEntries] = {};
  if (layout.bitCount < kDepth) ReadPalette(bytes, size, layout, palette);
  const size_t rgbStride = 3 * static_cast<size_t>(layout.width);
  decoded->width = layout.width;
  decoded->height = layout.height;
  decoded->rgb.assign(rgbStride * static_cast<size_t>(layout.height), kWhite);
  const uint64_t stride = RowStride(layout);
  for (int32_t row = 0; row < layout.height; ++row) {
    const int32_t y = layout.topDown ? row : layout.height - 1 - row;
    ConvertRow(bytes + layout.pixelOffset + row * stride, decoded->rgb.data() + y * rgbStride, layout, palette);
  }
  return true;
}

}  // namespace kq
