// The language's colour functions. A colour is 0xRRGGBB; unit components run
// from 0 to 1.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

// Each component times 255, truncated, clamped to 0..255.
uint32_t ColorFromUnitRGB(double red, double green, double blue);

// Exported.
int32_t readColorRed(uint32_t color);
int32_t readColorGreen(uint32_t color);
int32_t readColorBlue(uint32_t color);
double readColorHue(uint32_t color);
double readColorSaturation(uint32_t color);
double readColorValue(uint32_t color);
double readColorCyan(uint32_t color);
double readColorMagenta(uint32_t color);
double readColorYellow(uint32_t color);
uint32_t RuntimeRGB(int32_t red, int32_t green, int32_t blue);
uint32_t RuntimeHSV(double hue, double saturation, double value);
uint32_t RuntimeCMY(double cyan, double magenta, double yellow);
// The colour dialog, starting at *color; true, with *color changed, only when
// the user confirms.
bool selectColor(uint32_t* color, TULOstring prompt);

}  // namespace kq
