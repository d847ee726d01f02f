/*
 * Maps single code points between cases and classifies them for title case and the final sigma
 * rule. Values beyond ASCII are looked up in two maps from value to table index, built on first
 * use and only read afterwards. Comparison and the title-case mapper go through the same mapping
 * functions, so they agree on what a letter's capital is.
 */
#include "kernel/containers/IntMap.h"
#include "kernel/strings/Unicode.h"
#include "kernel/strings/UnicodeCaseMapper.h"
#include "kernel/strings/UnicodeCaseTable.h"

namespace kq {
namespace {

// Value to index in the case table, one map per column.
struct CaseMaps {
  IntMap<uint16_t> lowerToIndex;
  IntMap<uint16_t> upperToIndex;

  CaseMaps() {
    for (int32_t i = kCaseTableSize - 1; i >= 0; --i) {
      upperToIndex.Set(kCaseTableUpper[i], static_cast<uint16_t>(i));
      // A lower-case value shared by several pairs leads to its own capital only.
      if (kCaseTableIsCapitalOfLower[i]) lowerToIndex.Set(kCaseTableLower[i], static_cast<uint16_t>(i));
    }
  }
};

const CaseMaps& Maps() {
  // Built at the first lookup, and only once even when threads race for it, as C++ guarantees for
  // local statics.
  static const CaseMaps maps;
  return maps;
}

int32_t IndexIn(const IntMap<uint16_t>& map, uint16_t value) {
  uint16_t index;
  return map.Lookup(value, &index) ? index : -1;
}

// The case table folds final sigma into sigma, as comparisons want it; as a
// letter, final sigma is a small letter whose capital is sigma's.
constexpr uint32_t kFinalSmallSigma = 0x03C2;

bool IsCaseIgnorable(uint32_t c) {
  return c == 0x27 || c == 0x2E || c == 0x3A || c == 0x5E || c == 0x60 || c == 0xA8 || c == 0xAD || c == 0xAF ||
         c == 0xB4 || c == 0xB7 || c == 0xB8 || (c >= 0x2B0 && c <= 0x36F) || c == 0x374 || c == 0x375 ||
         c == 0x37A || c == 0x384 || c == 0x385 || c == 0x387 || (c >= 0x483 && c <= 0x489) ||
         (c >= 0x200B && c <= 0x200F) || c == 0x2018 || c == 0x2019 || c == 0x2024 || c == 0x2027 ||
         (c >= 0x2060 && c <= 0x2064);
}

bool IsCased(uint32_t c) {
  // Setting bit 0x20 folds capitals onto small letters, and the unsigned subtraction wraps for
  // anything below 'a': '@' becomes 0x60 and wraps, '[' becomes 0x7B and gives 26, so neither
  // passes.
  if (c < 0x80) return (c | 0x20) - 'a' < 26;
  if (c > 0xFFFF) return false;
  const auto unit = static_cast<uint16_t>(c);
  return UnicodeLowerIndex(unit) >= 0 || UnicodeUpperIndex(unit) >= 0;
}

}  // namespace

bool UnicodeIsWhiteSpace(uint32_t c) {
  return (c >= 0x9 && c <= 0xD) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || c == 0x180E ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

int32_t UnicodeLowerIndex(uint16_t value) { return IndexIn(Maps().lowerToIndex, value); }

int32_t UnicodeUpperIndex(uint16_t value) { return IndexIn(Maps().upperToIndex, value); }

// ASCII maps through the table exactly as its own letters do, without a probe.
uint32_t UnicodeToUpper(uint32_t codePoint) {
  if (codePoint < 0x80) return codePoint - 'a' < 26 ? codePoint - 32 : codePoint;
  if (codePoint > 0xFFFF) return codePoint;
  if (codePoint == kFinalSmallSigma) return kCapitalSigma;
  int32_t index = UnicodeLowerIndex(static_cast<uint16_t>(codePoint));
  return index < 0 ? codePoint : kCaseTableUpper[index];
}

uint32_t UnicodeToLower(uint32_t codePoint) {
  if (codePoint < 0x80) return codePoint - 'A' < 26 ? codePoint + 32 : codePoint;
  // Final sigma has to leave before the lookup, or the table's folding could turn it into the
  // ordinary small sigma.
  if (codePoint > 0xFFFF || codePoint == kFinalSmallSigma) return codePoint;
  int32_t index = UnicodeUpperIndex(static_cast<uint16_t>(codePoint));
  return index < 0 ? codePoint : kCaseTableLower[index];
}

CaseContext UnicodeCaseContext(uint32_t codePoint) {
  // Cased is tested first, so a character that meets both tests counts as a letter and ends the
  // walk in CasedLetterNext.
  if (IsCased(codePoint)) return CaseContext::kCased;
  return IsCaseIgnorable(codePoint) ? CaseContext::kIgnorable : CaseContext::kOther;
}

uint32_t FinalSigmaOf(uint32_t mapped, bool casedBefore, bool casedAfter) {
  // The last letter of a Greek word in capitals goes from 0x03C3 to 0x03C2; a sigma standing alone
  // has no cased letter before it and stays 0x03C3.
  return mapped == kSmallSigma && casedBefore && !casedAfter ? kFinalSmallSigma : mapped;
}

int CompareCodePoints(uint32_t a, uint32_t b, bool ignoreCase) {
  if (a != b && ignoreCase) {
    // Upper case decides the order as well: 'a' sorts after '_' as 0x61 against 0x5F, but before
    // it when case is ignored, as 0x41.
    a = UnicodeToUpper(a);
    b = UnicodeToUpper(b);
  }
  return CompareLengths(a, b);
}

// Compares instead of subtracting, since an unsigned difference would wrap.
int CompareLengths(uint32_t a, uint32_t b) { return a < b ? -1 : a > b ? 1 : 0; }

uint32_t CaseMapper::Map(uint32_t codePoint) {
  switch (mMapping) {
    case CaseMapping::kLower:
      return UnicodeToLower(codePoint);
    case CaseMapping::kUpper:
      return UnicodeToUpper(codePoint);
    case CaseMapping::kTitle:
      break;
  }
  // The flag must be read before this character overwrites it. Only the start of the text or white
  // space begins a word, so "o'neil x-ray" becomes "O'neil X-ray". Characters have to come in text
  // order, with a fresh mapper for each text.
  bool startsWord = mAtWordStart;
  mAtWordStart = UnicodeIsWhiteSpace(codePoint);
  return startsWord ? UnicodeToUpper(codePoint) : UnicodeToLower(codePoint);
}

}  // namespace kq
