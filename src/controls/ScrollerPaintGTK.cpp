// Images of scroll bars and sliders drawn into a Graphics (for printing and
// off-screen pictures) with the theme's own painting; on screen GTK draws the
// widgets itself.
#include <algorithm>

#include "controls/Scroller.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsGDKCoordinates.h"

namespace kq {
namespace {

constexpr int32_t kTroughThickness = 16;
// PaintScrollbar lets the thumb fill any track of 6 pixels or less, so this length and that limit
// have to change together.
constexpr int32_t kThumbLength = 7;
constexpr int32_t kSliderLength = 31;

// What the painting calls of one image share. The pointers are borrowed, and drawable may be null,
// which callers must test before they paint.
struct PaintTarget {
  GtkWidget* widget;
  GtkStyle* style;
  GdkDrawable* drawable;
  GtkStateType boxState;
  GtkStateType troughState;
};

PaintTarget TargetFor(GtkWidget* widget, Graphics* graphics, bool enabled) {
  // The theme's paint functions need a style attached to a window's visual, and a widget has that
  // only once it is realized.
  if (!widget->window) gtk_widget_realize(widget);
  // A Graphics without an owner gives a null drawable, and both painters then return without
  // drawing.
  GdkDrawable* drawable = graphics->mOwner ? graphics->mOwner->GetGdkWindow() : nullptr;
  return {widget, gtk_widget_get_style(widget), drawable, enabled ? GTK_STATE_NORMAL : GTK_STATE_INSENSITIVE,
          enabled ? GTK_STATE_ACTIVE : GTK_STATE_INSENSITIVE};
}

void Box(const PaintTarget& target, GtkStateType state, GtkShadowType shadow, const char* detail, int32_t x,
         int32_t y, int32_t width, int32_t height) {
  gtk_paint_box(target.style, target.drawable, state, shadow, nullptr, target.widget, detail, x, y, width, height);
}

void Arrow(const PaintTarget& target, const char* detail, GtkArrowType arrow, int32_t x, int32_t y, int32_t width,
           int32_t height) {
  gtk_paint_arrow(target.style, target.drawable, target.boxState, GTK_SHADOW_OUT, nullptr, target.widget, detail,
                  arrow, TRUE, x, y, width, height);
}

// Where the thumb starts on a track of length room from start: at the start
// when the range is empty, else at the value's share of the track.
int32_t ThumbPosition(int32_t start, int32_t room, int32_t value, int32_t minimum, int32_t maximum) {
  // Also keeps the division below from having a zero divisor.
  if (maximum <= minimum) return start;
  // The subtractions are done in double because a range such as INT32_MIN to INT32_MAX does not
  // fit in 32 bits.
  const double ratio = (static_cast<double>(value) - minimum) / (static_cast<double>(maximum) - minimum);
  int32_t position = static_cast<int32_t>(ratio * room + start);
  // From the middle on, the thumb moves back by about half its length. With start 15, room 70 and
  // value 50 of 0 to 100, 35 + 15 gives 50, and the thumb starts at 47.
  if (ratio >= 0.5) position -= 3;
  // A value below the minimum gives a negative ratio and is held at the start. At the other end,
  // with start 15 and room 70, the maximum gives 85 - 3 = 82, which is held at 78 so that the
  // thumb ends at 85. The second limit stays at or after the start only if room is at least the
  // thumb's length, which the caller ensures.
  position = std::max(position, start);
  if (position + kThumbLength > start + room) position = start + room - kThumbLength;
  return position;
}

}  // namespace

void PaintScrollbar(GtkWidget* widget, Graphics* graphics, Point topLeft, Point bottomRight, bool vertical,
                    bool enabled, int32_t value, int32_t minimum, int32_t maximum) {
  const PaintTarget target = TargetFor(widget, graphics, enabled);
  if (!target.drawable) return;
  const int32_t width = bottomRight.h - topLeft.h;
  const int32_t height = bottomRight.v - topLeft.v;
  // The theme paints in the drawable's coordinates, below a window's menu bar.
  const DevicePoint from = GraphicsPointToDrawable(graphics, topLeft.h, topLeft.v);
  const int32_t right = from.x + width;
  const int32_t bottom = from.y + height;
  int32_t x = from.x;
  int32_t y = from.y;
  int32_t troughWidth, troughHeight, stepperWidth, stepperHeight;
  const char* detail;
  if (vertical) {
    troughWidth = std::min(width, kTroughThickness);
    troughHeight = height;
    // A bar wider than the trough is centred: at width 20 the trough is 16 wide and moves in by 2.
    if (width > kTroughThickness) x += (width - kTroughThickness) / 2;
    stepperWidth = troughWidth - 2;
    // Short bars split their length between the two steppers: a height of 20 gives 10 each, while
    // 30 and more give 14.
    stepperHeight = height < 30 ? height / 2 : 14;
    detail = "vscrollbar";
  } else {
    troughHeight = std::min(height, kTroughThickness);
    troughWidth = width;
    if (height > kTroughThickness) y += (height - kTroughThickness) / 2;
    stepperHeight = troughHeight - 2;
    stepperWidth = width < 30 ? width / 2 : 14;
    detail = "hscrollbar";
  }
  // The trough has to come first, since the steppers and the thumb are painted over it. They sit
  // one pixel in, which leaves its sunken edge visible.
  Box(target, target.troughState, GTK_SHADOW_IN, "trough", x, y, troughWidth, troughHeight);
  Box(target, target.boxState, GTK_SHADOW_OUT, detail, x + 1, y + 1, stepperWidth, stepperHeight);
  int32_t start, room;
  if (vertical) {
    Arrow(target, detail, GTK_ARROW_UP, x + 3, y + 5, stepperWidth - 4, stepperHeight - 10);
    Box(target, target.boxState, GTK_SHADOW_OUT, detail, x + 1, bottom - stepperHeight - 1, stepperWidth,
        stepperHeight);
    Arrow(target, detail, GTK_ARROW_DOWN, x + 3, bottom - stepperHeight + 4, stepperWidth - 4, stepperHeight - 10);
    // The track lies between the steppers with a pixel to spare at each end. For a height of 100
    // from y 0, start is 15 and room is 100 - 14 - 15 - 1 = 70.
    start = y + stepperHeight + 1;
    room = bottom - stepperHeight - start - 1;
  } else {
    Arrow(target, detail, GTK_ARROW_LEFT, x + 1, y + 4, stepperWidth, stepperHeight - 6);
    Box(target, target.boxState, GTK_SHADOW_OUT, detail, right - stepperWidth - 1, y + 1, stepperWidth,
        stepperHeight);
    Arrow(target, detail, GTK_ARROW_RIGHT, right - stepperWidth - 1, y + 4, stepperWidth, stepperHeight - 6);
    start = x + stepperWidth + 1;
    room = right - stepperWidth - start - 1;
  }
  // Bars up to 30 pixels long end here, with steppers but no thumb.
  if (room <= 0) return;
  // Lengths 31 to 36 leave a track of 1 to 6 pixels, too short for the thumb, which then covers
  // all of it and does not show the value.
  const bool fills = room <= 6;
  const int32_t position = fills ? start : ThumbPosition(start, room, value, minimum, maximum);
  const int32_t length = fills ? room : kThumbLength;
  if (vertical) {
    Box(target, target.boxState, GTK_SHADOW_OUT, detail, x + 1, position, stepperWidth, length);
  } else {
    Box(target, target.boxState, GTK_SHADOW_OUT, detail, position, y + 1, length, stepperHeight);
  }
}

void Scroller::PaintSlider(Graphics* graphics) {
  const PaintTarget target = TargetFor(mWidget, graphics, mEnabled);
  if (!target.drawable) return;
  const DevicePoint topLeft = GraphicsPointToDrawable(graphics, mBounds.left, mBounds.top);
  int32_t x = topLeft.x + 2;
  int32_t y = topLeft.y + 2;
  int32_t troughWidth, troughHeight, start, room;
  if (mVertical) {
    troughHeight = mHeight - 4;
    troughWidth = std::min(mWidth - 4, kTroughThickness);
    x += (mWidth - troughWidth) / 2;
    start = y + 1;
    // The track is the trough less a pixel at each end: a height of 100 gives a trough of 96 and a
    // room of 94.
    room = topLeft.y + mHeight - start - 3;
    if (room < 0) room = troughHeight - 2;
  } else {
    troughWidth = mWidth - 4;
    troughHeight = std::min(mHeight - 4, kTroughThickness);
    y += (mHeight - troughHeight) / 2;
    start = x + 1;
    room = topLeft.x + mWidth - start - 3;
    if (room < 0) room = troughWidth - 2;
  }
  Box(target, target.troughState, GTK_SHADOW_IN, "trough", x, y, troughWidth, troughHeight);
  int32_t position = start;
  int32_t length = room;
  // On a track of 30 pixels or less the slider keeps the full length set above and shows no
  // position.
  if (room > 30) {
    length = kSliderLength;
    // These return a bound that is still pending or deferred in preference to GTK's own, so the
    // image shows the range last set.
    const int32_t minimum = ScrollerGetMinimum();
    const int32_t maximum = ScrollerGetMaximum();
    // With an empty range there is no ratio to take, and the slider stays at the start.
    if (maximum != minimum) {
      const double ratio =
          (static_cast<double>(ScrollerGetValue()) - minimum) / (static_cast<double>(maximum) - minimum);
      // Scaling by the room left beside the slider makes the maximum end flush with the track.
      // With start 3 and room 94, value 50 of 0 to 100 gives 0.5 * 63 + 3, cut to 34, and the
      // maximum gives 66, where 66 + 31 is the track's end at 97.
      position = static_cast<int32_t>(ratio * (room - kSliderLength) + start);
    }
  }
  if (mVertical) {
    gtk_paint_slider(target.style, target.drawable, target.boxState, GTK_SHADOW_OUT, nullptr, mWidget, "slider",
                     x + 1, position, troughWidth - 2, length, GTK_ORIENTATION_VERTICAL);
  } else {
    gtk_paint_slider(target.style, target.drawable, target.boxState, GTK_SHADOW_OUT, nullptr, mWidget, "slider",
                     position, y + 1, length, troughHeight - 2, GTK_ORIENTATION_HORIZONTAL);
  }
}

void Scroller::DrawInto(Graphics* graphics) {
  if (mSlider) {
    PaintSlider(graphics);
  } else {
    // Point takes its vertical coordinate first, as Rect does with top before left.
    PaintScrollbar(mWidget, graphics, Point{mBounds.top, mBounds.left}, Point{mBounds.bottom, mBounds.right},
                   mVertical, mEnabled, ScrollerGetValue(), ScrollerGetMinimum(), ScrollerGetMaximum());
  }
  // Runs even when there was no drawable to paint on, and after the scroller's own image, so
  // anything it draws lands on top.
  SubPane::DrawInto(graphics);
}

}  // namespace kq
