#include "lang/MessageCatalogue.h"

#include <cstring>

#include "kernel/strings/ByteOrder.h"

namespace kq {
namespace {

constexpr uint32_t kCatalogueMagic = 0x950412de;

class CatalogueReader {
 public:
  CatalogueReader(const uint8_t* bytes, uint32_t size) : mBytes(bytes), mSize(size) {}

  // Either byte order of the format; anything else is not a catalogue.
  bool ReadMagic() {
    uint32_t magic = 0;
    if (!Read32(0, &magic)) return false;
    if (magic == kCatalogueMagic) return true;
    mSwap = false;
    Read32(0, &magic);
    return magic == kCatalogueMagic;
  }

  bool Read32(uint32_t offset, uint32_t* value) const {
    if (offset > mSize || mSize - offset < 4) return false;
    std::memcpy(value, mBytes + offset, 4);
    if (mSwap) *value = SwapUInt32(*value);
    return true;
  }

  // The string whose (length, offset) pair is at the given table position;
  // false when the pair or the bytes lie outside the file.
  bool StringAt(uint32_t tableOffset, uint32_t index, TULOstring* text) const {
    uint32_t length = 0, offset = 0;
    const uint64_t pair = tableOffset + uint64_t{index} * 8;
    if (pair + 8 > mSize) return false;
    Read32(static_cast<uint32_t>(pair), &length);
    Read32(static_cast<uint32_t>(pair) + 4, &offset);
    if (offset > mSize || mSize - offset < length) return false;
    *text = StringFromBytes(mBytes + offset, length, kEncodingUTF8);
    return true;
  }

 private:
  const uint8_t* mBytes;
  uint32_t mSize;
  bool mSwap = true;  // the bytes are read as big-endian until the magic says otherwise
};

}  // namespace

bool ReadMessageCatalogue(const uint8_t* bytes, uint32_t size, CatalogueEntryHandler handler, void* context) {
  CatalogueReader reader(bytes, size);
  uint32_t count = 0, sources = 0, translations = 0;
  if (!reader.ReadMagic() || !reader.Read32(8, &count) || !reader.Read32(12, &sources) ||
      !reader.Read32(16, &translations)) {
    return false;
  }
  for (uint32_t i = 0; i < count; ++i) {
    TULOstring source = nullptr;
    TULOstring translation = nullptr;
    if (!reader.StringAt(sources, i, &source)) break;
    if (!reader.StringAt(translations, i, &translation)) {
      StringRelease(source);
      break;
    }
    handler(source, translation, context);
    StringRelease(source);
    StringRelease(translation);
  }
  return true;
}

}  // namespace kq
