/*
 * Runs each timer on at most one GLib time-out, whose id is kept in the timer. The setters and
 * Reset store the new state and then go through Restart, which drops the old time-out before it
 * arms another. When a time-out comes due, FireFromSource passes it to TimerFireAction and then
 * decides whether GLib keeps it. A flag shared by all timers lets firings be passed over without
 * touching their time-outs.
 */
#include "kernel/application/Timer.h"

#include <glib.h>

#include "kernel/registration/ActionNotificationPoint.h"
#include "kernel/exceptions/ExceptionFrameBridge.h"
#include "kernel/objects/ObjectEvents.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/timer.cpp";

bool gTimersSuspended = false;

// Action may raise into a compiled catch beyond GLib's frames.
gboolean TimerSourceCallback(gpointer timer);

// The id is cleared as well, because GLib expects an id to be removed only while its source
// exists.
void RemoveSource(TimerObject* timer) {
  if (timer->sourceId == 0) return;
  g_source_remove(timer->sourceId);
  timer->sourceId = 0;
}

// Waiting begins afresh with the full period, however much of the old one had passed.
void Restart(TimerObject* timer, bool arm) {
  RemoveSource(timer);
  if (arm) timer->sourceId = g_timeout_add(static_cast<guint>(timer->period), BridgedCallback<&TimerSourceCallback>, timer);
}

// Whether the time-out goes on. A setter or Reset called by Action has
// already installed a time-out of its own, and a timer that only this firing
// still holds was dropped by the application and goes now.
bool FireFromSource(TimerObject* timer) {
  if (!timer->enabled || gTimersSuspended) return true;
  // A single firing ends its time-out by returning false, so the id is forgotten first and a Reset
  // inside Action does not remove it again. The mode is already off when Action runs, so such a
  // Reset makes it single once more.
  if (timer->mode != kTimerMultiple) {
    timer->sourceId = 0;
    timer->mode = kTimerOff;
  }
  RuntimeLockObject(&timer->header);
  const uint32_t sourceId = timer->sourceId;
  TimerFireAction(timer);
  // A count of 1 is the lock taken above, so the unlock below gives up the last reference and the
  // timer must not be read after it.
  const bool dropped = timer->header.refCount == 1;
  const bool goesOn =
      !dropped && timer->sourceId == sourceId && timer->mode == kTimerMultiple && timer->enabled;
  RuntimeUnlockObject(&timer->header);
  return goesOn;
}

gboolean TimerSourceCallback(gpointer timer) {
  return FireFromSource(static_cast<TimerObject*>(timer)) ? TRUE : FALSE;
}

}  // namespace

void TimerPollingSuspend() { gTimersSuspended = true; }

void TimerPollingResume() { gTimersSuspended = false; }

void TimerFireAction(TimerObject* timer) {
  if (!timer) {
    ReportFailure(kSourcePath, 0, "ctl");
    return;
  }
  // The lock keeps the timer alive through both steps, even if a receiver or the handler releases
  // it.
  RuntimeLockObject(&timer->header);
  gActionNotification->notifyActionReceivers(timer->actionReceivers);
  auto action = reinterpret_cast<void (*)(TimerObject*)>(ObjectEventHandler(&timer->header, TimerActionHook()));
  if (action) action(timer);
  RuntimeUnlockObject(&timer->header);
}

void RuntimeTimerConstructor(TimerObject* timer) {
  timer->period = kDefaultTimerPeriod;
  timer->enabled = 1;
}

void RuntimeTimerDestructor(TimerObject* timer) {
  RemoveSource(timer);
  ObjectListClear(&timer->actionReceivers);
}

void timerModeSetter(TimerObject* timer, int32_t, int32_t mode) {
  timer->mode = mode;
  Restart(timer, mode != kTimerOff);
}

void timerPeriodSetter(TimerObject* timer, int32_t, int32_t milliseconds) {
  // Zero and negative periods become 1; a negative one would turn into a huge interval in the cast
  // to guint.
  timer->period = milliseconds < 1 ? 1 : milliseconds;
  Restart(timer, timer->mode != kTimerOff);
}

void TimerEnabledSetter(TimerObject* timer, int32_t, int32_t enabled) {
  // Only the low byte counts: 1 enables, while 256 has a low byte of 0 and disables.
  timer->enabled = (enabled & 0xFF) != 0 ? 1 : 0;
  Restart(timer, timer->enabled && timer->mode != kTimerOff);
}

void RuntimeTimerReset(TimerObject* timer) {
  if (!timer) {
    ReportFailure(kSourcePath, 0, "obj");
    return;
  }
  // A timer that is off fires once after a reset; one in another mode keeps it and just starts its
  // period again.
  if (timer->mode == kTimerOff) timer->mode = kTimerSingle;
  Restart(timer, true);
}

void TimerAddActionNotificationReceiver(TimerObject* timer, RuntimeObjectHeader* receiver) {
  ObjectListAdd(&timer->actionReceivers, receiver);
}

void TimerRemoveActionNotificationReceiver(TimerObject* timer, RuntimeObjectHeader* receiver) {
  ObjectListRemove(&timer->actionReceivers, receiver);
}

}  // namespace kq
