#include "ui/DisplayRequired.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

#include "kernel/application/ShutdownTask.h"

namespace kq {

// Nothing of the application's has been shown, and its objects may stand
// half built inside a call from compiled code: the process ends at once,
// with what it printed so far flushed, once the shutdown tasks have removed
// what it leaves on disk (the copies of its plug-ins, its sockets' files).
void RequireDisplay() {
  if (gdk_display_get_default()) return;
  const char* name = gdk_get_display_arg_name();
  if (!name) name = std::getenv("DISPLAY");
  if (name && *name) {
    std::fprintf(stderr, "kqrt: cannot open display %s: this application shows windows\n", name);
  } else {
    std::fprintf(stderr, "kqrt: cannot open display (DISPLAY is not set): this application shows windows\n");
  }
  RunShutdownTasks();
  std::fflush(nullptr);
  std::_Exit(1);
}

}  // namespace kq
