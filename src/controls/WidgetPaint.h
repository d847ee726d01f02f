// Drawing a control's widget into a Graphics (for printing and off-screen
// drawing) with the theme's own painting calls.
#pragma once

#include <gtk/gtk.h>

#include "graphics/Graphics.h"
#include "ui/Pane.h"

namespace kq {

// The graphics' drawable and the pane's rectangle in its coordinates; the
// drawable is nil when the graphics has none. The widget's GDK window is made
// first when it has none yet, for its style to be attached.
struct WidgetPaintTarget {
  WidgetPaintTarget(Graphics* graphics, SubPane* pane);
  GdkDrawable* drawable;
  GdkRectangle area;
};

// The label's own layout at (x, y), in the label widget's state, clipped to the target's area.
void WidgetPaintLabel(GtkWidget* label, const WidgetPaintTarget& target, int32_t x, int32_t y);

}  // namespace kq
