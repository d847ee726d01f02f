/*
 * Gives the decimal text of each integer width by widening it to one of three shared conversions.
 */
#include "kernel/strings/ValueStrings.h"
#include "lang/NumberText.h"

namespace kq {

TULOstring StringStrInt8(int8_t value) { return Int32ToString(value); }
TULOstring StringStrUInt8(uint8_t value) { return Int32ToString(value); }
TULOstring StringStrInt16(int16_t value) { return Int32ToString(value); }
TULOstring StringStrUInt16(uint16_t value) { return Int32ToString(value); }
TULOstring StringStrInt32(int32_t value) { return Int32ToString(value); }
// Goes through the 64-bit conversion because values above 2147483647, such as 4294967295, do not
// fit a signed 32-bit integer.
TULOstring StringStrUInt32(uint32_t value) { return UInt64ToString(value); }
TULOstring StringStrUInt64(uint64_t value) { return UInt64ToString(value); }
TULOstring StringStrInt64(int64_t value) { return Int64ToString(value); }

}  // namespace kq
