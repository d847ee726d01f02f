/*
 * Realizes a pane's widget and finds its rectangle in a graphics' drawable, then paints a label's
 * layout there through the GTK style, clipped to that rectangle.
 */
#include "controls/WidgetPaint.h"

#include "graphics/GraphicsGDKCoordinates.h"

namespace kq {
namespace {

void RealizeWidget(GtkWidget* widget) {
  if (!widget->window) gtk_widget_realize(widget);
}

// The theme paints straight into the drawable, where a window's content
// starts below its menu bar.
GdkRectangle PaneArea(Graphics* graphics, SubPane* pane) {
  // Just the corner is converted; width and height are used as the pane has them.
  const DevicePoint topLeft = GraphicsPointToDrawable(graphics, pane->mBounds.left, pane->mBounds.top);
  return GdkRectangle{topLeft.x, topLeft.y, pane->mWidth, pane->mHeight};
}

}  // namespace

WidgetPaintTarget::WidgetPaintTarget(Graphics* graphics, SubPane* pane)
    : drawable(reinterpret_cast<GdkDrawable*>(graphics->GetHandle(kHandleDrawable))), area(PaneArea(graphics, pane)) {
  if (pane->mWidget) RealizeWidget(pane->mWidget);
}

void WidgetPaintLabel(GtkWidget* label, const WidgetPaintTarget& target, int32_t x, int32_t y) {
  RealizeWidget(label);
  GdkRectangle area = target.area;
  // FALSE selects the style's foreground colour for the label's state instead of its text colour.
  gtk_paint_layout(label->style, target.drawable, static_cast<GtkStateType>(GTK_WIDGET_STATE(label)), FALSE, &area, label, "label", x, y,
                   gtk_label_get_layout(GTK_LABEL(label)));
}

}  // namespace kq
