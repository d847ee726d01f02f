// Waiting for what xdotool did: its requests reach the X server on a
// connection of their own, so nothing tells when their events are all here.
#pragma once

#include <gtk/gtk.h>

namespace kq::test {

// Handles events until none came for a quiet spell, which a slow (sanitized,
// emulated, loaded) run stretches; gives up after three seconds.
inline void SettleDisplay() {
  gdk_flush();
  const gint64 quietNeeded = 150 * G_TIME_SPAN_MILLISECOND;
  const gint64 giveUp = g_get_monotonic_time() + 3 * G_TIME_SPAN_SECOND;
  gint64 lastEvent = g_get_monotonic_time();
  while (g_get_monotonic_time() - lastEvent < quietNeeded && g_get_monotonic_time() < giveUp) {
    bool handled = false;
    while (gtk_events_pending()) {
      gtk_main_iteration_do(FALSE);
      handled = true;
    }
    if (handled) lastEvent = g_get_monotonic_time();
    g_usleep(2000);
    gdk_flush();
  }
}

}  // namespace kq::test
