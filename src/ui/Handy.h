// Small helpers that controls and list code share: bevelled lines, the
// widest of several texts, digit counts, rectangle exchange and the
// modifier bits of a contextual click.
#pragma once

#include <cstdint>

#include "graphics/Graphics.h"
#include "graphics/TextStyle.h"
#include "kernel/strings/StringRecord.h"
#include "kernel/application/Toolbox.h"
#include "ui/Pane.h"

namespace kq {

// A line of length pixels in light with a line in dark beside it (below a
// horizontal line, right of a vertical one). Nil colours: light is grey
// 0x9696, dark is white.
void BevelLineHorizontal(Graphics* graphics, int32_t x, int32_t y, int32_t length, const RGBColor* light,
                         const RGBColor* dark);
void BevelLineVertical(Graphics* graphics, int32_t x, int32_t y, int32_t length, const RGBColor* light,
                       const RGBColor* dark);

// Raises *max to the width of text in style as drawn in the pane; a nil pane
// is reported and measures 0.
void TextWidthMax(int32_t* max, TULOstring text, const TextStyle* style, Pane* pane);

// Digits of the integer part of |value|; 0 below 1.
int32_t DecimalDigitCount(double value);

void RectSwap(Rect* a, Rect* b);

// Both 0x800 and 0x200 set: the bits without 0xFF00 but with 0x100 kept, and
// *added told whether 0x100 was clear. Otherwise the bits unchanged and false.
uint32_t ModifierBitsAdjust(uint32_t bits, bool* added);

}  // namespace kq
