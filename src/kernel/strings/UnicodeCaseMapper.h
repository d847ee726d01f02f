// Case mapping and comparison of single characters, shared by the UTF-8 and
// UTF-16 text routines.
#pragma once

#include <cstdint>

namespace kq {

enum class CaseMapping { kLower, kUpper, kTitle };

// One case mapping applied character by character; title case remembers
// whether the previous character ended a word.
class CaseMapper {
 public:
  explicit CaseMapper(CaseMapping mapping) : mMapping(mapping) {}
  uint32_t Map(uint32_t codePoint);

 private:
  CaseMapping mMapping;
  bool mAtWordStart = true;
};

// -1, 0 or 1; ignoring case, characters that differ are compared in upper case.
int CompareCodePoints(uint32_t a, uint32_t b, bool ignoreCase);

// -1, 0 or 1 for two lengths or counts.
int CompareLengths(uint32_t a, uint32_t b);

}  // namespace kq
