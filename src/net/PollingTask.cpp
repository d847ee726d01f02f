#include "net/PollingTask.h"

#include "kernel/application/Pollable.h"
#include "net/OutputDrainsPosix.h"
#include "net/SerialPorts.h"
#include "net/SocketLayer.h"

namespace kq {

namespace {

PollingTask* gPollingTask = nullptr;
int32_t gPollingUsers = 0;

}  // namespace

void PollingTask::Run() {
  PollAllObjects();
  SocketPollEvery();
  OutputDrainsServeAll();
  SerialTickAll();
}

void PollingTaskAddClient() {
  ++gPollingUsers;
  if (!gPollingTask) gPollingTask = new PollingTask;
}

// The task is kept for the next user, which does not shorten the period
// again: its own GLib time-out goes on serving it at the first interval.
void PollingTaskRemoveClient() {
  --gPollingUsers;
  if (gPollingTask && gPollingUsers <= 0) gPollingTask->SetPeriodTicks(PollingTask::kIdlePeriodTicks);
}

int32_t PollingTaskUserCount() { return gPollingUsers; }

PollingTask* PollingTaskCurrent() { return gPollingTask; }

}  // namespace kq
