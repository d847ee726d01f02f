#include "kernel/application/BackgroundTask.h"

#include <algorithm>
#include <vector>

#include "kernel/containers/SimpleVector.h"
#include "kernel/application/Toolbox.h"

namespace kq {

namespace {

SimpleVector<BackgroundTask*>& Tasks() {
  // Never destroyed: tasks owned by static objects unregister at exit.
  static SimpleVector<BackgroundTask*>* tasks = new SimpleVector<BackgroundTask*>;
  return *tasks;
}

// A run in progress: the task and the frame of the RunNow that runs it.
struct RunningTask {
  BackgroundTask* task;
  const void* frame;
};

// The tasks whose Run has not returned yet, innermost last. A task that goes
// away while it runs leaves the list from its destructor.
SimpleVector<RunningTask>& RunningTasks() {
  static SimpleVector<RunningTask>* running = new SimpleVector<RunningTask>;
  return *running;
}

bool IsRunning(const BackgroundTask* task) {
  SimpleVector<RunningTask>& running = RunningTasks();
  for (uint32_t i = 0; i < running.Count(); ++i) {
    if (running[i].task == task) return true;
  }
  return false;
}

void ForgetRunning(const BackgroundTask* task) {
  SimpleVector<RunningTask>& running = RunningTasks();
  for (uint32_t i = running.Count(); i > 0; --i) {
    if (running[i - 1].task == task) {
      running.RemoveAt(i - 1);
      return;
    }
  }
}

}  // namespace

BackgroundTask::BackgroundTask(int32_t periodTicks) : mSourceId(0), mLastRunTick(0), mPeriodTicks(periodTicks) {
  Start();
  Tasks().Append(this);
}

BackgroundTask::~BackgroundTask() {
  Stop();
  ForgetRunning(this);
  SimpleVector<BackgroundTask*>& tasks = Tasks();
  for (uint32_t i = tasks.Count(); i > 0; --i) {
    if (tasks[i - 1] == this) tasks.RemoveAt(i - 1);
  }
}

void BackgroundTask::Run() {}

void BackgroundTask::RunNow() {
  if (IsRunning(this)) return;
  mLastRunTick = TickCount();
  RunningTasks().Append({this, __builtin_frame_address(0)});
  Run();
  ForgetRunning(this);
}

void ForgetTasksRunningInFrames(const void* low, const void* high) {
  SimpleVector<RunningTask>& running = RunningTasks();
  for (uint32_t i = running.Count(); i > 0; --i) {
    if (running[i - 1].frame >= low && running[i - 1].frame < high) running.RemoveAt(i - 1);
  }
}

void BackgroundTask::RunIfDue(uint32_t now) {
  if (static_cast<int64_t>(now) < static_cast<int64_t>(mLastRunTick) + mPeriodTicks) return;
  RunNow();
}

uint32_t BackgroundTask::TicksUntilDue(uint32_t now) const {
  const int64_t due = static_cast<int64_t>(mLastRunTick) + mPeriodTicks - static_cast<int64_t>(now);
  return due > 0 ? static_cast<uint32_t>(due) : 0;
}

uint32_t TicksUntilNextBackgroundTask(uint32_t limit, bool onlyUnsourced) {
  SimpleVector<BackgroundTask*>& tasks = Tasks();
  // Every wake of a DoEvents loop asks, mostly with no task at all: no clock then.
  if (tasks.Count() == 0) return limit;
  const uint32_t now = TickCount();
  for (uint32_t i = 0; i < tasks.Count(); ++i) {
    if (onlyUnsourced && tasks[i]->HasOwnTimeout()) continue;
    if (tasks[i]->PeriodTicks() > 0) limit = std::min(limit, tasks[i]->TicksUntilDue(now));
  }
  return limit;
}

void RunBackgroundTasks(bool onlyUnsourced) {
  SimpleVector<BackgroundTask*>& tasks = Tasks();
  if (tasks.Count() == 0) return;
  if (onlyUnsourced && !AnyBackgroundTaskActive()) return;
  uint32_t now = TickCount();
  // Run may add or delete tasks anywhere in the list, moving the others down
  // under the walk: it stays inside the list, and a task it meets again is not
  // run twice.
  std::vector<BackgroundTask*> ran;
  for (uint32_t i = tasks.Count(); i > 0; i = std::min(i - 1, tasks.Count())) {
    BackgroundTask* task = tasks[i - 1];
    if (onlyUnsourced && task->HasOwnTimeout()) continue;
    if (std::find(ran.begin(), ran.end(), task) != ran.end()) continue;
    ran.push_back(task);
    task->RunIfDue(now);
  }
}

bool AnyBackgroundTaskActive() {
  SimpleVector<BackgroundTask*>& tasks = Tasks();
  for (uint32_t i = 0; i < tasks.Count(); ++i) {
    if (!tasks[i]->HasOwnTimeout()) return true;
  }
  return false;
}

}  // namespace kq
