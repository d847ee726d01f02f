// Moving and resizing a window, its size limits as GTK geometry hints, and
// the moves and resizes that the window manager made, reported once per
// main-loop pass.
#include "ui/WindowCallbacksGTK.h"
#include "ui/WindowGeometry.h"

#include <algorithm>

namespace kq {

namespace {

Rect SizedAt(int32_t left, int32_t top, int32_t width, int32_t height) {
  Rect rect;
  SetRect(&rect, static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(left + width),
          static_cast<int16_t>(top + height));
  return rect;
}

bool IsShown(Window* window) {
  GtkWidget* widget = GTK_WIDGET(window->GetGtkWindow());
  return GTK_WIDGET_VISIBLE(widget) && widget->window;
}

// While a size that the run-time asked for is on its way to the X server,
// GDK still reports the old one.
bool ResizeOutstanding(Window* window) {
  GtkWindow* gtkWindow = window->GetGtkWindow();
  return gtkWindow->configure_request_count > 0 || GTK_CONTAINER(gtkWindow)->need_resize;
}

// A maximum of 0 (what a window record that never set it holds) is none.
int32_t MaximumOf(int16_t limit) { return limit > 0 ? limit : kNoMaximumSize; }

}  // namespace

// The minimum is always given, 0 included: without one GTK takes the content's
// requisition as the minimum, and panes placed or grown beyond the window's
// edge (a right-locked control after a resize, a drag outline at the pointer)
// would keep the window from ever shrinking again.
GdkWindowHints WindowGeometryFromLimits(const WindowSizeLimits& limits, bool resizable, int32_t width,
                                        int32_t height, int32_t contentTop, GdkGeometry* hints) {
  *hints = GdkGeometry{};
  GdkWindowHints mask = GdkWindowHints(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE);
  if (resizable) {
    hints->min_width = std::max<int32_t>(limits.minWidth, 0);
    hints->min_height = std::max<int32_t>(limits.minHeight, 0);
    if (MaximumOf(limits.maxWidth) == kNoMaximumSize && MaximumOf(limits.maxHeight) == kNoMaximumSize) {
      mask = GDK_HINT_MIN_SIZE;
    } else {
      hints->max_width = std::max(MaximumOf(limits.maxWidth), hints->min_width);
      hints->max_height = std::max(MaximumOf(limits.maxHeight), hints->min_height);
    }
  } else {
    hints->min_width = hints->max_width = width;
    hints->min_height = hints->max_height = height;
  }
  hints->min_height += contentTop;
  hints->max_height += contentTop;
  return mask;
}

gboolean WindowConfigureCallback(GtkWidget*, GdkEventConfigure* event, gpointer data) {
  if (event->type != GDK_CONFIGURE) return FALSE;
  Window* window = static_cast<Window*>(data);
  WindowHold hold(window);
  window->FollowContentSize();
  return FALSE;
}

// The hints go to GTK together with the size: hints given later, while GTK
// still holds a size asked for and not yet sent to the window manager (as it
// does while a window is being mapped), make GTK ask again for the size of
// the last configure event instead, and the asked size is lost.
void Window::Resize(int32_t width, int32_t height, bool flag) {
  mFrameBounds = SizedAt(mFrameBounds.left, mFrameBounds.top, width, height);
  if (!mGeometryLocked && GTK_WIDGET(mGtkWindow)->window) {
    const int32_t contentTop = WindowContentTop(this);
    gtk_window_resize(mGtkWindow, width, height + contentTop);
    WindowSizeLimits limits{};
    if (mResizable) GetSizeLimits(&limits);
    GdkGeometry hints;
    const GdkWindowHints mask = WindowGeometryFromLimits(limits, mResizable, width, height, contentTop, &hints);
    gtk_window_set_geometry_hints(mGtkWindow, mOuterVBox, &hints, mask);
  }
  StoreBounds(SizedAt(0, 0, width, height));
  if (flag) mResizedPending = 1;
  SubPaneLayoutChildren(this, flag);
}

void Window::FollowContentSize() {
  if (mClosing || !IsShown(this) || ResizeOutstanding(this)) return;
  const Rect screen = WindowGetScreenBounds(this);
  const int32_t width = screen.right - screen.left;
  const int32_t height = screen.bottom - screen.top;
  if (width == mWidth && height == mHeight) return;
  StoreBounds(SizedAt(0, 0, width, height));
  SubPaneLayoutChildren(this, true);
}

void Window::Move(int32_t left, int32_t top, bool flag) {
  if (!mGeometryLocked) {
    gtk_window_move(mGtkWindow, left, top - WindowContentTop(this));
    mFrameBounds = IsShown(this) ? WindowGetScreenBounds(this) : SizedAt(0, 0, mWidth, mHeight);
  }
  mFrameBounds = SizedAt(left, top, mFrameBounds.right - mFrameBounds.left, mFrameBounds.bottom - mFrameBounds.top);
  if (flag) mMovedPending = 1;
}

Rect WindowGetScreenBounds(Window* window) {
  if (!IsShown(window)) return window->mFrameBounds;
  gint x = 0;
  gint y = 0;
  gint width = 0;
  gint height = 0;
  // A window another client destroyed has no origin (GDK answers 0 then, and
  // leaves x and y unset): it keeps the bounds it had until its destruction
  // closes it.
  if (!gdk_window_get_origin(GTK_WIDGET(window->GetGtkWindow())->window, &x, &y)) return window->mFrameBounds;
  gtk_window_get_size(window->GetGtkWindow(), &width, &height);
  const int32_t contentTop = WindowContentTop(window);
  return SizedAt(x, y + contentTop, width, height - contentTop);
}

void WindowCheckMovedResized(Window* window) {
  const Rect old = window->mFrameBounds;
  const Rect now = WindowGetScreenBounds(window);
  window->mFrameBounds = now;
  const bool wasLocked = window->mGeometryLocked;
  window->mGeometryLocked = 0;
  const bool moved = now.left != old.left || now.top != old.top;
  const bool resized = now.right - now.left != old.right - old.left || now.bottom - now.top != old.bottom - old.top;
  WindowHold hold(window);
  window->FollowContentSize();
  if (moved && (!wasLocked || window->mMovedPending)) {
    window->mMovedPending = 0;
    window->Moved();
  }
  if (resized && (!wasLocked || window->mResizedPending)) {
    window->mResizedPending = 0;
    window->Resized();
  }
}

namespace {

bool IsToolbarWidget(Window* window, GtkWidget* widget) {
  for (uint32_t i = 0; i < window->mToolbars.Count(); ++i) {
    if (window->mToolbars[i]->mWidget == widget) return true;
  }
  return false;
}

// What the top box holds besides the toolbars: the menu bar.
int32_t MenuBarHeight(Window* window, GtkWidget* top) {
  int32_t height = 0;
  GList* children = gtk_container_get_children(GTK_CONTAINER(top));
  for (GList* child = children; child; child = child->next) {
    auto* widget = static_cast<GtkWidget*>(child->data);
    if (!GTK_WIDGET_VISIBLE(widget) || IsToolbarWidget(window, widget)) continue;
    GtkRequisition requisition;
    gtk_widget_size_request(widget, &requisition);
    height += requisition.height;
  }
  g_list_free(children);
  return height;
}

}  // namespace

// A toolbar counts with the height its pane took from the toolbar's
// allocation at its first exposure.
int32_t WindowContentTop(Window* window) {
  GtkWidget* top = window->GetTopVBox();
  if (!top || !GTK_WIDGET_VISIBLE(top)) return 0;
  int32_t height = MenuBarHeight(window, top);
  for (uint32_t i = 0; i < window->mToolbars.Count(); ++i) {
    SubPane* toolbar = window->mToolbars[i];
    if (toolbar->IsVisible()) height += toolbar->mHeight;
  }
  return height;
}

void WindowAddToolbar(Window* window, SubPane* toolbar) { window->mToolbars.Append(toolbar); }

void WindowRemoveToolbar(Window* window, SubPane* toolbar) {
  for (uint32_t i = 0; i < window->mToolbars.Count(); ++i) {
    if (window->mToolbars[i] != toolbar) continue;
    window->mToolbars.RemoveAt(i);
    return;
  }
}

}  // namespace kq
