/*
 * Encodes, decodes and steps over UTF-8 characters. Decode validates one sequence for both
 * UTF8DecodeChar and UTF8NextChar; the latter also moves its cursor by the decoded length. An
 * ill-formed sequence gives kUTF8Replacement with length 1, so a reader always gets past it.
 * Cutting, advancing and retreating do not decode: they look only at which bytes are continuation
 * bytes.
 */
#include "kernel/strings/Unicode.h"

namespace kq {
namespace {

bool IsContinuationByte(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The sequence length a lead byte announces, or 0 for a byte that cannot
// lead (a continuation byte, or 0xF8..0xFF).
int SequenceLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

uint32_t LeadBits(uint8_t lead, int length) {
  // Indexed by length 1 to 4; Decode has already returned for length 0. Lead 0xE2 has length 3 and
  // keeps 0x02.
  static const uint8_t kMasks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  return lead & kMasks[length];
}

// The smallest value that needs a sequence of each length; anything below it
// is an overlong form, which would let two spellings of one character compare
// unequal byte-wise yet equal here.
uint32_t ShortestValueFor(int length) {
  static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  return kSmallest[length];
}

struct DecodedChar {
  uint32_t value;
  int length;
};

DecodedChar Decode(const uint8_t* text, const uint8_t* end) {
  const DecodedChar illFormed = {kUTF8Replacement, 1};
  const int length = SequenceLength(text[0]);
  // Tested before any later byte is read, so a sequence that end cuts short is ill-formed and
  // nothing beyond end is touched.
  if (length == 0 || end - text < length) return illFormed;
  uint32_t value = LeadBits(text[0], length);
  for (int i = 1; i < length; ++i) {
    if (!IsContinuationByte(text[i])) return illFormed;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    value = (value << 6) | (text[i] & 0x3F);
  }
  // C0 80 would decode to 0, which is below 0x80, and is refused here.
  if (value < ShortestValueFor(length)) return illFormed;
  return {value, length};
}

}  // namespace

int UTF8EncodeChar(uint32_t codePoint, uint8_t* out) {
  int length = codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : codePoint <= 0x1FFFFF ? 4 : 0;
  static const uint8_t kLeadMarks[] = {0, 0x00, 0xC0, 0xE0, 0xF0};
  // Filled from the last byte backwards, so that what remains of codePoint after the shifts is
  // just the bits of the lead byte. A value above 0x1FFFFF has length 0 and writes only the NUL;
  // out needs room for up to five bytes.
  for (int i = length - 1; i > 0; --i) {
    out[i] = static_cast<uint8_t>(0x80 | (codePoint & 0x3F));
    codePoint >>= 6;
  }
  if (length > 0) out[0] = static_cast<uint8_t>(kLeadMarks[length] | codePoint);
  out[length] = 0;
  return length;
}

uint32_t UTF8DecodeChar(const uint8_t* text, const uint8_t* end) {
  if (text >= end) return 0;
  return Decode(text, end).value;
}

uint32_t UTF8NextChar(const uint8_t** cursor, const uint8_t* end) {
  const uint8_t* text = *cursor;
  if (text >= end) return 0;
  const DecodedChar decoded = Decode(text, end);
  *cursor = text + decoded.length;
  return decoded.value;
}

uint32_t UTF8CutLength(const uint8_t* text, uint32_t length, uint32_t limit) {
  if (length <= limit) return length;
  // text[cut] is the first byte left out; if it is a continuation byte, the cut would split a
  // character. E2 82 AC with limit 2 steps back to 0.
  uint32_t cut = limit;
  while (cut > 0 && IsContinuationByte(text[cut])) --cut;
  return cut;
}

void UTF8AdvanceChars(const uint8_t** cursor, const uint8_t* end, int32_t count) {
  const uint8_t* p = *cursor;
  for (; count > 0 && p < end; --count) {
    ++p;
    while (p < end && IsContinuationByte(*p)) ++p;
  }
  *cursor = p;
}

void UTF8RetreatChars(const uint8_t** cursor, const uint8_t* start, int32_t count) {
  const uint8_t* p = *cursor;
  for (; count > 0 && p > start; --count) {
    --p;
    while (p > start && IsContinuationByte(*p)) --p;
  }
  *cursor = p;
}

}  // namespace kq
