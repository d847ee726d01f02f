// The X server's DAMAGE extension gathers the drawing on a pixmap into a
// region; subtracting it hands the region over and empties it in one round
// trip. A server without the extension leaves the whole pixmap to be read.
#include "graphics/DrawnArea.h"

#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <gdk/gdkx.h>

namespace kq {

namespace {

GdkRectangle Whole(GdkDrawable* drawable) {
  GdkRectangle whole = {0, 0, 0, 0};
  gdk_drawable_get_size(drawable, &whole.width, &whole.height);
  return whole;
}

}  // namespace

unsigned long WatchDrawnArea(GdkDrawable* drawable) {
  if (!GDK_IS_PIXMAP(drawable)) return 0;
  Display* display = GDK_DRAWABLE_XDISPLAY(drawable);
  int eventBase = 0;
  int errorBase = 0;
  if (!XDamageQueryExtension(display, &eventBase, &errorBase)) return 0;
  // Only the step from nothing drawn to something drawn sends an event, which GDK ignores.
  return XDamageCreate(display, GDK_DRAWABLE_XID(drawable), XDamageReportNonEmpty);
}

GdkRectangle TakeDrawnArea(GdkDrawable* drawable, unsigned long watch) {
  const GdkRectangle whole = Whole(drawable);
  if (!watch) return whole;
  Display* display = GDK_DRAWABLE_XDISPLAY(drawable);
  const XserverRegion parts = XFixesCreateRegion(display, nullptr, 0);
  XDamageSubtract(display, watch, None, parts);
  int count = 0;
  XRectangle bounds = {0, 0, 0, 0};
  XRectangle* rectangles = XFixesFetchRegionAndBounds(display, parts, &count, &bounds);
  XFixesDestroyRegion(display, parts);
  if (!rectangles) return whole;  // the reply was lost: better read all than lose drawing
  XFree(rectangles);
  GdkRectangle drawn = {bounds.x, bounds.y, bounds.width, bounds.height};
  GdkRectangle within = {0, 0, 0, 0};
  if (count < 1 || !gdk_rectangle_intersect(&whole, &drawn, &within)) return {0, 0, 0, 0};
  return within;
}

void ForgetDrawnArea(GdkDrawable* drawable, unsigned long watch) {
  if (watch) XDamageSubtract(GDK_DRAWABLE_XDISPLAY(drawable), watch, None, None);
}

void EndDrawnAreaWatch(GdkDrawable* drawable, unsigned long watch) {
  if (watch) XDamageDestroy(GDK_DRAWABLE_XDISPLAY(drawable), watch);
}

}  // namespace kq
