/*
 * Combines, shifts and inverts unsigned 64-bit values. The And, Or and Xor functions pass their
 * two-value counterparts to one shared loop, and both shifts take their mask from ShiftField,
 * where a mask of 0 means that the result is 0.
 */
#include "lang/Bitwise.h"

#include <cstdio>

#include "lang/UnsupportedFormatRaise.h"

namespace kq {
namespace {

using UInt64Getter = uint64_t (*)(Array* array, int32_t index);

template <typename Combine>
uint64_t CombineAll(uint64_t value1, uint64_t value2, Array* moreValues, Combine combine) {
  uint64_t result = combine(value1, value2);
  if (!moreValues) return result;
  // An empty array has upper bound -1, so the loop does not run and the result of the first two
  // values stands.
  int32_t upperBound = RuntimeUBound(moreValues);
  auto get = reinterpret_cast<UInt64Getter>(moreValues->methodTable->get);
  for (int32_t i = 0; i <= upperBound; ++i) result = combine(result, get(moreValues, i));
  return result;
}

void RaiseUnsupportedBitCount(int32_t numBits) {
  char text[80];
  std::snprintf(text, sizeof text, "Specifying %ld as the number of bits is not supported", static_cast<long>(numBits));
  RaiseUnsupportedFormatException(text);
}

// The low numBits bits, or 0 when the shift leaves nothing of the field;
// raises for a field wider than 64 bits. Both are compared as unsigned.
uint64_t ShiftField(int32_t shift, int32_t numBits) {
  // As unsigned, a negative numBits is above 64 and raises, and a negative shift is beyond any
  // field and gives 0.
  auto bits = static_cast<uint32_t>(numBits);
  if (bits == 0) return 0;
  if (bits > 64) {
    RaiseUnsupportedBitCount(numBits);
    return 0;
  }
  if (static_cast<uint32_t>(shift) > bits - 1) return 0;
  // Shifting a 64-bit value by 64 is undefined in C++, so the full mask is written out.
  return bits == 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
}

}  // namespace

uint64_t RuntimeBitwiseAnd(uint64_t value1, uint64_t value2, Array* moreValues) {
  return CombineAll(value1, value2, moreValues, BitwiseAnd);
}

uint64_t RuntimeBitwiseOr(uint64_t value1, uint64_t value2, Array* moreValues) {
  return CombineAll(value1, value2, moreValues, BitwiseOr);
}

uint64_t RuntimeBitwiseXor(uint64_t value1, uint64_t value2, Array* moreValues) {
  return CombineAll(value1, value2, moreValues, BitwiseXor);
}

uint64_t RuntimeBitwiseShiftLeft(uint64_t value, int32_t shift, int32_t numBits) {
  uint64_t mask = ShiftField(shift, numBits);
  if (mask == 0) return 0;
  // With value 0x1FF, shift 4 and numBits 8 the mask is 0xFF: bit 8 is kept, the field becomes
  // 0xF0, and the result is 0x1F0.
  return (value & ~mask) | (((value & mask) << shift) & mask);
}

uint64_t RuntimeBitwiseShiftRight(uint64_t value, int32_t shift, int32_t numBits) {
  uint64_t mask = ShiftField(shift, numBits);
  if (mask == 0) return 0;
  // The same value, shift and field width give 0x100 | 0x0F, which is 0x10F.
  return (value & ~mask) | ((value & mask) >> shift);
}

uint64_t RuntimeOnesCompliment(uint64_t value) { return ~value; }

uint64_t BitwiseAnd(uint64_t a, uint64_t b) { return a & b; }

uint64_t BitwiseOr(uint64_t a, uint64_t b) { return a | b; }

uint64_t BitwiseXor(uint64_t a, uint64_t b) { return a ^ b; }

}  // namespace kq
