// Periodic work outside the application's own calls. A task runs from a GLib
// source of its own (a timer; for a task of period 0, a source that runs
// it once in every pass of the main loop without keeping the loop awake), or,
// once stopped, from the main loop's pass over the task list.
#pragma once

#include <cstdint>

namespace kq {

class BackgroundTask {
 public:
  // A task's timer is a descriptor: past this many at once (a plug-in may
  // register tasks by the hundred), tasks are timed by GLib, and the
  // descriptors stay for files and sockets.
  static constexpr int32_t kMostTimerDescriptors = 16;

  // Registers the task and starts its time-out.
  explicit BackgroundTask(int32_t periodTicks);
  // Stops the time-out and unregisters the task.
  virtual ~BackgroundTask();

  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;

  // (Re)installs the GLib source; returns its source id.
  virtual uint32_t Start();
  // Removes the source, leaving the task to the main loop.
  virtual void Stop();
  virtual void Run();

  bool HasOwnTimeout() const { return mSourceId != 0; }
  int32_t PeriodTicks() const { return mPeriodTicks; }
  void SetPeriodTicks(int32_t ticks) { mPeriodTicks = ticks; }

  // Runs the task now, recording the time, unless its Run has not returned
  // yet: a task whose work yields to the others is not run again inside
  // itself, as GLib never dispatches a running source again. The task may
  // delete itself in Run, so nothing touches it afterwards.
  void RunNow();
  // RunNow when the period has passed since the last run.
  void RunIfDue(uint32_t now);
  // Ticks from now until the task is due, 0 when it is due already.
  uint32_t TicksUntilDue(uint32_t now) const;

 private:
  uint32_t mSourceId;
  uint32_t mLastRunTick;
  int32_t mPeriodTicks;
};

static_assert(sizeof(BackgroundTask) == 16, "method table, source id, last run, period");

// Runs the due tasks, last registered first; with onlyUnsourced (the main
// loop), only those without a time-out of their own.
void RunBackgroundTasks(bool onlyUnsourced);

// Ticks until the earliest task is due, 0 when one is due now; limit when no
// task is due sooner. A task of period 0 runs at every pass whenever that is
// (the thread scheduler's), so it sets no time: counting it as due would keep
// a waiting caller from ever sleeping. With onlyUnsourced (a wait that GLib's
// time-outs end by themselves), only the tasks without a time-out count.
uint32_t TicksUntilNextBackgroundTask(uint32_t limit, bool onlyUnsourced = false);

// Forgets the runs whose RunNow frame lies between low (included) and high: a
// thread whose Run was abandoned past them never returns into them, and the
// tasks must not stay marked as running.
void ForgetTasksRunningInFrames(const void* low, const void* high);

// True when some task depends on the main loop to run it.
bool AnyBackgroundTaskActive();

}  // namespace kq
