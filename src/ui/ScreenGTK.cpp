// Screen objects from GDK: one screen, whose available area is the window
// manager's work area when it publishes one.
#include <gdk/gdk.h>

#include "ui/Screen.h"

namespace kq {
namespace {

// An unchecked cast: the object must be an instance of ScreenClassDefinition, whose instance size
// is that of ScreenObject.
ScreenObject* AsScreen(RuntimeObjectHeader* screen) { return reinterpret_cast<ScreenObject*>(screen); }

// Overwrites the available area that FillScreen has preset; when the property can't be read or is
// too short, the preset stays.
void ReadWorkArea(GdkWindow* root, ScreenObject* screen) {
  static const GdkAtom workArea = gdk_atom_intern("_NET_WORKAREA", FALSE);
  static const GdkAtom cardinal = gdk_atom_intern("CARDINAL", FALSE);
  GdkAtom type = GDK_NONE;
  gint format = 0;
  gint length = 0;
  guchar* data = nullptr;
  if (!gdk_property_get(root, workArea, cardinal, 0, 0x7fffffff, FALSE, &type, &format, &length, &data)) return;
  // Format-32 properties come as longs, whatever their size on the wire.
  const glong* values = reinterpret_cast<const glong*>(data);
  // The length counts bytes, so with 8-byte longs four values need 32. The property holds four
  // values for each desktop, and the first desktop's are taken.
  if (format == 32 && length >= static_cast<gint>(4 * sizeof(glong))) {
    screen->availableLeft = static_cast<int32_t>(values[0]);
    screen->availableTop = static_cast<int32_t>(values[1]);
    screen->availableWidth = static_cast<int32_t>(values[2]);
    screen->availableHeight = static_cast<int32_t>(values[3]);
  }
  // The buffer belongs to the caller, so it is freed even when its format was not usable.
  g_free(data);
}

// Without a display (a console application asking) the screen measures 0.
void FillScreen(ScreenObject* screen) {
  screen->left = 0;
  screen->top = 0;
  // Tested before the size calls, which need a default display. Width, height and available area
  // are not written on this path and keep what the new instance holds.
  if (!gdk_display_get_default()) {
    screen->depth = 24;
    return;
  }
  screen->width = gdk_screen_width();
  screen->height = gdk_screen_height();
  screen->availableLeft = 0;
  screen->availableTop = 0;
  // The whole screen is the fallback, so it has to be set before ReadWorkArea may narrow it.
  screen->availableWidth = screen->width;
  screen->availableHeight = screen->height;
  GdkWindow* root = gdk_get_default_root_window();
  if (!root) {
    screen->depth = 24;
    return;
  }
  screen->depth = gdk_drawable_get_depth(root);
  ReadWorkArea(root, screen);
}

}  // namespace

int32_t getScreenCount() { return 1; }

RuntimeObjectHeader* getScreen(int32_t index) {
  if (index != 0) return nullptr;
  RuntimeObjectHeader* screen = ObjectDefinitionNewInstance(ScreenClassDefinition());
  if (screen) FillScreen(AsScreen(screen));
  return screen;
}

// In this getter and the four below, a nil screen reads as 0 and the parameter is unused.
int32_t screenLeftGetter(RuntimeObjectHeader* screen, uint32_t) { return screen ? AsScreen(screen)->left : 0; }
int32_t screenTopGetter(RuntimeObjectHeader* screen, uint32_t) { return screen ? AsScreen(screen)->top : 0; }
int32_t screenWidthGetter(RuntimeObjectHeader* screen, uint32_t) { return screen ? AsScreen(screen)->width : 0; }
int32_t screenHeightGetter(RuntimeObjectHeader* screen, uint32_t) { return screen ? AsScreen(screen)->height : 0; }
int32_t screenDepthGetter(RuntimeObjectHeader* screen, uint32_t) { return screen ? AsScreen(screen)->depth : 0; }

}  // namespace kq
