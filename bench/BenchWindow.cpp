/*
 * Makes and shows one window on the first call and hands the same pointer to later callers,
 * without ever destroying it.
 */
#include <gtk/gtk.h>

#include "BenchRow.h"
#include "ui/Window.h"

namespace kqbench {

kq::Window* SharedBenchWindow() {
  static kq::Window* window = [] {
    auto* made = new kq::Window(nullptr, kq::Rect{100, 100, 300, 400}, kq::kFrameDocument, true, nullptr, true, true,
                                0, true);
    gtk_widget_show_all(GTK_WIDGET(made->GetGtkWindow()));
    return made;
  }();
  return window;
}

}  // namespace kqbench
