#include <gdk/gdk.h>

#include "lang/DrawablePixelGDK.h"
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

// The screen's colour at the point, 0 off the screen.
uint32_t systemPixel(RuntimeObjectHeader*, int32_t x, int32_t y) {
  GdkWindow* root = RootWindow();
  if (!root) return 0;
  gint width = 0;
  gint height = 0;
  gdk_drawable_get_size(root, &width, &height);
  uint32_t colour = 0;
  if (x < 0 || y < 0 || x >= width || y >= height || !ReadDrawablePixel(root, x, y, &colour)) return 0;
  return colour;
}

}  // namespace kq
