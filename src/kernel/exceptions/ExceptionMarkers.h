// The markers that compiled code places after jump instructions (0xE9 or
// 0xEB) to delimit protected regions and their handlers: a 32-bit value at
// marker + 5 says which; a handler carries at marker + 11 the 16-bit offset of
// its exception variable from its frame pointer (0: none) and its code begins
// at marker + 13. A function ends, for the scan, at leave; ret or pop ebp; ret.
#pragma once

#include <cstdint>

namespace kq {

constexpr uint8_t kMarkerJumpNear = 0xE9;
constexpr uint8_t kMarkerJumpShort = 0xEB;
constexpr uint32_t kMarkerValueOffset = 5;
constexpr uint32_t kMarkerHandler = 0x411;
constexpr uint32_t kMarkerTry = 0x412;
constexpr uint32_t kMarkerEndTry = 0x413;
constexpr uint32_t kHandlerVariableOffset = 11;
constexpr uint32_t kHandlerCodeOffset = 13;

// The handler marker that covers a call returning to from, scanning no
// further than end or the function's epilogue; nil when the function has none.
const uint8_t* ExceptionFindHandler(const uint8_t* from, const uint8_t* end);

// Where the handler's code ends: the target of the jump that carries its
// marker, which normal flow takes past the handler; nil when that target is
// not after the handler's code start and within end.
const uint8_t* HandlerCodeEnd(const uint8_t* marker, const uint8_t* end);

// The handler's variable offset from its frame pointer; 0 for none.
int16_t HandlerVariableOffset(const uint8_t* marker);

}  // namespace kq
