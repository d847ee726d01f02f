// Another client may destroy a window at any moment, and whatever the
// run-time or GTK asks about it until GDK reads the DestroyNotify (its
// position, a paint, a pixel read) fails with BadWindow or BadDrawable,
// which GDK's handler answers by ending the process. Such a failure is told
// apart from a fault of the run-time by the window itself: GDK still counts
// it as alive, whereas a window the process destroyed itself is marked
// destroyed and forgotten at once.
#include "ui/WindowDestroyedElsewhere.h"

#include <gdk/gdkx.h>

namespace kq {

namespace {

int (*gGdkErrorHandler)(Display*, XErrorEvent*) = nullptr;

// Reads GDK's own tables only: an X error handler must make no request.
bool DestroyedElsewhere(Display* display, XID resource) {
  GdkDisplay* gdkDisplay = gdk_x11_lookup_xdisplay(display);
  if (!gdkDisplay) return false;
  const gpointer known = gdk_xid_table_lookup_for_display(gdkDisplay, resource);
  return known && GDK_IS_WINDOW(known) && !gdk_window_is_destroyed(GDK_WINDOW(known));
}

int OnXError(Display* display, XErrorEvent* error) {
  const bool aboutWindow = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (aboutWindow && DestroyedElsewhere(display, error->resourceid)) return 0;
  return gGdkErrorHandler ? gGdkErrorHandler(display, error) : 0;
}

}  // namespace

void ToleratePendingWindowDestruction() {
  if (gGdkErrorHandler) return;
  gGdkErrorHandler = XSetErrorHandler(OnXError);
}

}  // namespace kq
