// Numbers and four-character codes as strings. Each result carries one
// reference that the caller owns.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

TULOstring Int32ToString(int32_t value);
TULOstring Int64ToString(int64_t value);
TULOstring UInt64ToString(uint64_t value);
// "%e" when scientific, else "%g".
TULOstring DoubleToPrintfString(double value, bool scientific);
// Eight upper-case hexadecimal digits.
TULOstring UInt32ToHexString(uint32_t value);

// Four bytes, most significant first, in encoding 0.
TULOstring FourCharCodeToString(uint32_t code);
// The string in encoding 0 read as a big-endian code when exactly 4 bytes long, else 0.
uint32_t StringToFourCharCode(TULOstring s);

// The bytes of the value, most significant first.
TULOstring UInt16ToCharString(uint16_t value);
TULOstring UInt32ToCharString(uint32_t value);

}  // namespace kq
