// C-style backslash escapes. Each direction runs its loop twice: once to
// count the output, once to fill the record allocated for it.
#include <algorithm>
#include <cstring>

#include "kernel/strings/StringUtils.h"
#include "lang/StringFunctions.h"

namespace kq {
namespace {

constexpr char kControlLetters[] = "abtnvfr";  // bytes 7 to 13
constexpr char kEscapedAsThemselves[] = "\"'?\\";
constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsEscapedAsItself(uint8_t byte) { return byte != 0 && std::strchr(kEscapedAsThemselves, byte); }

// Writes the escaped form of the bytes to out when out is not nil; returns its
// length, which may exceed what a string can hold.
uint64_t Escape(const uint8_t* text, uint32_t length, uint8_t* out) {
  uint64_t used = 0;
  auto put = [&](uint8_t byte) {
    if (out) out[used] = byte;
    ++used;
  };
  for (uint32_t i = 0; i < length; ++i) {
    const uint8_t byte = text[i];
    if (byte >= 7 && byte <= 13) {
      put('\\');
      put(static_cast<uint8_t>(kControlLetters[byte - 7]));
    } else if (IsEscapedAsItself(byte)) {
      put('\\');
      put(byte);
    } else if (byte < 0x20 || byte > 0x7E) {
      put('\\');
      put('x');
      put(static_cast<uint8_t>(kHexDigits[byte >> 4]));
      put(static_cast<uint8_t>(kHexDigits[byte & 15]));
    } else {
      put(byte);
    }
  }
  return used;
}

// The byte a backslash and letter stand for; any other letter stands for itself.
uint8_t UnescapedLetter(uint8_t letter) {
  const char* found = letter != 0 ? std::strchr(kControlLetters, letter) : nullptr;
  return found ? static_cast<uint8_t>(7 + (found - kControlLetters)) : letter;
}

// Writes the unescaped bytes to out when out is not nil; returns their count.
// A hexadecimal escape needs two characters after the "x"; without them the
// "x" stands for itself.
uint32_t Unescape(const uint8_t* text, uint32_t length, uint8_t* out) {
  uint32_t used = 0;
  for (uint32_t i = 0; i < length; ++used) {
    uint8_t byte = text[i];
    if (byte != '\\' || i + 1 == length) {
      i += 1;
    } else if (text[i + 1] == 'x' && length - i >= 4) {
      byte = static_cast<uint8_t>(HexBytesToInt(text + i + 2, 2, nullptr));
      i += 4;
    } else {
      byte = UnescapedLetter(text[i + 1]);
      i += 2;
    }
    if (out) out[used] = byte;
  }
  return used;
}

}  // namespace

TULOstring EncodeBackslashEscapeString(TULOstring s) {
  if (!s) return nullptr;
  const uint8_t* text = StringBytes(&s);
  // A length beyond 32 bits asks for the largest record, which is refused as out of memory.
  const uint64_t length = Escape(text, s->length, nullptr);
  TULOstring result = StringFromBytes(nullptr, static_cast<uint32_t>(std::min<uint64_t>(length, UINT32_MAX)),
                                      kEncodingASCII);
  if (result) Escape(text, s->length, StringBytes(&result));
  return result;
}

TULOstring DecodeBackslashEscapeString(TULOstring s) {
  if (!s) return nullptr;
  const uint8_t* text = StringBytes(&s);
  TULOstring result = StringFromBytes(nullptr, Unescape(text, s->length, nullptr), kEncodingUTF8);
  if (result) Unescape(text, s->length, StringBytes(&result));
  return result;
}

}  // namespace kq
