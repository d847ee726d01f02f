#include <gdk/gdk.h>

#include "lang/SystemModule.h"

namespace kq {
namespace {

struct PointerState {
  gint x = 0;
  gint y = 0;
  GdkModifierType mask = GdkModifierType(0);
};

// Nil when no display is open, so the members answer 0 instead of failing.
GdkWindow* RootWindow() { return gdk_display_get_default() ? gdk_get_default_root_window() : nullptr; }

PointerState Pointer() {
  PointerState state;
  if (GdkWindow* root = RootWindow()) gdk_window_get_pointer(root, &state.x, &state.y, &state.mask);
  return state;
}

}  // namespace

int32_t getMouseX(RuntimeObjectHeader*, int32_t) { return Pointer().x; }

int32_t getMouseY(RuntimeObjectHeader*, int32_t) { return Pointer().y; }

bool getMouseDown(RuntimeObjectHeader*, int32_t) { return (Pointer().mask & GDK_BUTTON1_MASK) != 0; }

uint32_t systemPixel(RuntimeObjectHeader*, int32_t x, int32_t y) {
  GdkWindow* root = RootWindow();
  if (!root) return 0;
  GdkPixbuf* pixel = gdk_pixbuf_get_from_drawable(nullptr, root, nullptr, x, y, 0, 0, 1, 1);
  if (!pixel) return 0;
  const guchar* rgb = gdk_pixbuf_get_pixels(pixel);
  const uint32_t colour = (uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | rgb[2];
  g_object_unref(pixel);
  return colour;
}

}  // namespace kq
