// Unicode routines over raw buffers with byte lengths: UTF-8 coding and cursor
// movement, the simple case mapping of 16-bit code points, and case-mapped
// copies and comparisons of UTF-8 and UTF-16 text. Nothing here knows about
// string records or text encodings.
#pragma once

#include <cstdint>

namespace kq {

// Writes the UTF-8 bytes of codePoint and a NUL (out needs five bytes); returns
// the byte count, 0 for values above 0x1FFFFF (then only the NUL is written).
int UTF8EncodeChar(uint32_t codePoint, uint8_t* out);

// The one UTF-8 decoder of the library; every reader of UTF-8 text goes
// through these two. A well-formed sequence is a lead byte (0x00..0x7F,
// 0xC0..0xDF, 0xE0..0xEF or 0xF0..0xF7) followed by exactly the continuation
// bytes it announces, in the shortest form for its value; values up to
// 0x1FFFFF and surrogates decode as they are, matching what UTF8EncodeChar
// writes. Anything else is ill-formed: a stray continuation byte, a byte
// 0xF8..0xFF, a lead whose sequence is cut short by end or by a byte that is
// not a continuation, and every overlong form. Each ill-formed byte decodes
// as U+FFFD and is one character of exactly one byte, so the next character
// starts at the following byte. Neither reads at or past end; at end both
// give 0 and UTF8NextChar leaves the cursor there.
constexpr uint32_t kUTF8Replacement = 0xFFFD;
uint32_t UTF8DecodeChar(const uint8_t* text, const uint8_t* end);
uint32_t UTF8NextChar(const uint8_t** cursor, const uint8_t* end);

// The longest start of the text, at most limit bytes, that ends at a character boundary.
uint32_t UTF8CutLength(const uint8_t* text, uint32_t length, uint32_t limit);

// Move by up to count characters, stopping at end (or start); counts below 1 do nothing.
void UTF8AdvanceChars(const uint8_t** cursor, const uint8_t* end, int32_t count);
void UTF8RetreatChars(const uint8_t** cursor, const uint8_t* start, int32_t count);

// Simple case mapping; code points above 0xFFFF and uncased ones come back unchanged.
uint32_t UnicodeToUpper(uint32_t codePoint);
uint32_t UnicodeToLower(uint32_t codePoint);

// The white space that ends a word in title case and that trimming removes.
bool UnicodeIsWhiteSpace(uint32_t codePoint);

// Index of the value in the lower-case (or upper-case) column of the case table, or -1.
int32_t UnicodeLowerIndex(uint16_t value);
int32_t UnicodeUpperIndex(uint16_t value);

// Case-mapped copies of UTF-16 text, unit by unit; the caller frees them with delete[].
uint16_t* UnicodeBufferToUpper(const uint16_t* units, uint32_t byteLength);
uint16_t* UnicodeBufferToLower(const uint16_t* units, uint32_t byteLength);
uint16_t* UnicodeBufferToTitle(const uint16_t* units, uint32_t byteLength);

// Three-way comparisons: -1, 0 or 1.
int UnicodeCompareUTF16(const uint16_t* a, uint32_t byteLengthA, const uint16_t* b, uint32_t byteLengthB,
                        bool ignoreCase);
int UnicodeCompareUTF8(const uint8_t* a, uint32_t byteLengthA, const uint8_t* b, uint32_t byteLengthB,
                       bool ignoreCase);

// Case-mapped copies of UTF-8 text. Text that grows under mapping is cut at the
// first character that would start beyond the input's length, so the copy fits
// in byteLength + 5 bytes. The new buffer (freed with delete[]) goes to *out and
// its used byte count to *outLength, each only when that pointer is not null;
// with both null nothing is done.
void UTF8ToLowerBuffer(const uint8_t* text, uint32_t byteLength, uint8_t** out, uint32_t* outLength);
void UTF8ToUpperBuffer(const uint8_t* text, uint32_t byteLength, uint8_t** out, uint32_t* outLength);
void UTF8ToTitleBuffer(const uint8_t* text, uint32_t byteLength, uint8_t** out, uint32_t* outLength);

// True when no character of the text has a case mapping.
bool UTF8HasNoCasedLetters(const uint8_t* text, uint32_t byteLength);

}  // namespace kq
