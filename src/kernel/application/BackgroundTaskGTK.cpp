#include <glib.h>

#include "kernel/application/BackgroundTask.h"
#include "kernel/exceptions/ExceptionFrameBridge.h"
#include "kernel/application/Toolbox.h"

namespace kq {

namespace {

// The time-out stays installed until the task stops it. Its work may raise
// into a compiled catch beyond GLib's frames.
gboolean BackgroundTaskTimerCallback(gpointer task) {
  static_cast<BackgroundTask*>(task)->RunNow();
  return TRUE;
}

// A task of no period runs once in every pass of the main loop, whatever woke
// it, without waking it itself: a time-out of 0 would be ready at once on
// every pass, and the loop would never sleep.
gboolean EveryPassPrepare(GSource*, gint* timeout) {
  *timeout = -1;
  return FALSE;
}

gboolean EveryPassCheck(GSource*) { return TRUE; }

gboolean EveryPassDispatch(GSource*, GSourceFunc callback, gpointer task) { return callback(task); }

GSourceFuncs gEveryPassFunctions = {EveryPassPrepare, EveryPassCheck, EveryPassDispatch, nullptr, nullptr, nullptr};

uint32_t AddEveryPassSource(BackgroundTask* task) {
  GSource* source = g_source_new(&gEveryPassFunctions, sizeof(GSource));
  g_source_set_callback(source, BridgedCallback<&BackgroundTaskTimerCallback>, task, nullptr);
  const uint32_t id = g_source_attach(source, nullptr);
  g_source_unref(source);
  return id;
}

}  // namespace

uint32_t BackgroundTask::Start() {
  Stop();
  mSourceId = mPeriodTicks > 0 ? g_timeout_add(TicksToMilliseconds(mPeriodTicks),
                                               BridgedCallback<&BackgroundTaskTimerCallback>, this)
                               : AddEveryPassSource(this);
  return mSourceId;
}

void BackgroundTask::Stop() {
  if (mSourceId == 0) return;
  g_source_remove(mSourceId);
  mSourceId = 0;
}

}  // namespace kq
