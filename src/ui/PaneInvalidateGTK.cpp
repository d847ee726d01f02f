// Redrawing panes through GDK: invalid areas, pending updates, the pane's
// GC and scrolling its pixels.
#include "ui/Window.h"

namespace kq {

namespace {

GdkWindow* WidgetGdkWindow(Pane* pane) {
  GtkWidget* widget = pane->GetWidget();
  return widget ? widget->window : nullptr;
}

// Widgets without a GdkWindow of their own draw into the GtkWindow's, whose
// origin lies above the menu bar and toolbars.
bool DrawsIntoGtkWindow(Pane* pane, Window* window) {
  return window && pane->GetWidget()->window == GTK_WIDGET(window->GetGtkWindow())->window;
}

}  // namespace

void PaneInvalidateRect(SubPane* pane, const Rect& rect) {
  Rect area = rect;
  if (pane->mDelegate) pane->mDelegate->AdjustRect(pane, &area);
  GdkWindow* gdkWindow = WidgetGdkWindow(pane);
  if (!gdkWindow) return;
  Window* window = PaneGetWindow(pane);
  const int32_t contentTop = window ? WindowContentTop(window) : 0;
  GdkRectangle invalid;
  if (DrawsIntoGtkWindow(pane, window)) {
    invalid.x = area.left;
    invalid.y = area.top + contentTop;
  } else {
    invalid.x = area.left - pane->mBounds.left;
    invalid.y = area.top - pane->mBounds.top;
  }
  invalid.width = area.right - area.left;
  invalid.height = area.bottom - area.top + contentTop;
  gdk_window_invalidate_rect(gdkWindow, &invalid, TRUE);
}

void PaneInvalidateRectCoords(SubPane* pane, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Rect rect;
  SetRect(&rect, static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
          static_cast<int16_t>(bottom));
  PaneInvalidateRect(pane, rect);
}

void PaneInvalidate(SubPane* pane) {
  if (!pane->mClosing) PaneInvalidateRect(pane, pane->mBounds);
}

void PaneProcessUpdates(SubPane* pane) {
  if (pane->IsWindow()) {
    GdkWindow* gdkWindow = GTK_WIDGET(static_cast<Window*>(pane)->GetGtkWindow())->window;
    if (gdkWindow) gdk_window_process_updates(gdkWindow, TRUE);
    return;
  }
  if (GdkWindow* gdkWindow = WidgetGdkWindow(pane)) gdk_window_process_updates(gdkWindow, FALSE);
}

void SubPane::Refresh(bool) {
  Rect rect = mBounds;
  AdjustInvalidRect(&rect);
  PaneInvalidateRect(this, rect);
}

void SubPane::Update() {
  if (!mClosing) RedrawNow();
}

void SubPane::ValidateRect(const Rect&) {
  GdkWindow* gdkWindow = WidgetGdkWindow(this);
  if (!gdkWindow) return;
  if (GdkRegion* pending = gdk_window_get_update_area(gdkWindow)) gdk_region_destroy(pending);
}

GdkGC* SubPane::CreateGC() {
  if (mGC) return mGC;
  if (GdkWindow* gdkWindow = WidgetGdkWindow(this)) mGC = gdk_gc_new(gdkWindow);
  return mGC;
}

void SubPane::ReleaseGC() {
  if (!mGC) return;
  g_object_unref(mGC);
  mGC = nullptr;
}

// GDK moves the pixels and, with them, any update still pending over them,
// keeping the rest pending; what the move leaves uncovered is invalidated, so
// that the pane's drawing fills it in.
void SubPane::ScrollPixels(const Rect& source, int32_t dx, int32_t dy) {
  GdkWindow* gdkWindow = WidgetGdkWindow(this);
  Rect area;
  if (!gdkWindow || !SectRect(&source, &mBounds, &area)) return;
  Window* window = PaneGetWindow(this);
  int32_t originX = -mBounds.left;
  int32_t originY = -mBounds.top;
  if (DrawsIntoGtkWindow(this, window)) {
    originX = 0;
    originY = WindowContentTop(window);
  }
  GdkRectangle scrolled = {area.left + originX, area.top + originY, area.right - area.left, area.bottom - area.top};
  // Only pixels that land within the area move, so nothing beside the pane is drawn over.
  GdkRectangle from = {scrolled.x - dx, scrolled.y - dy, scrolled.width, scrolled.height};
  GdkRectangle moved;
  GdkRegion* uncovered = gdk_region_rectangle(&scrolled);
  if (gdk_rectangle_intersect(&scrolled, &from, &moved)) {
    GdkRegion* region = gdk_region_rectangle(&moved);
    gdk_window_move_region(gdkWindow, region, dx, dy);
    gdk_region_offset(region, dx, dy);
    gdk_region_subtract(uncovered, region);
    gdk_region_destroy(region);
  }
  gdk_window_invalidate_region(gdkWindow, uncovered, TRUE);
  gdk_region_destroy(uncovered);
}

}  // namespace kq
