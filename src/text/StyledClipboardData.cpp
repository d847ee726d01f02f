/*
 * Packs a text and its style data into one block of bytes and takes such a block apart again. The
 * block holds the text's byte count in decimal, a newline, the UTF-8 text and then the style
 * bytes, whose length is simply what remains. Reading checks the whole block before making strings
 * and sets the outputs only on success.
 */
#include "text/StyledClipboardData.h"

#include <glib.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "text/StyleData.h"

namespace kq {
namespace {

// The largest 32-bit length, 4294967295, has ten digits; the header buffer adds room for the
// newline and the terminator.
constexpr uint32_t kLongestLengthDigits = 10;

}  // namespace

TULOstring StyledClipboardBytes(TULOstring utf8, TULOstring style) {
  char header[kLongestLengthDigits + 2];
  const int headerSize = std::snprintf(header, sizeof header, "%u\n", static_cast<unsigned>(StringLength(utf8)));
  // Summed in 64 bits so that two large lengths cannot wrap round to a small total and pass the
  // limit.
  const uint64_t size = static_cast<uint64_t>(headerSize) + StringLength(utf8) + StringLength(style);
  if (headerSize <= 0 || size > kLargestStyledClipboardData) return nullptr;
  auto* bytes = new (std::nothrow) uint8_t[size];
  if (!bytes) return nullptr;
  std::memcpy(bytes, header, static_cast<size_t>(headerSize));
  std::memcpy(bytes + headerSize, StringBytes(&utf8), StringLength(utf8));
  std::memcpy(bytes + headerSize + StringLength(utf8), StringBytes(&style), StringLength(style));
  TULOstring result = StringFromBytes(bytes, static_cast<uint32_t>(size), kEncodingUnspecified);
  delete[] bytes;
  return result;
}

bool ReadStyledClipboardBytes(const uint8_t* bytes, uint32_t size, TULOstring* utf8, TULOstring* style) {
  if (!bytes || size > kLargestStyledClipboardData) return false;
  uint64_t length = 0;
  uint32_t p = 0;
  while (p < size && p < kLongestLengthDigits && bytes[p] >= '0' && bytes[p] <= '9') {
    length = length * 10 + (bytes[p] - '0');
    ++p;
  }
  if (p == 0 || length == 0 || p >= size || bytes[p] != '\n') return false;
  ++p;
  // Compared with the bytes left after the newline, so the text cannot run past the block.
  if (length > size - p) return false;
  const auto textLength = static_cast<uint32_t>(length);
  const uint8_t* text = bytes + p;
  const uint8_t* styles = text + textLength;
  const uint32_t styleSize = size - p - textLength;
  if (!g_utf8_validate(reinterpret_cast<const gchar*>(text), textLength, nullptr)) return false;
  // There must be one record per text byte: five bytes of text with plain two-byte records need
  // exactly ten style bytes.
  if (!IsWholeStyleData(styles, styleSize, textLength)) return false;
  TULOstring readText = StringFromBytes(text, textLength, kEncodingUTF8);
  TULOstring readStyle = StringFromBytes(styles, styleSize, kEncodingUnspecified);
  if ((textLength && !readText) || (styleSize && !readStyle)) {
    StringRelease(readText);
    StringRelease(readStyle);
    return false;
  }
  *utf8 = readText;
  *style = readStyle;
  return true;
}

}  // namespace kq
