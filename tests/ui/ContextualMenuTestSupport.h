// Pop-up menus in tests: the test plays the user from a GLib time-out that
// runs inside the pop-up's own main loop, so nothing waits for a person.
#pragma once

#include <gtk/gtk.h>

namespace kq::test {

// The row to activate once a menu shows, or -1 to close it; what the user saw.
struct MenuUser {
  int row;
  guint source = 0;
  int rowsSeen = -1;
};

inline gboolean PlayMenu(gpointer data) {
  auto* user = static_cast<MenuUser*>(data);
  GtkWidget* menu = gtk_grab_get_current();
  if (!menu || !GTK_IS_MENU(menu) || !gtk_widget_get_visible(menu)) return TRUE;
  user->source = 0;
  GList* rows = gtk_container_get_children(GTK_CONTAINER(menu));
  user->rowsSeen = static_cast<int>(g_list_length(rows));
  if (user->row >= 0) {
    gtk_menu_shell_activate_item(GTK_MENU_SHELL(menu), GTK_WIDGET(g_list_nth_data(rows, user->row)), TRUE);
  } else {
    gtk_menu_popdown(GTK_MENU(menu));
  }
  g_list_free(rows);
  return FALSE;
}

// Runs open with the user playing. False when the menu never showed: GTK gives
// up a pop-up whose pointer grab fails, as while another program holds a
// grab (other tests on a busy display hold theirs for seconds), so such
// tries are repeated for a minute: a loaded machine stretches such a grab.
template <typename Open>
bool WithUser(MenuUser& user, Open open) {
  const gint64 deadline = g_get_monotonic_time() + 60 * G_USEC_PER_SEC;
  while (g_get_monotonic_time() < deadline) {
    user.source = g_timeout_add(10, &PlayMenu, &user);
    open();
    if (user.source == 0) return true;
    g_source_remove(user.source);
    g_usleep(50000);
  }
  return false;
}

}  // namespace kq::test
