// The text-style record that panes, controls and drawing contexts share, and
// the process's default style.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

// Packed face bits, as drawing contexts and panes keep them.
constexpr uint8_t kTextFaceBold = 1;
constexpr uint8_t kTextFaceItalic = 2;
constexpr uint8_t kTextFaceUnderline = 4;

struct TextStyle {
  TULOstring fontName;  // one reference held; nil after TextStyleInit
  uint8_t bold;
  uint8_t italic;
  uint8_t underline;
  uint8_t unit;
  float size;
};
static_assert(sizeof(TextStyle) == 12 && offsetof(TextStyle, bold) == 4 && offsetof(TextStyle, italic) == 5 &&
                  offsetof(TextStyle, underline) == 6 && offsetof(TextStyle, unit) == 7 &&
                  offsetof(TextStyle, size) == 8,
              "text style");

// No font name, no face, size 0; the unit is left as it is.
void TextStyleInit(TextStyle* style);

// Copies every field (the font name shared) unless the two already agree.
// True when the target changed.
bool TextStyleAssign(TextStyle* target, const TextStyle* source);

uint8_t TextStyleFlagsPack(const TextStyle* style);
// Sets the face bytes whose bits are given; never clears one.
void TextStyleFlagsUnpack(TextStyle* style, uint8_t bits);

// "System" at 10 points, no face.
void InitDefaultTextStyle();
const TextStyle& DefaultTextStyle();

}  // namespace kq
