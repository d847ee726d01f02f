#include "kernel/application/ShutdownTask.h"

namespace kq {

namespace {

runShutdownTask* gShutdownListHead = nullptr;

}  // namespace

runShutdownTask::runShutdownTask() : mNext(gShutdownListHead) { gShutdownListHead = this; }

runShutdownTask::~runShutdownTask() {
  for (runShutdownTask** link = &gShutdownListHead; *link; link = &(*link)->mNext) {
    if (*link == this) {
      *link = mNext;
      return;
    }
  }
}

void RunShutdownTasks() {
  // Each destructor unlinks its task, so the head moves on every time.
  while (gShutdownListHead) delete gShutdownListHead;
}

}  // namespace kq
