#include <gtk/gtk.h>

#include "kernel/exceptions/ExceptionFrameBridge.h"
#include "kernel/application/MainLoopPump.h"

namespace kq {

__attribute__((noinline)) void MainLoopPumpGTK(bool block) {
  ForeignCallGuard call(__builtin_frame_address(0));
  gtk_main_iteration_do(block);
}

}  // namespace kq
