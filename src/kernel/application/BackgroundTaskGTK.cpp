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

}  // namespace

uint32_t BackgroundTask::Start() {
  Stop();
  mSourceId = g_timeout_add(TicksToMilliseconds(mPeriodTicks), BridgedCallback<&BackgroundTaskTimerCallback>, this);
  return mSourceId;
}

void BackgroundTask::Stop() {
  if (mSourceId == 0) return;
  g_source_remove(mSourceId);
  mSourceId = 0;
}

}  // namespace kq
