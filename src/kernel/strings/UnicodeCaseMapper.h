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

constexpr uint32_t kCapitalSigma = 0x03A3;
constexpr uint32_t kSmallSigma = 0x03C3;

// What a character is to the word-end rule of sigma: a cased letter, one that
// the rule looks through (apostrophes, full stops, combining and modifier
// marks, invisible format characters), or another.
enum class CaseContext { kCased, kIgnorable, kOther };
CaseContext UnicodeCaseContext(uint32_t codePoint);

// Sigma lower-cased ends a word as final sigma: a cased letter comes before
// it and none after, looking through the characters the rule ignores, as
// Unicode's Final_Sigma condition (and Python's str.lower) has it. The
// lower-cased value of a capital sigma, with what its neighbours are.
uint32_t FinalSigmaOf(uint32_t mapped, bool casedBefore, bool casedAfter);

// Whether the first character that next() gives, walking away from a sigma,
// that the rule does not look through is a cased letter; next() answers false
// at the text's end.
template <typename Next>
bool CasedLetterNext(Next next) {
  uint32_t codePoint = 0;
  while (next(&codePoint)) {
    const CaseContext context = UnicodeCaseContext(codePoint);
    if (context != CaseContext::kIgnorable) return context == CaseContext::kCased;
  }
  return false;
}

// -1, 0 or 1; ignoring case, characters that differ are compared in upper case.
int CompareCodePoints(uint32_t a, uint32_t b, bool ignoreCase);

// -1, 0 or 1 for two lengths or counts.
int CompareLengths(uint32_t a, uint32_t b);

}  // namespace kq
