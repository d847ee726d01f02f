// Plain scans to check the string searches against, and texts made of
// pieces chosen at random to search.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/strings/Unicode.h"
#include "kernel/strings/UnicodeCaseMapper.h"

namespace kq::test {

// The search by characters as a plain scan: every character start in turn,
// its characters compared with the pattern's; positions count characters
// (or bytes when byteOffsets is set), from 0, and -1 when nothing matches.
inline int32_t ScanUTF8(const std::string& text, const std::string& find, int32_t start, bool byteOffsets,
                        int32_t* matchEnd) {
  const auto* begin = reinterpret_cast<const uint8_t*>(text.data());
  const uint8_t* end = begin + text.size();
  const auto* pattern = reinterpret_cast<const uint8_t*>(find.data());
  const uint8_t* cursor = begin;
  if (byteOffsets) {
    cursor += std::min<size_t>(start, text.size());
  } else {
    UTF8AdvanceChars(&cursor, end, start);
  }
  for (int32_t characters = start; cursor < end; ++characters, UTF8AdvanceChars(&cursor, end, 1)) {
    const uint8_t* t = cursor;
    const uint8_t* p = pattern;
    bool same = true;
    while (same && p < pattern + find.size()) {
      same = t < end && CompareCodePoints(UTF8NextChar(&t, end), UTF8NextChar(&p, pattern + find.size()), true) == 0;
    }
    if (same) {
      *matchEnd = static_cast<int32_t>(t - begin);
      return byteOffsets ? static_cast<int32_t>(cursor - begin) : characters;
    }
  }
  return -1;
}

using Pieces = std::vector<const char*>;

// Texts made of pieces that differ in case, in length and in being well
// formed, so that matches overlap, restart and cross ill-formed bytes.
inline const Pieces kMixedPieces = {"a", "A", "b", "ab", "\xC3\xA9", "\xC3\x89", "\xFF", "\xC3", "\x81",
                                    "\xEF\xBF\xBD", "\xC3\xA9\xA9", "\xE2\x82\xAC", "\xC1\x81", "Z"};
// Runs of ASCII between characters whose upper case is ASCII too (dotless
// i, long s), stray continuation bytes after ASCII letters and cut sequences.
inline const Pieces kDottedPieces = {"i", "I", "\xC4\xB1", "s", "S", "\xC5\xBF", "xyz", "\x81", "\xC3", "is"};
// Two-byte characters in runs and beside ASCII, whose capitals are two-byte
// characters too (micro sign and mu) or differ from them only in case, before
// stray continuation bytes, cut and overlong sequences.
inline const Pieces kTwoBytePieces = {"\xC2\xB5", "\xCE\x9C", "\xCE\xBC", "m", "\xC3\xA9", "\xC3\x89\xC3\x89",
                                      "\x81", "\xC3", "\xC1\xBF", "ab", "\xC3\xA9\xBF", "\xE2\x82\xAC"};

inline std::string PieceText(const Pieces& from, uint32_t* seed, int pieces) {
  std::string text;
  for (int i = 0; i < pieces; ++i) {
    *seed = *seed * 1103515245u + 12345u;
    text += from[(*seed >> 16) % from.size()];
  }
  return text;
}

}  // namespace kq::test
