#include "net/PollingTask.h"

#include "kernel/Pollable.h"
#include "net/SerialPorts.h"
#include "net/SocketLayer.h"

namespace kq {

namespace {

PollingTask* gPollingTask = nullptr;

}  // namespace

void PollingTask::Run() {
  PollAllObjects();
  SocketPollAll(false);
  SerialTickAll();
}

void PollingTaskAddClient() {
  if (!gPollingTask) gPollingTask = new PollingTask;
}

// The task is kept for the next user. It runs from its own GLib time-out, which
// the main loop's pass over due tasks never touches, so there is nothing to
// retire here.
void PollingTaskRemoveClient() {}

PollingTask* PollingTaskCurrent() { return gPollingTask; }

}  // namespace kq
