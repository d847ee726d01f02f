// Widgets closed while GTK delivers one of their events are destroyed only
// once the event is delivered, also when the handler that closed them runs a
// loop of its own (a modal dialog) before it returns.
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "ui/WidgetDestroyGTK.h"

namespace kq::test {
namespace {

struct Closing {
  GtkWidget* window = nullptr;
  bool destroyed = false;
  bool destroyedInsideTheHandler = false;
  bool shownInsideTheNestedLoop = true;
};

// Closes the window, then runs the main loop as a modal dialog's would.
gboolean CloseAndRunANestedLoop(GtkWidget*, GdkEvent*, gpointer data) {
  Closing& closing = *static_cast<Closing*>(data);
  WidgetDestroyOutsideEvent(closing.window);
  const gint64 until = g_get_monotonic_time() + 200 * G_TIME_SPAN_MILLISECOND;
  while (g_get_monotonic_time() < until) {
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(2000);
  }
  closing.destroyedInsideTheHandler = closing.destroyed;
  closing.shownInsideTheNestedLoop = gtk_widget_get_visible(closing.window);
  return TRUE;
}

TEST(WidgetDestroy, AWindowClosedInAnEventHandlerThatRunsANestedLoopGoesOnlyOnceTheEventIsDelivered) {
  if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  Closing closing;
  closing.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_show(closing.window);
  g_object_ref(closing.window);
  g_signal_connect(closing.window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                     static_cast<Closing*>(data)->destroyed = true;
                   }),
                   &closing);
  g_signal_connect(closing.window, "key-press-event", G_CALLBACK(CloseAndRunANestedLoop), &closing);

  GdkEvent* press = gdk_event_new(GDK_KEY_PRESS);
  press->key.window = GDK_WINDOW(g_object_ref(closing.window->window));
  press->key.keyval = GDK_a;
  gtk_main_do_event(press);
  gdk_event_free(press);

  EXPECT_FALSE(closing.destroyedInsideTheHandler) << "destroyed under GTK's own handlers";
  EXPECT_FALSE(closing.shownInsideTheNestedLoop) << "a closed window stays on the screen";
  const gint64 until = g_get_monotonic_time() + 5 * G_TIME_SPAN_SECOND;
  while (!closing.destroyed && g_get_monotonic_time() < until) {
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(2000);
  }
  EXPECT_TRUE(closing.destroyed);
  g_object_unref(closing.window);
}

}  // namespace
}  // namespace kq::test
