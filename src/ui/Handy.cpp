/*
 * Drawing, measuring and bit helpers that keep no state of their own. The bevel functions draw two
 * parallel lines one pixel apart and leave the graphics with the second line's colour and pen
 * position. The measuring helper works on a temporary Graphics made by the pane.
 */
#include "ui/Handy.h"

#include <cmath>
#include <memory>
#include <utility>

#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {

namespace {

constexpr RGBColor kDefaultBevelLight = {0x9696, 0x9696, 0x9696};
constexpr RGBColor kDefaultBevelDark = {0xFFFF, 0xFFFF, 0xFFFF};

constexpr uint32_t kKeepModifier = 0x100;
constexpr uint32_t kHighModifiers = 0xFF00;
constexpr uint32_t kContextualBits = 0x800 | 0x200;

void Line(Graphics* graphics, const RGBColor& color, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  graphics->SetForeColor(color);
  graphics->MoveTo(x1, y1);
  graphics->LineTo(x2, y2);
}

}  // namespace

void BevelLineHorizontal(Graphics* graphics, int32_t x, int32_t y, int32_t length, const RGBColor* light,
                         const RGBColor* dark) {
  Line(graphics, light ? *light : kDefaultBevelLight, x, y, x + length, y);
  Line(graphics, dark ? *dark : kDefaultBevelDark, x, y + 1, x + length, y + 1);
}

void BevelLineVertical(Graphics* graphics, int32_t x, int32_t y, int32_t length, const RGBColor* light,
                       const RGBColor* dark) {
  Line(graphics, light ? *light : kDefaultBevelLight, x, y, x, y + length);
  Line(graphics, dark ? *dark : kDefaultBevelDark, x + 1, y, x + 1, y + length);
}

void TextWidthMax(int32_t* max, TULOstring text, const TextStyle* style, Pane* pane) {
  if (!pane) {
    ReportFailure("Common/handy", __LINE__, "pane");
    return;
  }
  // The new Graphics belongs to this function and is deleted on return. If the pane makes none,
  // *max keeps its value.
  std::unique_ptr<Graphics> graphics(pane->NewGraphics());
  if (!graphics) return;
  graphics->SetTextStyle(*style);
  const auto width = static_cast<int32_t>(graphics->StringWidth(text));
  // *max only grows, so a caller can pass the same variable for a series of texts and end with the
  // widest.
  if (width > *max) *max = width;
}

int32_t DecimalDigitCount(double value) {
  int32_t digits = 0;
  // Counts divisions by ten: 1234.5, 123.45, 12.345 and 1.2345 are each at least 1, which gives 4.
  for (double rest = std::fabs(value); rest >= 1; rest /= 10) ++digits;
  return digits;
}

void RectSwap(Rect* a, Rect* b) { std::swap(*a, *b); }

uint32_t ModifierBitsAdjust(uint32_t bits, bool* added) {
  *added = false;
  // Both bits are needed, so 0x0800 alone comes back unchanged. 0x0A01 becomes 0x0101 with *added
  // true; 0x0B01 also becomes 0x0101, but with *added false.
  if ((bits & kContextualBits) != kContextualBits) return bits;
  *added = (bits & kKeepModifier) == 0;
  return (bits & ~kHighModifiers) | kKeepModifier;
}

}  // namespace kq
