// String helpers shared by the run-time: byte search, splitting, base-2,
// octal and hexadecimal text, and percent coding. Strings returned carry one
// reference that the caller owns.
#pragma once

#include <cstdint>

#include "kernel/containers/SimpleVector.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// 0-based position of needle in haystack at or after start (below 0 counts as
// 0), or -1; an empty needle gives start.
int32_t StringFindBytes(int32_t start, TULOstring haystack, TULOstring needle);

// Replaces the contents of pieces (whose strings it owns and releases) with the
// UTF-8 pieces of s between separators; empty pieces are nil, and a separator
// at the very end adds no empty piece. Separators above 255 are reported.
void StringSplitByChar(TULOstring s, uint32_t separator, SimpleVector<TULOstring>* pieces);

// Digits most significant first, without leading zeros ("0" for 0).
TULOstring BinaryText(uint32_t value);
TULOstring OctalText(uint32_t value);
TULOstring HexText(uint32_t value);

// The bit pattern of value at the width of an integer type: 0 Int8, 1 UInt8,
// 2 Int16, 3 UInt16, 4 Int32, 5 UInt32, 6 Int64, 7 UInt64. Other types give nil.
TULOstring BinaryTextOfType(uint64_t value, int32_t type);
TULOstring OctalTextOfType(uint64_t value, int32_t type);
TULOstring HexTextOfType(uint64_t value, int32_t type);

// The value of count digits; any other byte sets *error (when error is not
// nil) and is skipped. A count below 1 or nil bytes give 0.
uint32_t HexBytesToInt(const uint8_t* bytes, int32_t count, bool* error);
uint32_t OctalBytesToInt(const uint8_t* bytes, int32_t count, bool* error);
uint32_t BinaryBytesToInt(const uint8_t* bytes, int32_t count, bool* error);

// "%" and two hexadecimal digits become that byte; the result carries encoding.
TULOstring StringPercentDecode(TULOstring s, TextEncodingCode encoding);
// Every byte but letters, digits, "-", "_" and "." becomes "%" and two upper-case hexadecimal digits.
TULOstring StringPercentEncode(TULOstring s);

}  // namespace kq
