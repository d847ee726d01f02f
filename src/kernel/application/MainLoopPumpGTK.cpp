#include <gtk/gtk.h>

#include "kernel/exceptions/ExceptionFrameBridge.h"
#include "kernel/application/MainLoopPump.h"

namespace kq {

__attribute__((noinline)) void MainLoopPumpGTK(bool block) {
  ForeignCallGuard call(__builtin_frame_address(0));
  gtk_main_iteration_do(block);
}

void MainLoopPumpGTKWithin(uint32_t milliseconds) {
  // The time-out only ends the wait, and goes by itself once it has: an
  // exception raised in what the pump dispatches may leave past this frame.
  const guint deadline = g_timeout_add(milliseconds, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr);
  MainLoopPumpGTK(true);
  if (GSource* left = g_main_context_find_source_by_id(nullptr, deadline)) g_source_destroy(left);
}

}  // namespace kq
