#include "ui/WindowEventCatchUp.h"

#include <gtk/gtk.h>

#include "kernel/exceptions/ExceptionFrameBridge.h"

namespace kq {
namespace {

// GDK hands the loop one window event a pass. A Timer whose Action outlasts
// its period is due on every pass, at the same priority, and one that opens
// and closes windows makes several events a pass (mapping, configuring,
// exposing, the window manager's properties): the events waiting in Xlib and
// GDK then grew without end, with the memory they hold and the delay of the
// user's own input. This source handles, each pass, the events waiting when
// it runs, up to a bound that keeps the Timer's turn near.
constexpr int kMostEventsAPass = 64;

gboolean EventsWaiting(GSource*, gint* timeout) {
  *timeout = -1;
  return gdk_events_pending();
}

gboolean EventsWaitingAfterPoll(GSource*) { return gdk_events_pending(); }

gboolean HandleWaitingEvents(gpointer) {
  for (int handled = 0; handled < kMostEventsAPass; ++handled) {
    GdkEvent* event = gdk_event_get();
    if (!event) break;
    gtk_main_do_event(event);
    gdk_event_free(event);
  }
  return TRUE;
}

gboolean Dispatch(GSource*, GSourceFunc callback, gpointer data) { return callback(data); }

GSourceFuncs gCatchUpFunctions = {EventsWaiting, EventsWaitingAfterPoll, Dispatch, nullptr, nullptr, nullptr};

}  // namespace

void InstallWindowEventCatchUp() {
  GSource* source = g_source_new(&gCatchUpFunctions, sizeof(GSource));
  g_source_set_priority(source, GDK_PRIORITY_EVENTS);
  // Like GDK's own source: a modal loop that an event starts needs events too.
  g_source_set_can_recurse(source, TRUE);
  g_source_set_callback(source, BridgedCallback<&HandleWaitingEvents>, nullptr, nullptr);
  g_source_attach(source, nullptr);
  g_source_unref(source);
}

}  // namespace kq
