#include "kernel/strings/Unicode.h"
#include "kernel/strings/UnicodeCaseMapper.h"

namespace kq {
namespace {

// Surrogate pairs are not combined: each unit is mapped on its own.
uint16_t* MapUnits(const uint16_t* units, uint32_t byteLength, CaseMapping mapping) {
  uint32_t count = byteLength / 2;
  uint16_t* result = new uint16_t[count];
  CaseMapper mapper(mapping);
  for (uint32_t i = 0; i < count; ++i) result[i] = static_cast<uint16_t>(mapper.Map(units[i]));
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
  return CompareLengths(countA, countB);
}

}  // namespace kq
