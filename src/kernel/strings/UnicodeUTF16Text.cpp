/*
 * Maps the case of UTF-16 text into a new buffer and orders two such texts, working on single
 * 16-bit units. The exported mappings differ only in the CaseMapping they hand to MapUnits, which
 * runs one CaseMapper over the units from first to last and looks at neighbouring units only for a
 * capital sigma. Lengths arrive in bytes and are halved, so an odd last byte is ignored.
 */
#include "kernel/strings/Unicode.h"
#include "kernel/strings/UnicodeCaseMapper.h"

namespace kq {
namespace {

// A capital sigma at the index, lower-cased to mapped, as the word's end makes it.
uint32_t SigmaInWord(uint32_t mapped, const uint16_t* units, uint32_t index, uint32_t count) {
  uint32_t back = index;
  uint32_t on = index + 1;
  const bool before = CasedLetterNext([&](uint32_t* codePoint) {
    if (back == 0) return false;
    *codePoint = units[--back];
    return true;
  });
  const bool following = CasedLetterNext([&](uint32_t* codePoint) {
    if (on >= count) return false;
    *codePoint = units[on++];
    return true;
  });
  return FinalSigmaOf(mapped, before, following);
}

// Surrogate pairs are not combined: each unit is mapped on its own.
uint16_t* MapUnits(const uint16_t* units, uint32_t byteLength, CaseMapping mapping) {
  uint32_t count = byteLength / 2;
  // As many units as the input has, with no terminator. The array comes from new[], so whoever
  // receives it must release it with delete[].
  uint16_t* result = new uint16_t[count];
  CaseMapper mapper(mapping);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t mapped = mapper.Map(units[i]);
    if (units[i] == kCapitalSigma && mapped == kSmallSigma) mapped = SigmaInWord(mapped, units, i, count);
    result[i] = static_cast<uint16_t>(mapped);
  }
  return result;
}

}  // namespace

uint16_t* UnicodeBufferToUpper(const uint16_t* units, uint32_t byteLength) {
  return MapUnits(units, byteLength, CaseMapping::kUpper);
}

uint16_t* UnicodeBufferToLower(const uint16_t* units, uint32_t byteLength) {
  return MapUnits(units, byteLength, CaseMapping::kLower);
}

uint16_t* UnicodeBufferToTitle(const uint16_t* units, uint32_t byteLength) {
  return MapUnits(units, byteLength, CaseMapping::kTitle);
}

int UnicodeCompareUTF16(const uint16_t* a, uint32_t byteLengthA, const uint16_t* b, uint32_t byteLengthB,
                        bool ignoreCase) {
  uint32_t countA = byteLengthA / 2;
  uint32_t countB = byteLengthB / 2;
  for (uint32_t i = 0; i < countA && i < countB; ++i) {
    if (int order = CompareCodePoints(a[i], b[i], ignoreCase)) return order;
  }
  // Reached when no compared pair differed, so one text begins with the other or both match; the
  // unit counts then decide.
  return CompareLengths(countA, countB);
}

}  // namespace kq
