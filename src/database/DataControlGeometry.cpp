/*
 * Works out where the parts of the strip lie from the pane's rectangle alone. One button width is
 * derived first, and the button rectangles, the caption box and the caption's start all follow
 * from it. Nothing is stored, so a resized pane needs no update step: the next call gives the new
 * layout.
 */
#include <algorithm>

#include "database/DataControlPane.h"

namespace kq {
namespace {

constexpr int32_t kWidestButton = 35;
constexpr int32_t kButtonsPerWidth = 5;
constexpr int32_t kCaptionBoxOverlap = 2;
constexpr int32_t kCaptionMargin = 5;

Rect Span(const Rect& bounds, int32_t left, int32_t right) {
  return Rect{bounds.top, static_cast<int16_t>(left), bounds.bottom, static_cast<int16_t>(right)};
}

}  // namespace

// A wide strip gets square buttons, a narrow one a fifth of its width, both capped at 35. At 200
// by 20 the width is 20; at 60 by 20 it is 60 / 5 = 12. Four buttons thus leave at least one
// button's width for the caption.
int32_t DataControlButtonWidth(const Rect& bounds) {
  const int32_t w = bounds.right - bounds.left;
  const int32_t h = bounds.bottom - bounds.top;
  return w >= kButtonsPerWidth * h ? std::min(h, kWidestButton) : std::min(w / kButtonsPerWidth, kWidestButton);
}

Rect DataControlButtonRect(const Rect& bounds, DataControlButton button) {
  const int32_t b = DataControlButtonWidth(bounds);
  switch (button) {
    case kFirstButton:
      return Span(bounds, bounds.left, bounds.left + b);
    case kPreviousButton:
      return Span(bounds, bounds.left + b, bounds.left + 2 * b);
    case kNextButton:
      return Span(bounds, bounds.right - 2 * b, bounds.right - b);
    case kLastButton:
      return Span(bounds, bounds.right - b, bounds.right);
    default:
      return Rect{};
  }
}

// Reaches 2 pixels over both inner buttons: for 0 to 200 with buttons of 20, the box runs from 38
// to 162.
Rect DataControlCaptionBox(const Rect& bounds) {
  const int32_t b = DataControlButtonWidth(bounds);
  return Span(bounds, bounds.left + 2 * b - kCaptionBoxOverlap, bounds.right - 2 * b + kCaptionBoxOverlap);
}

// Any alignment but centre and right, and any start left of the first
// place, is the first place.
int32_t DataControlCaptionLeft(const Rect& bounds, int32_t alignment, int32_t textWidth) {
  const int32_t b = DataControlButtonWidth(bounds);
  const int32_t x0 = bounds.left + 2 * b + kCaptionMargin;
  const int32_t end = bounds.right - 2 * b - kCaptionMargin;
  int32_t x = x0;
  // With x0 = 45, end = 155 and a text 50 wide, centring gives 45 + 60 / 2 = 75 and right
  // alignment 105. A text 150 wide would centre at 25, which the last line lifts to 45.
  if (alignment == 1) x = x0 + (end - x0 - textWidth) / 2;
  if (alignment == 2) x = end - textWidth;
  return std::max(x, x0);
}

}  // namespace kq
