/*
 * Decodes the bytes of a BMP file into rows of red, green and blue bytes, top row first. The
 * header is read into a BitmapLayout, and the rows it promises are checked against the size of the
 * data before memory is taken for them. Then the palette or the colour masks are read as the depth
 * needs, the image is filled with white, and the pixels are written over it by ConvertRow or, for
 * run-length data, by RunLengthReader. When decoding fails, the caller's DecodedBitmap is left as
 * it was.
 */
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
// Each of these ends is one past the last byte that must be there before the fields up to it are
// read.
constexpr uint32_t kCoreFieldsEnd = 26;
constexpr uint32_t kInfoFieldsEnd = 30;
constexpr uint32_t kCompressionEnd = 34;
// 14 + 40 + 12 = 66: three masks of four bytes follow the first 40 bytes of the header.
constexpr uint32_t kMasksEnd = kFileHeaderSize + kInfoHeaderSize + 12;
constexpr uint32_t kPaletteEntries = 256;
constexpr int32_t kDepth = 24;
constexpr uint8_t kWhite = 0xFF;

struct Colour {
  uint8_t red, green, blue;
};

enum Compression : uint32_t { kUncompressed = 0, kRunLength8 = 1, kRunLength4 = 2, kBitFields = 3 };

// Run-length data can say a great many pixels in few bytes; a file must give
// at least a byte for each 128 of them, about what a run of one colour takes.
constexpr uint64_t kPixelsPerRunLengthByte = 128;

// Where a colour's bits lie in a 16- or 32-bit pixel.
struct BitField {
  uint32_t mask;
  // The position of the mask's lowest set bit and the length of the unbroken run of ones from
  // there: 0x03E0 gives shift 5 and bits 5. Both are 0 for an empty mask.
  int shift;
  int bits;
};

struct BitmapLayout {
  uint32_t pixelOffset;
  uint32_t headerSize;
  int32_t width;
  int32_t height;
  bool topDown;
  uint16_t bitCount;
  // Stays so for the short header form, which has no such field, and for data that ends before it.
  uint32_t compression = kUncompressed;
  BitField fields[3] = {};  // red, green, blue
};

BitField FieldOf(uint32_t mask) {
  BitField field{mask, 0, 0};
  // Without a set bit the search for the lowest one would not end within the word.
  if (!mask) return field;
  while (!(mask >> field.shift & 1)) ++field.shift;
  while (field.shift + field.bits < 32 && (mask >> (field.shift + field.bits) & 1)) ++field.bits;
  // Ones above a gap in the mask are not counted, and FieldValue cuts them off.
  return field;
}

// The field's bits widened to eight by repeating them, as 5 bits of 31 give 255.
uint8_t FieldValue(uint32_t pixel, const BitField& field) {
  if (field.bits == 0) return 0;
  // The one is 64 bits wide because a mask of all ones has 32 bits, and a 32-bit value cannot be
  // shifted that far.
  const uint32_t value = (pixel & field.mask) >> field.shift & ((uint64_t{1} << field.bits) - 1);
  // Wider fields keep their top eight bits: 1023 in ten bits becomes 1023 >> 2 = 255.
  if (field.bits >= 8) return static_cast<uint8_t>(value >> (field.bits - 8));
  uint32_t widened = 0;
  int filled = 0;
  // Five bits of 16 are repeated to 1000010000, ten bits in all; dropping the lowest two leaves
  // 132.
  while (filled < 8) {
    widened = widened << field.bits | value;
    filled += field.bits;
  }
  return static_cast<uint8_t>(widened >> (filled - 8));
}

// Without masks in the file, 16 bits are 5-5-5 and 32 bits 8-8-8 with the top byte unused.
void ReadFields(const uint8_t* bytes, uint32_t size, BitmapLayout* layout) {
  uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
  if (layout->bitCount == 32) {
    masks[0] = 0xFF0000;
    masks[1] = 0xFF00;
    masks[2] = 0xFF;
  }
  // When the data ends before the masks do, the usual ones stay in force.
  if (layout->compression == kBitFields && size >= kMasksEnd) {
    for (int i = 0; i < 3; ++i) masks[i] = ReadUInt32LE(bytes + kFileHeaderSize + kInfoHeaderSize + 4 * i);
  }
  for (int i = 0; i < 3; ++i) layout->fields[i] = FieldOf(masks[i]);
}

// The depth must agree with the compression; a 4-bit image marked kRunLength8, for instance, is
// read as plain rows.
bool IsRunLength(const BitmapLayout& layout) {
  return (layout.compression == kRunLength8 && layout.bitCount == 8) ||
         (layout.compression == kRunLength4 && layout.bitCount == 4);
}

bool IsCore(const BitmapLayout& layout) { return layout.headerSize == kCoreHeaderSize; }

// False when the header is not one of the two known forms or the image is empty.
bool ReadLayout(const uint8_t* bytes, uint32_t size, BitmapLayout* layout) {
  // Enough for the pixel offset and the header size, which decides how the rest is read.
  if (size < kFileHeaderSize + 4) return false;
  layout->pixelOffset = ReadUInt32LE(bytes + 10);
  layout->headerSize = ReadUInt32LE(bytes + kFileHeaderSize);
  if (layout->headerSize != kCoreHeaderSize && layout->headerSize < kInfoHeaderSize) {
    ReportFailure(kSourcePath, 0, "0");
    return false;
  }
  // Kept in 64 bits so that the most negative 32-bit height can be negated without overflow before
  // the range check refuses it.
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
    if (size >= kCompressionEnd) layout->compression = ReadUInt32LE(bytes + 30);
  }
  // A negative height says that the rows are stored from the top down.
  layout->topDown = height < 0;
  height = std::abs(height);
  // A drawable's bounds are 16-bit.
  if (layout->width <= 0 || layout->width > INT16_MAX || height == 0 || height > INT16_MAX) return false;
  layout->height = static_cast<int32_t>(height);
  return true;
}

// Rows are padded to whole 32-bit words.
uint64_t RowStride(const BitmapLayout& layout) {
  // A depth of 0 counts as one bit, so that even such an image must bring data for its rows. Five
  // pixels of 24 bits are 120 bits, rounded up to four words or 16 bytes.
  const uint64_t bits = static_cast<uint64_t>(layout.width) * std::max<uint16_t>(layout.bitCount, 1);
  return (bits + 31) / 32 * 4;
}

// The rows must lie inside the data, which also bounds the drawable's size.
bool HoldsRows(const BitmapLayout& layout, uint32_t size) {
  // Checked first, since the subtraction below would wrap around.
  if (layout.pixelOffset > size) return false;
  const uint64_t data = size - layout.pixelOffset;
  if (IsRunLength(layout)) {
    // 1000 bytes of run-length data may thus stand for at most 128000 pixels.
    return static_cast<uint64_t>(layout.width) * static_cast<uint64_t>(layout.height) <= data * kPixelsPerRunLengthByte;
  }
  return RowStride(layout) * static_cast<uint64_t>(layout.height) <= data;
}

// The palette fills the gap between the header and the pixels: with a 40-byte header and pixels at
// 62 it has (62 - 54) / 4 = 2 entries. Entries the file does not give keep the black they were set
// to, so any index up to 255 can be looked up.
void ReadPalette(const uint8_t* bytes, uint32_t size, const BitmapLayout& layout, Colour* palette) {
  // Added in 64 bits, as a header size near the 32-bit limit would wrap around.
  const uint64_t start = uint64_t{kFileHeaderSize} + layout.headerSize;
  const uint64_t end = std::min(layout.pixelOffset, size);
  if (end <= start) return;
  const uint32_t entrySize = IsCore(layout) ? 3 : 4;
  const uint64_t count = std::min<uint64_t>((end - start) / entrySize, kPaletteEntries);
  for (uint64_t i = 0; i < count; ++i) {
    const uint8_t* entry = bytes + start + i * entrySize;
    // Entries are stored blue first.
    palette[i] = Colour{entry[2], entry[1], entry[0]};
  }
}

void Put(uint8_t* out, int32_t x, Colour colour) {
  out[3 * x] = colour.red;
  out[3 * x + 1] = colour.green;
  out[3 * x + 2] = colour.blue;
}

Colour FromFields(uint32_t pixel, const BitmapLayout& layout) {
  return Colour{FieldValue(pixel, layout.fields[0]), FieldValue(pixel, layout.fields[1]),
                FieldValue(pixel, layout.fields[2])};
}

// Expects a whole stored row at in, which HoldsRows has made sure of, and room for three bytes per
// pixel at out.
void ConvertRow(const uint8_t* in, uint8_t* out, const BitmapLayout& layout, const Colour* palette) {
  for (int32_t x = 0; x < layout.width; ++x) {
    switch (layout.bitCount) {
      case 1:
        // The leftmost pixel is the highest bit: x = 10 is bit 5 of the second byte.
        Put(out, x, palette[in[x / 8] >> (7 - x % 8) & 1]);
        break;
      case 4:
        // The left pixel of each pair is in the high half of the byte.
        Put(out, x, palette[x % 2 == 0 ? in[x / 2] >> 4 : in[x / 2] & 0x0F]);
        break;
      case 8:
        Put(out, x, palette[in[x]]);
        break;
      case 24:
        Put(out, x, Colour{in[3 * x + 2], in[3 * x + 1], in[3 * x]});
        break;
      case 16:
        Put(out, x, FromFields(ReadUInt16LE(in + 2 * x), layout));
        break;
      case 32:
        Put(out, x, FromFields(ReadUInt32LE(in + 4 * x), layout));
        break;
      default:  // not converted: the drawable stays white
        return;
    }
  }
}

// Runs of one index, absolute runs of indices (padded to whole 16-bit words),
// ends of lines, moves and the end of the image; pixels no run reaches stay
// white, and runs past the right edge or the last line are dropped.
class RunLengthReader {
 public:
  RunLengthReader(const uint8_t* bytes, uint32_t size, const BitmapLayout& layout, const Colour* palette,
                  DecodedBitmap* decoded)
      : mBytes(bytes), mSize(size), mLayout(layout), mPalette(palette), mDecoded(decoded) {}

  // Reads pairs of bytes: a count above 0 and the value to repeat, or 0 and a command. Stops at
  // the end mark, after the last line or where the data runs out; what was drawn by then stays.
  void Run() {
    uint32_t at = mLayout.pixelOffset;
    while (at + 1 < mSize && mRow < mLayout.height) {
      const uint8_t count = mBytes[at];
      const uint8_t value = mBytes[at + 1];
      at += 2;
      if (count > 0) {
        // With 4-bit pixels the two halves of the value take turns: count 5 and value 0x12 give 1,
        // 2, 1, 2, 1.
        for (int32_t i = 0; i < count; ++i) PutIndex(Wide() ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F));
        continue;
      }
      if (value == 0) {
        NextLine();
      } else if (value == 1) {
        return;
      } else if (value == 2) {
        if (at + 1 >= mSize) return;
        // A move goes right and on to later lines, never back; the column stops at the right edge.
        mX = std::min<int64_t>(mX + mBytes[at], mLayout.width);
        mRow += mBytes[at + 1];
        at += 2;
      } else {
        // Bytes that hold the indices: 5 pixels of 4 bits take 3 bytes, and one more of padding
        // follows.
        const uint32_t used = Wide() ? value : (value + 1u) / 2;
        // A run that is cut short is dropped whole.
        if (used > mSize - at) return;
        for (int32_t i = 0; i < value; ++i) {
          const uint8_t byte = mBytes[at + (Wide() ? i : i / 2)];
          PutIndex(Wide() ? byte : (i % 2 == 0 ? byte >> 4 : byte & 0x0F));
        }
        // The padding byte may be missing at the very end of the data, so the step is held to what
        // is left.
        at += std::min(used + used % 2, mSize - at);
      }
    }
  }

 private:
  bool Wide() const { return mLayout.bitCount == 8; }
  void NextLine() {
    mX = 0;
    ++mRow;
  }
  // Draws one pixel and moves right. Past the edge the column stays at the width, and pixels are
  // dropped until a new line starts; a run does not wrap to the next line.
  void PutIndex(uint8_t index) {
    if (mX < mLayout.width && mRow < mLayout.height) {
      const int64_t y = mLayout.topDown ? mRow : mLayout.height - 1 - mRow;
      Put(mDecoded->rgb.data() + y * 3 * static_cast<int64_t>(mLayout.width), static_cast<int32_t>(mX), mPalette[index]);
    }
    mX = std::min<int64_t>(mX + 1, mLayout.width);
  }

  const uint8_t* mBytes;
  uint32_t mSize;
  const BitmapLayout& mLayout;
  const Colour* mPalette;
  DecodedBitmap* mDecoded;
  int64_t mX = 0;
  // Counts stored lines, not rows of the output.
  int64_t mRow = 0;
};

}  // namespace

bool DecodeBitmap(const void* data, uint32_t size, DecodedBitmap* decoded) {
  if (!data) return false;
  const auto* bytes = static_cast<const uint8_t*>(data);
  BitmapLayout layout;
  // Must pass before anything below: the allocation and the reads of the rows both rely on these
  // limits.
  if (!ReadLayout(bytes, size, &layout) || !HoldsRows(layout, size)) return false;
  Colour palette[kPaletteEntries] = {};
  // Depths of 16, 24 and 32 carry their colours in the pixels and need no palette.
  if (layout.bitCount < kDepth && layout.bitCount != 16) ReadPalette(bytes, size, layout, palette);
  if (layout.bitCount == 16 || layout.bitCount == 32) ReadFields(bytes, size, &layout);
  const size_t rgbStride = 3 * static_cast<size_t>(layout.width);
  decoded->width = layout.width;
  decoded->height = layout.height;
  decoded->rgb.assign(rgbStride * static_cast<size_t>(layout.height), kWhite);
  if (IsRunLength(layout)) {
    RunLengthReader(bytes, size, layout, palette, decoded).Run();
    // Run-length data that ends early still counts as decoded, with the rest of the image white.
    return true;
  }
  const uint64_t stride = RowStride(layout);
  for (int32_t row = 0; row < layout.height; ++row) {
    // Turns stored order into top-down order: for a height of 10, stored row 0 goes to output row
    // 9.
    const int32_t y = layout.topDown ? row : layout.height - 1 - row;
    ConvertRow(bytes + layout.pixelOffset + row * stride, decoded->rgb.data() + y * rgbStride, layout, palette);
  }
  return true;
}

}  // namespace kq
