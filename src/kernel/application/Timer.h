// The Timer class: fires its Action event after a period in milliseconds,
// once or repeatedly, from a GLib time-out on the main context.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/ObjectList.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

enum TimerMode : int32_t {
  kTimerOff = 0,
  kTimerSingle = 1,
  kTimerMultiple = 2,
};

constexpr int32_t kDefaultTimerPeriod = 1000;

struct TimerObject {
  RuntimeObjectHeader header;
  uint32_t reserved24[2];
  int32_t mode;
  int32_t period;  // milliseconds, at least 1
  uint32_t reserved40;
  int32_t enabled;    // 0 or 1
  uint32_t sourceId;  // the GLib time-out, 0 for none
  uint32_t reserved52[2];
  ObjectListNode* actionReceivers;
};
static_assert(sizeof(TimerObject) == 64 && offsetof(TimerObject, mode) == 32 && offsetof(TimerObject, period) == 36 &&
                  offsetof(TimerObject, enabled) == 44 && offsetof(TimerObject, sourceId) == 48 &&
                  offsetof(TimerObject, actionReceivers) == 60,
              "Timer object");

// The Action event, for finding its handler in a timer's event table.
const ObjectHook* TimerActionHook();

// While suspended (a program stopped in the debugger), a timer whose time
// comes is passed over and keeps its time-out for the next period.
void TimerPollingSuspend();
void TimerPollingResume();

// Notifies the action receivers, then calls the compiled Action handler when
// the application implements it.
void TimerFireAction(TimerObject* timer);

// Exported.
void RuntimeTimerConstructor(TimerObject* timer);
void RuntimeTimerDestructor(TimerObject* timer);
void timerModeSetter(TimerObject* timer, int32_t param, int32_t mode);
void timerPeriodSetter(TimerObject* timer, int32_t param, int32_t milliseconds);
void TimerEnabledSetter(TimerObject* timer, int32_t param, int32_t enabled);
void RuntimeTimerReset(TimerObject* timer);
void TimerAddActionNotificationReceiver(TimerObject* timer, RuntimeObjectHeader* receiver);
void TimerRemoveActionNotificationReceiver(TimerObject* timer, RuntimeObjectHeader* receiver);

}  // namespace kq
