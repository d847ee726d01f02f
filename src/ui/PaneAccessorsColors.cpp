// The system colours that drawing code asks for by index.
#include "ui/PaneAccessors.h"

namespace kq {
namespace {

constexpr int32_t kSystemColorCount = 7;

// Entry i here and entry i of kThemeIndexes describe the same colour, so both tables must keep one
// order.
constexpr ThemeRGB kDefaultColors[kSystemColorCount] = {
    {0x0000, 0x0000, 0x0000}, {0xDDDD, 0xDDDD, 0xDDDD}, {0x0000, 0x0000, 0x0000}, {0xFFFF, 0xFFFF, 0xFFFF},
    {0xAAAA, 0xAAAA, 0xAAAA}, {0xFFFF, 0xFFFF, 0xFFFF}, {0xAAAA, 0xAAAA, 0xAAAA},
};

// The theme's colour that stands for each system colour; -1: the default always.
constexpr int32_t kThemeIndexes[kSystemColorCount] = {1, 2, 3, -1, -1, 4, 5};

// 257 is 0x101, so the division takes a doubled byte back to a single one: 0xDDDD gives 0xDD, and
// the largest component, 0xFFFF, gives 0xFF and stays within its 8 bits.
uint32_t Packed(const ThemeRGB& rgb) {
  return (static_cast<uint32_t>(rgb.red / 257) << 16) | (static_cast<uint32_t>(rgb.green / 257) << 8) |
         static_cast<uint32_t>(rgb.blue / 257);
}

uint32_t SystemColor(int32_t index) {
  uint32_t packed = 0;
  RuntimeSystemColor(index, nullptr, &packed);
  return packed;
}

}  // namespace

void RuntimeSystemColor(int32_t index, ThemeRGB* rgb, uint32_t* packed) {
  ThemeRGB color{0, 0, 0};
  // An index outside 0 to 6 skips the tables and answers black.
  if (index >= 0 && index < kSystemColorCount) {
    color = kDefaultColors[index];
    // The default is already in place, and indexes 3 and 4 keep it because their entry is -1.
    // Index 1 asks for theme colour 2.
    if (kThemeIndexes[index] >= 0) ThemeColor(&color, kThemeIndexes[index]);
  }
  if (rgb) *rgb = color;
  if (packed) *packed = Packed(color);
}

uint32_t getFrameColor() { return SystemColor(0); }

uint32_t getFillColor() { return SystemColor(1); }

uint32_t getTextColor() { return SystemColor(2); }

uint32_t getLightTingeColor() { return SystemColor(3); }

uint32_t getDarkTingeColor() { return SystemColor(4); }

uint32_t getLightBevelColor() { return SystemColor(5); }

uint32_t getDarkBevelColor() { return SystemColor(6); }

}  // namespace kq
