// The pop-up pane drawn into a Graphics, for pictures and print-outs: an
// entry field with its text and a drop-down button beside it.
#include <algorithm>

#include "controls/PopupMenuPane.h"
#include "controls/WidgetPaint.h"
#include "graphics/GraphicsState.h"

namespace kq {
namespace {

// Width of the drop-down button, taken off the right end of the pane's area.
constexpr int32_t kButtonWidth = 21;

}  // namespace

void PopupMenu::DrawInto(Graphics* graphics) {
  WidgetPaintTarget target(graphics, this);
  // Without a drawable the widget parts are skipped and only the base class draws.
  if (target.drawable) {
    const GtkStateType state = mEnabled ? GTK_STATE_NORMAL : GTK_STATE_INSENSITIVE;
    GdkRectangle field = target.area;
    // A pane 100 wide gets a field of 79 and a button of 21; one narrower than the button gets a
    // field of 0 instead of a negative width.
    field.width = std::max(target.area.width - kButtonWidth, 0);
    const int32_t x = field.x, y = field.y, w = field.width, h = field.height;
    GtkStyle* style = mWidget->style;
    gtk_paint_flat_box(style, target.drawable, state, GTK_SHADOW_NONE, &field, mWidget, "entry_bg", x, y, w, h);
    if (TULOstring text = GetEntryText()) {
      GraphicsClipSaver clip;
      GraphicsClipSaverInit(&clip, graphics);
      // Text goes through the Graphics in the pane's own bounds, while the GTK calls use the
      // target area's coordinates. The clip ends at the field's right edge, which keeps long text
      // out from under the button.
      graphics->SetClipRect(Rect{mBounds.top, mBounds.left, mBounds.bottom, static_cast<int16_t>(mBounds.left + w)});
      graphics->SetTextStyle(mStyle);
      const RGBColor oldColor = graphics->mForeColor;
      graphics->SetForeColor(RGBColor{0, 0, 0});
      graphics->DrawText(text, mBounds.left + 4, mBounds.top + graphics->TextAscent() + 1);
      // The caller's colour and clip are put back once the text is drawn.
      graphics->SetForeColor(oldColor);
      GraphicsClipSaverRestore(&clip);
      StringRelease(text);
    }
    // The frame is painted after the text, so it stays on top of it.
    gtk_paint_shadow(style, target.drawable, state, GTK_SHADOW_IN, &field, mWidget, "entry", x, y, w, h);
    gtk_paint_box(style, target.drawable, state, GTK_SHADOW_OUT, &target.area, mWidget, "button", x + w, y + 1,
                  kButtonWidth, h - 2);
    // The arrow is 10 wide and starts 6 into the 21 of the button, leaving 5 on its right.
    gtk_paint_arrow(style, target.drawable, state, GTK_SHADOW_OUT, &target.area, mWidget, "arrow", GTK_ARROW_DOWN,
                    TRUE, x + w + 6, y + 7, 10, 5);
  }
  SubPane::DrawInto(graphics);
}

}  // namespace kq
