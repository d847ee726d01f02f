// Bin, Hex and Oct: the digits of an integer's unsigned bit pattern, most
// significant first, without leading zeros ("0" for zero). Signed values give
// their two's-complement pattern at their own width; floating-point values are
// first truncated to a 32-bit integer, variants converted to a 64-bit integer.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// The digits of value in base 2, 8 or 16 (upper-case hexadecimal digits).
TULOstring RadixText(uint64_t value, uint32_t base);

// Exported; each result carries one reference for the caller.
TULOstring RuntimeBin(uint32_t value);
TULOstring RuntimeBinInt8(int8_t value);
TULOstring RuntimeBinUInt8(uint8_t value);
TULOstring RuntimeBinInt16(int16_t value);
TULOstring RuntimeBinUInt16(uint16_t value);
TULOstring RuntimeBinInt32(int32_t value);
TULOstring RuntimeBinUInt32(uint32_t value);
TULOstring RuntimeBinInt64(int64_t value);
TULOstring RuntimeBinUInt64(uint64_t value);
TULOstring RuntimeBinDouble(double value);
TULOstring RuntimeBinSingle(float value);
TULOstring RuntimeBinVariant(RuntimeObjectHeader* v);

TULOstring RuntimeHex(uint32_t value);
TULOstring RuntimeHexInt8(int8_t value);
TULOstring RuntimeHexUInt8(uint8_t value);
TULOstring RuntimeHexInt16(int16_t value);
TULOstring RuntimeHexUInt16(uint16_t value);
TULOstring RuntimeHexInt32(int32_t value);
TULOstring RuntimeHexUInt32(uint32_t value);
TULOstring RuntimeHexInt64(int64_t value);
TULOstring RuntimeHexUInt64(uint64_t value);
TULOstring RuntimeHexDouble(double value);
TULOstring RuntimeHexSingle(float value);
TULOstring RuntimeHexVariant(RuntimeObjectHeader* v);

TULOstring RuntimeOct(uint32_t value);
TULOstring RuntimeOctInt8(int8_t value);
TULOstring RuntimeOctUInt8(uint8_t value);
TULOstring RuntimeOctInt16(int16_t value);
TULOstring RuntimeOctUInt16(uint16_t value);
TULOstring RuntimeOctInt32(int32_t value);
TULOstring RuntimeOctUInt32(uint32_t value);
TULOstring RuntimeOctInt64(int64_t value);
TULOstring RuntimeOctUInt64(uint64_t value);
TULOstring RuntimeOctDouble(double value);
TULOstring RuntimeOctSingle(float value);
TULOstring RuntimeOctVariant(RuntimeObjectHeader* v);

}  // namespace kq
