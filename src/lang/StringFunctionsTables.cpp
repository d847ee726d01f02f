/*
 * Works out case tables by turning each byte into its character through UTF-8, mapping that
 * character and converting the result back to a byte. ByteCaseTableFor is the way in: under a lock
 * it finds the table or has BuildTable fill it. BuildTable starts from the ASCII rules and goes on
 * to conversions only for encodings that HasSingleByteCharacters accepts. A byte whose conversion
 * fails, or whose other case does not fit in one byte, keeps its own value.
 */
#include "lang/StringFunctionsTables.h"

#include <map>
#include <memory>
#include <mutex>

#include "kernel/strings/TextEncoding.h"
#include "kernel/strings/TextEncodingCodes.h"
#include "kernel/strings/Unicode.h"

namespace kq {
namespace {

// Encodings that spend more than one byte on some characters: a byte alone
// may be half a character, so only ASCII letters change there.
constexpr TextEncodingCode kMultiByteEncodings[] = {0x0420, 0x0421, 0x0422, 0x0423, 0x0510,
                                                    0x0631, 0x0820, 0x0920, 0x0A01};

bool HasSingleByteCharacters(TextEncodingCode encoding) {
  if (encoding == kEncodingUnspecified || encoding > 0xFFFF || IsUnicodeFamily(encoding)) return false;
  for (TextEncodingCode multiByte : kMultiByteEncodings) {
    if (multiByte == encoding) return false;
  }
  return true;
}

// The character the byte stands for in the encoding; false when it stands
// for none alone.
bool CharacterOfByte(uint8_t byte, TextEncodingCode encoding, uint32_t* codePoint) {
  TULOstring single = StringFromBytes(&byte, 1, encoding);
  TULOstring utf8 = nullptr;
  const bool held = ConvertStringEncodingExactly(single, kEncodingUTF8, &utf8) && StringLength(utf8) > 0 &&
                    StringEncoding(utf8) == kEncodingUTF8;
  if (held) {
    const uint8_t* cursor = StringBytes(&utf8);
    const uint8_t* end = cursor + StringLength(utf8);
    *codePoint = UTF8NextChar(&cursor, end);
    // More than one character came out, so the byte has no single case mapping; this value, beyond
    // the Unicode range, makes the return below false.
    if (cursor != end) *codePoint = 0xFFFFFFFF;
  }
  StringRelease(utf8);
  StringRelease(single);
  return held && *codePoint != 0xFFFFFFFF;
}

// The byte that stands for the character in the encoding, or otherwise.
uint8_t ByteOfCharacter(uint32_t codePoint, TextEncodingCode encoding, uint8_t otherwise) {
  uint8_t encoded[4];
  const int length = UTF8EncodeChar(codePoint, encoded);
  TULOstring utf8 = StringFromBytes(encoded, static_cast<uint32_t>(length), kEncodingUTF8);
  TULOstring converted = nullptr;
  uint8_t byte = otherwise;
  // A capital that takes several bytes, or that the encoding lacks, cannot replace one byte in
  // place, so the caller's fallback stands.
  if (ConvertStringEncodingExactly(utf8, encoding, &converted) && StringLength(converted) == 1) {
    byte = *StringBytes(&converted);
  }
  StringRelease(converted);
  StringRelease(utf8);
  return byte;
}

std::unique_ptr<ByteCaseTable> BuildTable(TextEncodingCode encoding) {
  auto table = std::make_unique<ByteCaseTable>();
  for (uint32_t byte = 0; byte < 256; ++byte) {
    const bool ascii = byte < 0x80;
    table->upper[byte] = static_cast<uint8_t>(ascii ? UnicodeToUpper(byte) : byte);
    table->lower[byte] = static_cast<uint8_t>(ascii ? UnicodeToLower(byte) : byte);
    table->endsWord[byte] = ascii && UnicodeIsWhiteSpace(byte);
  }
  if (!HasSingleByteCharacters(encoding)) return table;
  for (uint32_t byte = 0; byte < 256; ++byte) {
    const auto self = static_cast<uint8_t>(byte);
    uint32_t character = 0;
    if (!CharacterOfByte(self, encoding, &character)) {
      // This overrides the ASCII mapping set by the first loop, as the encoding may give no
      // character to a byte below 0x80.
      table->upper[byte] = table->lower[byte] = self;
      table->endsWord[byte] = false;
      continue;
    }
    const uint32_t upper = UnicodeToUpper(character);
    const uint32_t lower = UnicodeToLower(character);
    // In ISO Latin-1, 0xE9 (é) maps to U+00C9 and back to byte 0xC9. An unchanged character skips
    // the conversion.
    table->upper[byte] = upper == character ? self : ByteOfCharacter(upper, encoding, self);
    table->lower[byte] = lower == character ? self : ByteOfCharacter(lower, encoding, self);
    table->endsWord[byte] = UnicodeIsWhiteSpace(character);
  }
  return table;
}

}  // namespace

// The returned reference stays valid after the lock is released, because tables are neither
// replaced nor freed. The lock is held while a table is built, so the conversions made there must
// not call back here: the mutex is not recursive.
const ByteCaseTable& ByteCaseTableFor(TextEncodingCode encoding) {
  static auto* lock = new std::mutex;
  static auto* tables = new std::map<TextEncodingCode, std::unique_ptr<ByteCaseTable>>;
  std::lock_guard<std::mutex> hold(*lock);
  // Encodings that fail the test share the entry under the ASCII code, so they do not each build
  // an identical table.
  std::unique_ptr<ByteCaseTable>& table = (*tables)[HasSingleByteCharacters(encoding) ? encoding : kEncodingASCII];
  if (!table) table = BuildTable(HasSingleByteCharacters(encoding) ? encoding : kEncodingUnspecified);
  return *table;
}

bool BytesHaveNoCase(const uint8_t* bytes, uint32_t length, TextEncodingCode encoding) {
  const ByteCaseTable& table = ByteCaseTableFor(encoding);
  for (uint32_t i = 0; i < length; ++i) {
    // A letter differs from one of its two forms, so unequal forms reveal case without looking at
    // the byte itself. Empty text gives true.
    if (table.upper[bytes[i]] != table.lower[bytes[i]]) return false;
  }
  return true;
}

}  // namespace kq
