#include <glib.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>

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

// A task with a period is woken by a kernel timer that the main context polls
// with its other descriptors. A GLib time-out would give the context a time to
// wake at, and then every pass of the main loop, busy or not, reads the clock
// before its poll and again after it (a system call each under an emulator),
// for as long as the task lives, which for the sockets' task is the process.
struct PeriodicSource {
  GSource source;
  GPollFD timer;
};

PeriodicSource* Periodic(GSource* source) { return reinterpret_cast<PeriodicSource*>(source); }

gboolean PeriodicCheck(GSource* source) { return (Periodic(source)->timer.revents & G_IO_IN) != 0; }

// The expirations are taken before the task runs, which may raise past this
// frame: the timer goes on either way, and a pass that comes late runs the
// task once, as a late GLib time-out does.
gboolean PeriodicDispatch(GSource* source, GSourceFunc callback, gpointer task) {
  uint64_t expirations;
  if (read(Periodic(source)->timer.fd, &expirations, sizeof expirations) < 0) return G_SOURCE_CONTINUE;
  return callback(task);
}

int32_t gTimerDescriptors = 0;

void PeriodicFinalize(GSource* source) {
  close(Periodic(source)->timer.fd);
  --gTimerDescriptors;
}

GSourceFuncs gPeriodicFunctions = {nullptr, PeriodicCheck, PeriodicDispatch, PeriodicFinalize, nullptr, nullptr};

// 0 when no timer can be had (the process is out of descriptors, say).
uint32_t AddPeriodicSource(BackgroundTask* task, uint32_t milliseconds) {
  if (gTimerDescriptors >= BackgroundTask::kMostTimerDescriptors) return 0;
  const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (timer < 0) return 0;
  const timespec period{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000};
  const itimerspec schedule{period, period};
  if (timerfd_settime(timer, 0, &schedule, nullptr) != 0) {
    close(timer);
    return 0;
  }
  GSource* source = g_source_new(&gPeriodicFunctions, sizeof(PeriodicSource));
  ++gTimerDescriptors;
  Periodic(source)->timer = GPollFD{timer, G_IO_IN, 0};
  g_source_add_poll(source, &Periodic(source)->timer);
  g_source_set_callback(source, BridgedCallback<&BackgroundTaskTimerCallback>, task, nullptr);
  const uint32_t id = g_source_attach(source, nullptr);
  g_source_unref(source);
  return id;
}

uint32_t AddTimeoutSource(BackgroundTask* task, uint32_t milliseconds) {
  const uint32_t id = AddPeriodicSource(task, milliseconds);
  return id != 0 ? id : g_timeout_add(milliseconds, BridgedCallback<&BackgroundTaskTimerCallback>, task);
}

}  // namespace

uint32_t BackgroundTask::Start() {
  Stop();
  mSourceId = mPeriodTicks > 0 ? AddTimeoutSource(this, TicksToMilliseconds(mPeriodTicks)) : AddEveryPassSource(this);
  return mSourceId;
}

void BackgroundTask::Stop() {
  if (mSourceId == 0) return;
  g_source_remove(mSourceId);
  mSourceId = 0;
}

}  // namespace kq
