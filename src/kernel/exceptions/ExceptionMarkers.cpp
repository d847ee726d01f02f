#include "kernel/exceptions/ExceptionMarkers.h"

#include <cstring>

namespace kq {
namespace {

constexpr uint8_t kLeave = 0xC9;
constexpr uint8_t kPopFrame = 0x5D;
constexpr uint8_t kReturn = 0xC3;

bool IsEpilogue(const uint8_t* at, const uint8_t* end) {
  return end - at >= 2 && (at[0] == kLeave || at[0] == kPopFrame) && at[1] == kReturn;
}

// The marker value of the jump at at, or 0 when the bytes there carry none.
uint32_t MarkerValue(const uint8_t* at, const uint8_t* end) {
  if (end - at < int32_t(kMarkerValueOffset + 4)) return 0;
  uint32_t value;
  std::memcpy(&value, at + kMarkerValueOffset, sizeof value);
  return value == kMarkerTry || value == kMarkerEndTry || value == kMarkerHandler ? value : 0;
}

// How far to step over a jump that carries no marker.
int JumpLength(uint8_t opcode) { return opcode == kMarkerJumpShort ? 2 : 3; }

}  // namespace

const uint8_t* ExceptionFindHandler(const uint8_t* from, const uint8_t* end) {
  // Regions opened after the call: the handlers of those that also closed
  // before the call's own handler belong to them, not to the call.
  int32_t openRegions = 0, closedRegions = 0;
  for (const uint8_t* at = from; at < end;) {
    if (IsEpilogue(at, end)) return nullptr;
    if (*at != kMarkerJumpNear && *at != kMarkerJumpShort) {
      ++at;
      continue;
    }
    switch (MarkerValue(at, end)) {
      case kMarkerTry:
        ++openRegions;
        break;
      case kMarkerEndTry:
        if (openRegions > 0) {
          --openRegions;
          ++closedRegions;
        }
        break;
      case kMarkerHandler:
        if (closedRegions > 0) {
          --closedRegions;
        } else if (openRegions == 0) {
          return end - at > int32_t(kHandlerCodeOffset) ? at : nullptr;
        }
        break;
      default:
        at += JumpLength(*at);
        continue;
    }
    ++at;
  }
  return nullptr;
}

const uint8_t* HandlerCodeEnd(const uint8_t* marker, const uint8_t* end) {
  int32_t displacement;
  int32_t jumpLength;
  if (*marker == kMarkerJumpShort) {
    displacement = static_cast<int8_t>(marker[1]);
    jumpLength = 2;
  } else {
    std::memcpy(&displacement, marker + 1, sizeof displacement);
    jumpLength = 5;
  }
  const intptr_t target = reinterpret_cast<intptr_t>(marker) + jumpLength + displacement;
  const intptr_t codeStart = reinterpret_cast<intptr_t>(marker) + kHandlerCodeOffset;
  return target > codeStart && target <= reinterpret_cast<intptr_t>(end) ? reinterpret_cast<const uint8_t*>(target)
                                                                          : nullptr;
}

int16_t HandlerVariableOffset(const uint8_t* marker) {
  int16_t offset;
  std::memcpy(&offset, marker + kHandlerVariableOffset, sizeof offset);
  return offset;
}

}  // namespace kq
