// The one background task that keeps sockets, serial ports and pollable
// objects moving while the main loop is not running, e.g. inside a modal
// dialog or a long compiled loop.
#pragma once

#include "kernel/application/BackgroundTask.h"

namespace kq {

class PollingTask : public BackgroundTask {
 public:
  static constexpr int32_t kPeriodTicks = 100;
  // Once nobody uses it: the main loop's pass over due tasks never runs it.
  static constexpr int32_t kIdlePeriodTicks = 0x7fffffff;

  PollingTask() : BackgroundTask(kPeriodTicks) {}
  void Run() override;
};

// Counts a live socket or serial port in and out; the first user creates the
// task, which then lives as long as the process, idle once the last is gone.
void PollingTaskAddClient();
void PollingTaskRemoveClient();

// The live sockets and serial ports counted in.
int32_t PollingTaskUserCount();

// The task, or nil before the first user.
PollingTask* PollingTaskCurrent();

}  // namespace kq
