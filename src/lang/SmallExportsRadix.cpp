/*
 * Writes integers as binary, octal or hexadecimal text. One macro generates the exported functions
 * of each base, one for each argument type; they reduce the argument to an unsigned 64-bit value
 * and leave the digits to RadixText. The text has no prefix and no leading zeros.
 */
#include "lang/SmallExportsRadix.h"

#include "kernel/strings/FloatIntConversions.h"
#include "lang/VariantConvert.h"

namespace kq {

// The base must lie between 2 and 16: the digit table ends at F, base 0 would divide by zero and
// base 1 would never bring a nonzero value down to 0.
TULOstring RadixText(uint64_t value, uint32_t base) {
  static const char kDigits[] = "0123456789ABCDEF";
  char text[65];  // 64 binary digits at most
  // Digits come out lowest first, so the text is built backward from the terminator in the last
  // byte. 26 in base 16 stores A (26 % 16 = 10), then 1, and start ends at "1A".
  char* start = text + sizeof(text) - 1;
  *start = '\0';
  // The test comes last so that zero still yields one digit, "0".
  do {
    *--start = kDigits[value % base];
    value /= base;
  } while (value != 0);
  return StringFromLiteral(start);
}

// The unsigned pattern of each width: a negative value must not be sign-extended past it.
#define KQ_RADIX_FORMS(Name, base)                                                                   \
  TULOstring Runtime##Name(uint32_t value) { return RadixText(value, base); }                       \
  TULOstring Runtime##Name##Int8(int8_t value) { return RadixText(static_cast<uint8_t>(value), base); } \
  TULOstring Runtime##Name##UInt8(uint8_t value) { return RadixText(value, base); }                 \
  TULOstring Runtime##Name##Int16(int16_t value) {                                                  \
    return RadixText(static_cast<uint16_t>(value), base);                                           \
  }                                                                                                  \
  TULOstring Runtime##Name##UInt16(uint16_t value) { return RadixText(value, base); }               \
  TULOstring Runtime##Name##Int32(int32_t value) {                                                  \
    return RadixText(static_cast<uint32_t>(value), base);                                           \
  }                                                                                                  \
  TULOstring Runtime##Name##UInt32(uint32_t value) { return RadixText(value, base); }               \
  TULOstring Runtime##Name##Int64(int64_t value) {                                                  \
    return RadixText(static_cast<uint64_t>(value), base);                                           \
  }                                                                                                  \
  TULOstring Runtime##Name##UInt64(uint64_t value) { return RadixText(value, base); }               \
  TULOstring Runtime##Name##Double(double value) {                                                  \
    return RadixText(static_cast<uint32_t>(FPToInt(value)), base);                                  \
  }                                                                                                  \
  TULOstring Runtime##Name##Single(float value) {                                                   \
    return RadixText(static_cast<uint32_t>(SingleToInt(value)), base);                              \
  }                                                                                                  \
  TULOstring Runtime##Name##Variant(RuntimeObjectHeader* v) {                                       \
    return RadixText(static_cast<uint64_t>(VariantToInt64(v)), base);                               \
  }

// Each line defines twelve functions, such as RuntimeBin and RuntimeBinInt8. The argument's width
// sets the length of a negative value: RuntimeHexInt8(-1) gives "FF", RuntimeHexInt16(-1) "FFFF".
// Double and Single arguments are cut to 32 bits, while a variant keeps 64, so one that converts
// to -1 gives sixteen F digits.
KQ_RADIX_FORMS(Bin, 2)
KQ_RADIX_FORMS(Hex, 16)
KQ_RADIX_FORMS(Oct, 8)

#undef KQ_RADIX_FORMS

}  // namespace kq
