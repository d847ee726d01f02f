// A Color value as compiled code holds it: red, green and blue in the low
// three bytes, 0x00RRGGBB.
#pragma once

#include <cstdint>

namespace kq {

constexpr uint32_t PackedColor(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue;
}

constexpr uint8_t PackedRed(uint32_t color) { return static_cast<uint8_t>(color >> 16); }
constexpr uint8_t PackedGreen(uint32_t color) { return static_cast<uint8_t>(color >> 8); }
constexpr uint8_t PackedBlue(uint32_t color) { return static_cast<uint8_t>(color); }

}  // namespace kq
