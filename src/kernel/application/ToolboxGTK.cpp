/*
 * Reads GTK's double-click time on the first call and keeps it in ticks, so later changes to the
 * setting go unnoticed; the beep goes to GDK.
 */
#include <gtk/gtk.h>

#include "kernel/application/Toolbox.h"

namespace kq {

uint32_t GetDoubleClickTicks() {
  static bool known = false;
  static uint32_t ticks = 0;
  if (!known) {
    gint milliseconds = 0;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &milliseconds, nullptr);
    ticks = MillisecondsToDoubleClickTicks(milliseconds);
    known = true;
  }
  return ticks;
}

void SysBeep() { gdk_beep(); }

}  // namespace kq
