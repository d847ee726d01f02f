// The shape panes: an empty GtkFixed each, painted with the run-time's
// Graphics on every expose, and the mouse events they fire themselves.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "controls/HandlerCalls.h"
#include "controls/Shapes.h"
#include "graphics/Graphics.h"
#include "ui/GTKHelpers.h"
#include "ui/PaneSlots.h"
#include "ui/SignalConnectGTK.h"
#include "ui/Window.h"

namespace kq {
namespace {

// These index the event tables through ShapeEventHook, so their order must follow the rows set by
// FillEvents.
enum : int32_t { kMouseDown = 0, kMouseDrag, kMouseUp };

// The largest squared distance from the line's axis that a press may have.
constexpr long double kLineHitDistance = 35;

// Multiplying by 257 repeats the byte in both halves of a 16-bit channel, so 0 stays 0, 128
// becomes 32896 and 255 becomes the full 65535. The top byte of the colour is ignored.
RGBColor DrawnColor(uint32_t color) {
  return RGBColor{static_cast<uint16_t>(((color >> 16) & 255) * 257), static_cast<uint16_t>(((color >> 8) & 255) * 257),
                  static_cast<uint16_t>((color & 255) * 257)};
}

// Takes 64-bit values so that callers can add a pen width before the clamp. An edge of 40000
// becomes 32767 instead of wrapping to a negative number. The order is top, left, bottom, right.
Rect MakeClampedRect(int64_t top, int64_t left, int64_t bottom, int64_t right) {
  return Rect{Clamp16(top), Clamp16(left), Clamp16(bottom), Clamp16(right)};
}

using PointHandler = int32_t (*)(RuntimeObjectHeader*, int32_t, int32_t);

}  // namespace

ShapePane::ShapePane(ShapeControlKind kind, RuntimeObjectHeader* owner, SubPane* parent, int32_t panelIndex,
                     const Rect& bounds)
    : SubPane(parent, panelIndex, bounds), mOwner(owner), mKind(kind) {
  static_assert(std::is_same_v<decltype(mFields), ShapeFields>, "fields record");
  // The widget must exist before the pane is put in the window and before the signal is connected
  // to it.
  mWidget = gtk_fixed_new();
  PanePutInWindow(this, true);
  // The pointer is passed as a Pane because Exposed casts the untyped data back to Pane first.
  // Both casts must name the same type.
  SignalConnectBridged<&ShapePane::Exposed>(mWidget, "expose-event", static_cast<Pane*>(this));
}

gboolean ShapePane::Exposed(GtkWidget*, GdkEventExpose*, gpointer data) {
  auto* self = static_cast<ShapePane*>(static_cast<Pane*>(data));
  // Returning FALSE lets GTK carry on with the event's other handlers; a closing pane just paints
  // nothing.
  if (self->mClosing) return FALSE;
  // Without a Graphics the expose is skipped. One that is created belongs to this call and is
  // deleted after the drawing.
  if (Graphics* graphics = self->NewGraphics()) {
    self->Draw(graphics);
    GraphicsDelete(graphics);
  }
  return FALSE;
}

void ShapePane::Draw(Graphics* graphics) {
  if (!mVisible) return;
  // The caller's colour is put back at the end, but the pen is reset to normal and not to its
  // former size.
  const RGBColor oldColor = graphics->mForeColor;
  switch (mKind) {
    case ShapeControlKind::kLine:
      DrawLine(graphics);
      break;
    case ShapeControlKind::kRectangle:
      DrawRectangle(graphics);
      break;
    case ShapeControlKind::kOval:
      DrawRounded(graphics, true);
      break;
    case ShapeControlKind::kRoundRectangle:
      DrawRounded(graphics, false);
      break;
  }
  graphics->SetForeColor(oldColor);
  graphics->PenNormal();
}

void ShapePane::DrawRounded(Graphics* graphics, bool oval) {
  // The sign of the width is ignored, so -3 draws a border of 3.
  const int32_t width = std::abs(static_cast<int32_t>(mFields.borderWidth));
  graphics->SetForeColor(DrawnColor(mFields.fillColor));
  if (oval) {
    graphics->PaintOval(mBounds);
  } else {
    graphics->PaintRoundRect(mBounds, mFields.ovalWidth, mFields.ovalHeight);
  }
  // The fill comes first and the frame is drawn over its edge; a width of zero leaves the fill
  // alone.
  if (width == 0) return;
  graphics->SetForeColor(DrawnColor(mFields.borderColor));
  graphics->SetPenSize(width, width);
  if (oval) {
    graphics->FrameOval(mBounds);
  } else {
    graphics->FrameRoundRect(mBounds, mFields.ovalWidth, mFields.ovalHeight);
  }
}

// Draws the border as w nested outlines. With bounds from 10 to 20 both ways and w of 2, the fill
// covers 12 to 18. The first pass runs from (10,19) up to (10,10) and across to (19,10), and the
// next one pixel further in.
void ShapePane::DrawRectangle(Graphics* graphics) {
  const int32_t w = std::abs(static_cast<int32_t>(mFields.borderWidth));
  const int32_t left = mBounds.left, top = mBounds.top, right = mBounds.right, bottom = mBounds.bottom;
  graphics->SetForeColor(DrawnColor(mFields.fillColor));
  graphics->PaintRect(MakeClampedRect(top + w, left + w, bottom - w, right - w));
  if (w == 0) return;
  graphics->SetForeColor(DrawnColor(mFields.borderColor));
  for (int32_t i = 0; i < w; ++i) {
    graphics->MoveTo(left + i, bottom - i - 1);
    graphics->LineTo(left + i, top + i);
    graphics->LineTo(right - i - 1, top + i);
  }
  graphics->SetForeColor(DrawnColor(mFields.bottomRightColor));
  // Each path starts and ends one pixel inside the top-left path's end points, so those corners
  // keep the first colour. For the same bounds it runs (11,19), (19,19), (19,11).
  for (int32_t i = 0; i < w; ++i) {
    graphics->MoveTo(left + i + 1, bottom - i - 1);
    graphics->LineTo(right - i - 1, bottom - i - 1);
    graphics->LineTo(right - i - 1, top + i + 1);
  }
}

// The widget takes in the pen's overhang beyond the pane's bounds.
void ShapePane::FitLineWidget() {
  // With left 10, right 110 and a pen of 4, the widget starts at 8 and is 110 + 4 - 8 = 106 wide.
  const int32_t w = mFields.borderWidth;
  const int32_t h = w / 2;
  const int32_t left = mBounds.left - h, top = mBounds.top - h;
  // Held at zero or more because GTK reads a size request of -1 as unset, not as a size.
  const int32_t width = std::max(mBounds.right + w - left, 0), height = std::max(mBounds.bottom + w - top, 0);
  // This runs on each drawing of a line, so an unchanged size must not ask for a new layout, which
  // could bring on another expose.
  if (width == mWidget->allocation.width && height == mWidget->allocation.height) return;
  if (Window* window = PaneGetWindow(this)) {
    // gtk_fixed_move needs a child of that very container, so a widget placed in another parent is
    // resized but not moved.
    if (gtk_widget_get_parent(mWidget) == GTK_WIDGET(window->GetContentFixed())) {
      gtk_fixed_move(window->GetContentFixed(), mWidget, left, top);
    }
  }
  gtk_widget_set_size_request(mWidget, width, height);
}

void ShapePane::DrawLine(Graphics* graphics) {
  const int32_t w = mFields.borderWidth;
  graphics->SetPenSize(w, w);
  graphics->SetForeColor(DrawnColor(mFields.borderColor));
  FitLineWidget();
  ShapeFields& f = mFields;
  // Puts the left endpoint first, as the loops below count x upwards. The swap changes the stored
  // fields, which Refresh and OnLine can bear because their results don't depend on the endpoint
  // order.
  if (f.x1 > f.x2) {
    std::swap(f.x1, f.x2);
    std::swap(f.y1, f.y2);
  }
  const int64_t x1 = f.x1, y1 = f.y1, x2 = f.x2, y2 = f.y2;
  // A thick line is a row of w by w squares, each with its top-left corner on a point of the line.
  if (w >= 2) {
    auto square = [&](int64_t x, int64_t y) { graphics->PaintRect(MakeClampedRect(y, x, y + w, x + w)); };
    if (x1 == x2) {
      for (int64_t y = std::min(y1, y2); y <= std::max(y1, y2); ++y) square(x1, y);
    } else if (y1 == y2) {
      for (int64_t x = x1; x <= x2; ++x) square(x, y1);
    } else {
      // Neither difference is zero here, so the division is valid and x always advances. From
      // (0,0) to (30,10), s is 3: a pen of 4 steps 3 across and 1 down, while a pen of 2 steps 2
      // across and 2/3 down. Capping the x step at w keeps the squares from leaving gaps.
      const double s = static_cast<double>(x2 - x1) / static_cast<double>(std::llabs(y2 - y1));
      const double sign = y2 > y1 ? 1.0 : -1.0;
      const double xStep = s > w ? w : s;
      const double yStep = s > w ? sign * w / s : sign;
      double y = static_cast<double>(y1);
      for (double x = static_cast<double>(x1); x <= static_cast<double>(x2); x += xStep, y += yStep) {
        square(std::llround(x), std::llround(y));
      }
    }
    return;
  }
  if (x1 != x2) {
    // The end moves one pixel further along the line: (0,0) to (10,5) is drawn to (11,6), and a
    // level line keeps its y.
    const int32_t e = y1 == y2 ? 0 : (y1 < y2 ? 1 : -1);
    graphics->MoveTo(f.x1, f.y1);
    graphics->LineTo(Clamp16(x2 + 1), Clamp16(y2 + e));
  } else {
    graphics->MoveTo(f.x1, std::min(f.y1, f.y2));
    graphics->LineTo(f.x1, Clamp16(std::max(y1, y2) + 1));
  }
}

// The squared distance from the line through both endpoints.
bool ShapePane::OnLine(int32_t x, int32_t y) const {
  const long double dx = static_cast<long double>(mFields.x2) - mFields.x1;
  const long double dy = static_cast<long double>(mFields.y2) - mFields.y1;
  // Equal endpoints give no direction and would divide by zero below, so every point counts as a
  // hit.
  if (dx == 0 && dy == 0) return true;
  // The cross product squared over the length squared is the squared distance. For a line from
  // (0,0) to (10,0), the point (5,5) gives 50 * 50 / 100 = 25, a hit; at (5,6) it is 36, a miss.
  const long double c = dx * (static_cast<long double>(y) - mFields.y1) - (static_cast<long double>(x) - mFields.x1) * dy;
  return c * c / (dx * dx + dy * dy) <= kLineHitDistance;
}

bool ShapePane::MouseDown(int32_t x, int32_t y, uint16_t) {
  // A line is tested by distance and its enabled state is not looked at; the other kinds need only
  // be enabled.
  if (mKind == ShapeControlKind::kLine ? !OnLine(x, y) : !mEnabled) return false;
  if (!mOwner) return false;
  auto handler = reinterpret_cast<PointHandler>(ObjectEventHandler(mOwner, ShapeEventHook(mOwner, kMouseDown)));
  if (!handler) return false;
  // The handler runs user code that may close this pane, so a reference is held across the call.
  Retain();
  const bool claimed = HandlerTook(handler(mOwner, x - mBounds.left, y - mBounds.top));
  // A true result ends the call at once, before any member is touched again, and reports the press
  // as handled.
  if (Release()) return true;
  if (claimed) RuntimeSetMouseDownPane(this);
  return claimed;
}

void ShapePane::MouseDrag(int32_t x, int32_t y) {
  if (!mOwner) return;
  auto handler = reinterpret_cast<PointHandler>(ObjectEventHandler(mOwner, ShapeEventHook(mOwner, kMouseDrag)));
  if (!handler) return;
  // Held for the same reason as in MouseDown; the handler has no result to look at.
  Retain();
  handler(mOwner, x - mBounds.left, y - mBounds.top);
  Release();
}

void ShapePane::MouseUp(int32_t x, int32_t y) {
  if (!mOwner) return;
  auto handler = reinterpret_cast<PointHandler>(ObjectEventHandler(mOwner, ShapeEventHook(mOwner, kMouseUp)));
  // The handler gets positions relative to the pane, so x 60 with left 50 arrives as 10. No member
  // is used after the call.
  if (handler) handler(mOwner, x - mBounds.left, y - mBounds.top);
}

void ShapePane::Refresh(bool erase) {
  if (mKind != ShapeControlKind::kLine) {
    SubPane::Refresh(erase);
    return;
  }
  // A line is invalidated by its endpoints, with a margin of the pen width on each side. For
  // (10,20) to (50,40) and a width of 3, the area is left 7, top 17, right 53, bottom 43.
  const int64_t w = mFields.borderWidth;
  PaneInvalidateRect(this, MakeClampedRect(std::min(mFields.y1, mFields.y2) - w, std::min(mFields.x1, mFields.x2) - w,
                                           std::max<int64_t>(mFields.y1, mFields.y2) + w,
                                           std::max<int64_t>(mFields.x1, mFields.x2) + w));
}

// A line's endpoints move with the pane for the drawing.
void ShapePane::DrawIntoAt(Graphics* graphics, int32_t x, int32_t y) {
  if (mKind != ShapeControlKind::kLine) {
    SubPane::DrawIntoAt(graphics, x, y);
    return;
  }
  // Moves the top-left corner of the endpoints' box to (x, y). For (10,40) and (30,20) drawn at
  // (100,100), dx is 90 and dy is 80, giving (100,120) and (120,100).
  const int32_t dx = x - std::min(mFields.x1, mFields.x2), dy = y - std::min(mFields.y1, mFields.y2);
  mFields.x1 += dx, mFields.x2 += dx, mFields.y1 += dy, mFields.y2 += dy;
  SubPane::DrawIntoAt(graphics, x, y);
  // Both endpoints moved by the same amount, so this restores them even if DrawLine has swapped
  // them meanwhile.
  mFields.x1 -= dx, mFields.x2 -= dx, mFields.y1 -= dy, mFields.y2 -= dy;
}

}  // namespace kq
