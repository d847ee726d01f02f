// Drawing the GTK edit pane into a Graphics, for printing and off-screen
// pictures: a pane on the screen as GTK renders it there; one that is not
// shown as the theme's entry background and frame, the text drawn off screen
// in the pane's style and colours, and images of the scroll bars.
#include <algorithm>
#include <string>

#include "controls/Scroller.h"
#include "controls/WidgetPaint.h"
#include "graphics/Drawable.h"
#include "text/EditControlGTK.h"
#include "text/TextCharacters.h"
#include "ui/DrawablePane.h"

namespace kq {

namespace {

// Draws the pane by one of two routes: DrawInto first tries to copy a GTK snapshot of the widget,
// and if that fails builds the picture from theme background, frame, text image and scroll bars.
// Both routes end in SubPane::DrawInto. GTK paint calls take positions from target.area, while
// calls on the Graphics use mBounds, so the two must not be mixed.
constexpr int32_t kScrollBarRoom = 20;
constexpr int32_t kScrollBarImage = 16;
constexpr int32_t kFrameInset = 2;
constexpr int32_t kTextLeft = 4;
constexpr int32_t kTextTop = 3;
constexpr int32_t kTextRight = 3;
constexpr int32_t kBufferDepth = 24;

// Default and any unknown value fall to left.
int32_t BoxAlignment(int32_t alignment) {
  if (alignment == kEditAlignCenter) return kAlignCentre;
  return alignment == kEditAlignRight ? kAlignRight : kAlignLeft;
}

RGBColor FromGdk(const GdkColor& color) { return RGBColor{color.red, color.green, color.blue}; }

}  // namespace

// What the pane shows: a password as one "*" per character.
TULOstring EditControlGTK::ShownText() {
  // The cue returns before the visibility test, so it stays readable in a password field. Every
  // path hands the caller a string to release.
  if (mMultiLine || mShowingCue) return mMultiLine ? GetText(kEncodingUTF8) : StringShare(mCueText);
  TULOstring text = GetText(kEncodingUTF8);
  if (gtk_entry_get_visibility(GTK_ENTRY(mWidget))) return text;
  const std::string stars(static_cast<size_t>(TextCharacterCount(text)), '*');
  StringRelease(text);
  return StringFromBytes(stars.data(), static_cast<uint32_t>(stars.size()), kEncodingUTF8);
}

// A pane on the screen is drawn as it shows there: GTK renders the widget,
// with whatever its theme, scroll bars and layout make of it, off screen.
bool EditControlGTK::DrawShownWidget(const WidgetPaintTarget& target) {
  // A widget must be visible and mapped to give a snapshot; false sends DrawInto to its own
  // painting.
  if (!target.drawable || !GTK_WIDGET_DRAWABLE(mWidget)) return false;
  GdkPixmap* shown = gtk_widget_get_snapshot(mWidget, nullptr);
  if (!shown) return false;
  gint width = 0, height = 0;
  gdk_drawable_get_size(shown, &width, &height);
  GdkGC* gc = gdk_gc_new(target.drawable);
  // Copies no more than both sizes allow: a snapshot 210 wide in a pane of 200 gives 200 columns,
  // and a smaller one is not read past its edge.
  gdk_draw_drawable(target.drawable, gc, shown, 0, 0, target.area.x, target.area.y, std::min<gint>(width, mWidth),
                    std::min<gint>(height, mHeight));
  g_object_unref(gc);
  g_object_unref(shown);
  return true;
}

void EditControlGTK::DrawInto(Graphics* graphics) {
  WidgetPaintTarget target(graphics, this);
  if (DrawShownWidget(target)) {
    SubPane::DrawInto(graphics);
    return;
  }
  GtkWidget* themed = mMultiLine ? GTK_WIDGET(mTextView) : mWidget;
  const bool bothBars = mMultiLine && mVerticalScrollBar && mHorizontalScrollBar;
  int32_t width = mWidth;
  int32_t height = mHeight;
  // Room for the bars comes off first, so a pane 200 wide with a vertical bar has 180 left for
  // background and text. If nothing is left, only the bars are painted.
  if (mMultiLine && mVerticalScrollBar) width -= kScrollBarRoom;
  if (mMultiLine && mHorizontalScrollBar) height -= kScrollBarRoom;
  const GtkStateType state = static_cast<GtkStateType>(GTK_WIDGET_STATE(themed));
  if (target.drawable && width > 0 && height > 0) {
    gtk_paint_flat_box(themed->style, target.drawable, state, GTK_SHADOW_NONE, nullptr, themed, "entry_bg",
                       target.area.x, target.area.y, width, height);
    if (mBorder) {
      gtk_paint_shadow(themed->style, target.drawable, state, mMultiLine ? GTK_SHADOW_ETCHED_IN : GTK_SHADOW_IN,
                       nullptr, themed, "entry", target.area.x, target.area.y, width, height);
    }
    // The text image is opaque, so it is drawn inside the frame to keep from covering it: 180 wide
    // becomes 176, starting 2 in.
    const int32_t inset = mBorder ? kFrameInset : 0;
    DrawTextImage(graphics, themed, state, inset, width - 2 * inset, height - 2 * inset);
  }
  if (mMultiLine && mVerticalScrollBar) {
    // With both bars, each stops 20 short of the shared corner so that they do not overlap.
    const int32_t bottom = mBounds.bottom - (bothBars ? kScrollBarRoom : 0);
    // Point takes the vertical coordinate first. With a right edge of 200 the bar spans 184 to
    // 200.
    PaintScrollbar(mWidget, graphics, Point{mBounds.top, mBounds.right - kScrollBarImage},
                   Point{bottom, mBounds.right}, true, mEnabled, 0, 0, 100);
  }
  if (mMultiLine && mHorizontalScrollBar) {
    const int32_t right = mBounds.right - (bothBars ? kScrollBarRoom : 0);
    PaintScrollbar(mWidget, graphics, Point{mBounds.bottom - kScrollBarImage, mBounds.left},
                   Point{mBounds.bottom, right}, false, mEnabled, 0, 0, 100);
  }
  SubPane::DrawInto(graphics);
}

// Draws the text into a pixmap of its own and then copies it across, so text too long for the area
// is cut at the pixmap's edge.
void EditControlGTK::DrawTextImage(Graphics* graphics, GtkWidget* themed, GtkStateType state, int32_t inset,
                                   int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return;
  Rect bounds;
  SetRect(&bounds, 0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height));
  auto* buffer = new DrawablePane(bounds, kBufferDepth);
  Graphics* own = DrawablePaneHasPixmap(buffer) ? buffer->NewGraphics() : nullptr;
  if (own) {
    own->SetTextStyle(mStyle);
    // A colour given to SetBackColor wins over the theme's base colour for the widget's state.
    own->SetForeColor(mHasBackColor ? FromGdk(mBackColor) : FromGdk(themed->style->base[state]));
    own->FillRect(bounds);
    own->SetForeColor(FromGdk(mMultiLine ? themed->style->fg[state] : themed->style->text[state]));
    TULOstring text = ShownText();
    if (mMultiLine) {
      Rect box;
      // For a width of 176 the box runs from 4 to 173.
      SetRect(&box, kTextLeft, kTextTop, static_cast<int16_t>(width - kTextRight), static_cast<int16_t>(height));
      own->DrawTextInBox(text, box, BoxAlignment(mAlignment));
    } else {
      // The text is placed by its baseline, so an ascent of 12 puts it at 15 and the glyph tops 3
      // below the edge.
      own->DrawText(text, kTextLeft, own->TextAscent() + kTextTop);
    }
    StringRelease(text);
    GraphicsDelete(own);
    graphics->DrawDrawable(mBounds.left + inset, mBounds.top + inset, width, height, buffer, 0, 0, width, height,
                           false);
  }
  // Runs even when no Graphics could be made, since the buffer was created either way.
  DrawableUnlock(buffer);
}

}  // namespace kq
