// The members of Application that reach GTK's event handling.
#include <gtk/gtk.h>

#include "kernel/application/Application.h"
#include "kernel/application/MainLoopPump.h"

namespace kq {

int32_t CurrentEventTicks() {
  // In 64 bits, so that the sub-second part of the time survives.
  const int64_t milliseconds = static_cast<int32_t>(gtk_get_current_event_time());
  return static_cast<int32_t>(milliseconds * 60 / 1000);
}

int32_t AppGetCurrentEventTime(RuntimeObjectHeader*, int32_t) { return CurrentEventTicks(); }

void ApplicationDoSingleEvent(RuntimeObjectHeader*, bool block) { MainLoopPumpGTK(block); }

}  // namespace kq
