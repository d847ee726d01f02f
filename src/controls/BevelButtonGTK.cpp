// The bevel button's look: the theme's bevel box, the caption in the text
// colour (white while pressed), the sort arrow, an optional icon, and the
// line-drawn look for owners that want it.
#include <gtk/gtk.h>

#include <algorithm>
#include <iterator>

#include "controls/BevelButton.h"
#include "controls/WidgetPaint.h"
#include "graphics/GraphicsState.h"
#include "kernel/containers/Array.h"
#include "ui/DrawablePane.h"
#include "ui/GTKHelpers.h"
#include "ui/PaneAccessors.h"

namespace kq {
namespace {

// Matches DrawSortArrow: a triangle ten pixels wide, ending five pixels from the right edge.
constexpr int32_t kArrowRoom = 15;
constexpr int32_t kCaptionMargin = 5;

// Copies the theme's colour into the graphics layer's own colour type; rgb starts zeroed, so a
// colour left unset comes out black.
RGBColor SystemColor(int32_t index) {
  ThemeRGB rgb{};
  RuntimeSystemColor(index, &rgb, nullptr);
  return RGBColor{rgb.red, rgb.green, rgb.blue};
}

RGBColor Halved(RGBColor c) {
  return RGBColor{static_cast<uint16_t>(c.red >> 1), static_cast<uint16_t>(c.green >> 1),
                  static_cast<uint16_t>(c.blue >> 1)};
}

RGBColor Third(RGBColor c) {
  return RGBColor{static_cast<uint16_t>(c.red / 3), static_cast<uint16_t>(c.green / 3),
                  static_cast<uint16_t>(c.blue / 3)};
}

// The pane's rectangle less what its ancestors hide; false when nothing is left.
bool VisibleArea(SubPane* pane, Rect* area) {
  *area = pane->mBounds;
  // Clips against each ancestor below the window. A button spanning 80 to 140 in a parent that
  // ends at 100 keeps 80 to 100; one starting at 100 keeps nothing, and Draw skips it.
  for (SubPane* parent = pane->GetParent(); parent && !parent->IsWindow(); parent = parent->GetParent()) {
    const Rect& p = parent->mBounds;
    area->left = std::max(area->left, p.left);
    area->top = std::max(area->top, p.top);
    area->right = std::min(area->right, p.right);
    area->bottom = std::min(area->bottom, p.bottom);
  }
  return area->left < area->right && area->top < area->bottom;
}

void FillTriangle(Graphics* graphics, const int32_t (&xy)[8]) {
  // The points start at element 1, with element 0 set to zero, so the bound of 8 has to hold nine
  // elements: four x, y pairs after the unused first one.
  Array* points = CreateArray(1, kArrayInt32, 8);
  auto* elements = static_cast<int32_t*>(points->buffer);
  elements[0] = 0;
  std::copy(std::begin(xy), std::end(xy), elements + 1);
  graphics->DrawPolygon(points, true);
  // The array was made for this one call, and its lock is dropped once the polygon is drawn.
  RuntimeUnlockObject(reinterpret_cast<RuntimeObjectHeader*>(points));
}

}  // namespace

void BevelButton::Paint(Graphics* graphics, bool draw) {
  if (draw) Draw(graphics);
}

void BevelButton::Draw(Graphics* graphics) {
  Rect area = mBounds;
  // The area serves just as a test; drawing still uses the full bounds. DrawInto sets the flag to
  // skip the test, because it draws into a graphics of the caller's choice under its own clip.
  if (!mDrawingInto && !VisibleArea(this, &area)) return;
  DrawBackground(graphics);
  if (mIcon) {
    // Centres the icon: in a button 40 wide at left 100, an icon 16 wide starts at 112. A larger
    // icon gives a negative margin and spills evenly over both sides.
    const int32_t left = mBounds.left + (mWidth - mIcon->Width()) / 2;
    const int32_t top = mBounds.top + (mHeight - mIcon->Height()) / 2;
    Rect destination{};
    SetRect(&destination, static_cast<int16_t>(left), static_cast<int16_t>(top),
            static_cast<int16_t>(left + mIcon->Width()), static_cast<int16_t>(top + mIcon->Height()));
    mIcon->DrawWhole(graphics, destination, true);
  }
  // Measures the whole caption, not the truncated one, so a caption too long for the button also
  // hides the arrow.
  DrawSortArrow(graphics, static_cast<int32_t>(graphics->StringWidth(mCaption)));
}

bool BevelButton::DrawBackground(Graphics* graphics) {
  // The theme needs a realized window and style to paint. If realizing gives no window, the button
  // is left unpainted and the result is still true.
  if (!mWidget->window) gtk_widget_realize(mWidget);
  if (!mWidget->window) return true;
  GtkStateType state = mPrelight ? GTK_STATE_PRELIGHT : GTK_STATE_NORMAL;
  GtkShadowType shadow = GTK_SHADOW_OUT;
  // A set value or a press overrides the hover look, so a chosen heading stays sunken while the
  // pointer is over it.
  if (mValue != 0 || mPressed) {
    state = GTK_STATE_ACTIVE;
    shadow = GTK_SHADOW_IN;
  }
  WidgetPaintTarget target(graphics, this);
  if (target.area.width < 1 || target.area.height < 1 || !target.drawable) return true;
  GdkRectangle box = target.area;
  gtk_paint_box(mWidget->style, target.drawable, state, shadow, &box, mWidget, "box", box.x, box.y, box.width,
                box.height);
  DrawCaption(graphics);
  return true;
}

void BevelButton::DrawCaption(Graphics* graphics) {
  const RGBColor oldColor = graphics->mForeColor;
  const int32_t textWidth = static_cast<int32_t>(graphics->StringWidth(mCaption));
  graphics->SetForeColor(mPressed ? kWhiteColor : SystemColor(2));
  const int32_t left = mBounds.left, w = mWidth;
  // The baseline that centres the text: with ascent 12 and height 20 it lies at top + 16 - 2, or
  // 14 pixels down.
  const int32_t y = mBounds.top + (graphics->TextAscent() + mHeight) / 2 - 2;
  // Room is kept just when an arrow is wanted, under the same value and direction tests as
  // DrawSortArrow.
  const int32_t room = GetValue() != 0 && mSortDirection != 0 ? kArrowRoom : 0;
  int32_t offset = mAlignmentOffset;
  int32_t x = left + offset + kCaptionMargin;
  switch (mAlignment) {
    case kBevelAlignRightNoOffset:
      offset = 0;
      x = left + kCaptionMargin;
      [[fallthrough]];
    case kBevelAlignRight:
      // Text that does not fit keeps the left-aligned x set above, so its beginning stays
      // readable. With w 100, text 40, offset 0 and an arrow, offset becomes -15 and x is left +
      // 40; the text ends at left + 80, clear of the arrow that starts at left + 85.
      if (textWidth < w - 10 - room) {
        if (room != 0) offset = std::min(offset, -room);
        x = left + w + offset - textWidth - kCaptionMargin;
      }
      break;
    case kBevelAlignCentre:
      // The arrow's room is not counted here: w 100 and text 40 start the caption at left + 30
      // plus the offset.
      if (textWidth < w - 10) x = left + offset + (w - textWidth) / 2;
      break;
    default:
      break;
  }
  // A negative offset could push the text out past the left edge; this keeps it one pixel inside.
  x = std::max(x, left + 1);
  // Truncation takes the string by address and may replace it, so it works on a share of its own
  // and mCaption keeps the full text.
  TULOstring shown = StringShare(mCaption);
  TULOstring ellipsis = StringFromLiteral("...");
  GraphicsTruncateToWidth(graphics, &shown, x, y, w - 10, ellipsis);
  StringRelease(ellipsis);
  StringRelease(shown);
  graphics->SetForeColor(oldColor);
}

void BevelButton::DrawSortArrow(Graphics* graphics, int32_t captionWidth) {
  if (GetValue() == 0 || mSortDirection == 0 || captionWidth >= mWidth - kArrowRoom) return;
  // Polygons take the coordinates of the graphics' owner pane.
  Pane* owner = graphics->mOwner;
  // Inside a pane that is not a window, the owner's origin is subtracted; for a window, mBounds is
  // used as it stands.
  const bool inWindow = owner && !owner->IsWindow();
  const int32_t left = mBounds.left - (inWindow ? owner->mBounds.left : 0);
  const int32_t top = mBounds.top - (inWindow ? owner->mBounds.top : 0);
  // For a button 100 by 20 at the origin, x runs over 85, 90 and 95, and y from 7 to 12. Direction
  // 1 puts the apex at 7, pointing up; any other nonzero direction puts it at 12, pointing down.
  const int32_t xr = left + mWidth - 5, x1 = xr - 5, x0 = xr - 10;
  const int32_t ym = top + (mHeight - 5) / 2, yb = ym + 5;
  const int32_t apex = mSortDirection == 1 ? ym : yb;
  const int32_t base = mSortDirection == 1 ? yb : ym;
  // The first corner is repeated to close the triangle.
  FillTriangle(graphics, {x0, base, x1, apex, xr, base, x0, base});
}

void BevelButton::DrawBevel(Graphics* graphics) {
  RGBColor c1 = SystemColor(1), c5 = SystemColor(5), c6 = SystemColor(6);
  const RGBColor c2 = SystemColor(2);
  const RGBColor oldColor = graphics->mForeColor;
  const bool in = mValue != 0 || mPressed;
  // Sunken look: the face and edge colours are halved, and the two edge colours trade sides in the
  // lines below.
  if (in) {
    c1 = Halved(c1);
    c5 = Halved(c5);
    c6 = Halved(c6);
  }
  const int32_t left = mBounds.left, top = mBounds.top, right = mBounds.right, bottom = mBounds.bottom;
  Rect inner = mBounds;
  // The face leaves two pixels on each side: the inner ring is drawn one pixel in, the outer ring
  // on the bounds themselves.
  InsetRect(&inner, 2, 2);
  graphics->SetForeColor(c1);
  graphics->PaintRect(inner);
  graphics->SetForeColor(in ? c6 : c5);
  graphics->MoveTo(left + 1, bottom - 2);
  graphics->LineTo(left + 1, top + 1);
  graphics->LineTo(right - 2, top + 1);
  graphics->SetForeColor(in ? c5 : c6);
  // The pen is still at the top right corner, so the new colour goes on from there down the right
  // side and along the bottom.
  graphics->LineTo(right - 2, bottom - 2);
  graphics->LineTo(left + 1, bottom - 2);
  if (in) {
    graphics->SetForeColor(c2);
    graphics->FrameRect(mBounds);
  } else {
    graphics->SetForeColor(Third(c6));
    graphics->MoveTo(left, bottom - 1);
    graphics->LineTo(right - 1, bottom - 1);
    graphics->LineTo(right - 1, top);
    graphics->SetForeColor(Third(c5));
    graphics->LineTo(left, top);
    graphics->LineTo(left, bottom - 1);
  }
  DrawCaption(graphics);
  graphics->SetForeColor(oldColor);
}

void BevelButton::DrawInto(Graphics* graphics) {
  GraphicsClipSaver clip;
  GraphicsClipSaverInit(&clip, graphics);
  if (SubPane* parent = GetParent()) {
    Rect parentRect = parent->mBounds;
    InsetRect(&parentRect, 1, 1);
    // Keeps the drawing one pixel inside the parent, so its border is not painted over. The saver
    // puts the caller's clip back at the end.
    graphics->SetClipRect(parentRect);
  }
  mDrawingInto = 1;
  Draw(graphics);
  mDrawingInto = 0;
  GraphicsClipSaverRestore(&clip);
}

}  // namespace kq
