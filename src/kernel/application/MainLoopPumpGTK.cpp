#include <gtk/gtk.h>

#include <algorithm>
#include <climits>

#include "kernel/exceptions/ExceptionFrameBridge.h"
#include "kernel/application/MainLoopPump.h"

namespace kq {

namespace {

// The bound of the next pass's wait, -1 for none. A source of its own hands
// it to the main context as its poll time-out, once: the pass's first prepare
// takes it, so that the passes nested in what it dispatches wait as they ask.
gint gNextWaitBound = -1;

gboolean GiveWaitBound(GSource*, gint* timeout) {
  *timeout = gNextWaitBound;
  gNextWaitBound = -1;
  return FALSE;
}

gboolean NeverReady(GSource*) { return FALSE; }

GSourceFuncs gWaitBoundFuncs = {GiveWaitBound, NeverReady, nullptr, nullptr, nullptr, nullptr};

// Made once and kept: a time-out source made and removed for every bounded
// wait cost each wake of a DoEvents loop its making, its attaching, two more
// readings of the clock, its finding and its removal. Prepared before every
// other source, so no ready source of a higher priority leaves it unasked.
void AttachWaitBoundOnce() {
  static bool attached = false;
  if (attached) return;
  attached = true;
  GSource* source = g_source_new(&gWaitBoundFuncs, sizeof(GSource));
  g_source_set_priority(source, INT_MIN);
  g_source_attach(source, nullptr);
  g_source_unref(source);
}

}  // namespace

__attribute__((noinline)) void MainLoopPumpGTK(bool block) {
  ForeignCallGuard call(__builtin_frame_address(0));
  gtk_main_iteration_do(block);
}

void MainLoopPumpGTKWithin(uint32_t milliseconds) {
  AttachWaitBoundOnce();
  gNextWaitBound = static_cast<gint>(std::min<uint32_t>(milliseconds, INT_MAX));
  MainLoopPumpGTK(true);
  // Already taken, unless the pass never prepared; no later pass may inherit it.
  gNextWaitBound = -1;
}

}  // namespace kq
