// The names and values of the style tags that a styled multi-line edit pane
// keeps in its text buffer: a prefix ("fontName", "fontSize",
// "foregroundColor") followed by the value as text. Names are written and
// read the same way whatever the process's locale.
#pragma once

#include <cstdint>
#include <string>

#include "text/StyleSelection.h"

namespace kq {

constexpr const char* kFontNameTagPrefix = "fontName";
constexpr const char* kFontSizeTagPrefix = "fontSize";
constexpr const char* kColorTagPrefix = "foregroundColor";
// The colour value of text without a colour tag: black.
constexpr const char* kBlackColorTagValue = "000000000000";

// "%g" with a decimal point: 12 gives "12", 10.5 gives "10.5".
std::string SizeTagValue(float size);
// Four upper-case hexadecimal digits each of red, green and blue.
std::string ColorTagValue(Rgb16 color);
// The inverse of ColorTagValue; black for text that is not twelve hexadecimal digits.
Rgb16 ParseColorTagValue(const std::string& value);

// 0x00RRGGBB to 16-bit components (each times 257) and back (divided by 257).
Rgb16 Rgb16From24(uint32_t color);
uint32_t Rgb16To24(Rgb16 color);

// Text sizes from outside as whole numbers, bounded (not-a-number gives 0).
int32_t TruncatedSize(float size);
int32_t RoundedSize(float size);

// The tag's name begins with the prefix, without regard to letter case.
bool TagNameHasPrefix(const char* name, const char* prefix);

// Screen resolution from the screen's height in pixels and millimetres; 96
// when the screen reports no physical size.
double ScreenDpi(int32_t pixels, int32_t millimetres);
// A size in the text unit (0 and 2 points, 1 pixels, 3 inches, 4 millimetres)
// in Pango units (points × 1024), rounded.
int32_t PangoSizeFromUnits(float size, uint8_t unit, double dpi);

}  // namespace kq
