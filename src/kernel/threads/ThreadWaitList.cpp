#include "kernel/threads/ThreadWaitList.h"

#include "kernel/threads/Scheduler.h"

namespace kq {
namespace {

void Remove(ThreadWaitList* list, RuntimeThreadImp* record) {
  for (uint32_t i = 0; i < list->Count(); ++i) {
    if ((*list)[i] != record) continue;
    list->RemoveAt(i);
    break;
  }
  record->mWaitingOn = nullptr;
}

bool GiveUp(ThreadWaitList* list, RuntimeThreadImp* self) {
  Remove(list, self);
  if (self->mSuspendCount > 0) --self->mSuspendCount;
  self->mState &= ~kThreadWaiting;
  return false;
}

}  // namespace

bool ThreadWaitOn(ThreadWaitList* list) {
  RuntimeThreadImp* self = ThreadCurrentRecord();
  list->Append(self);
  self->mWaitingOn = list;
  ++self->mSuspendCount;
  while (self->mWaitingOn == list) {
    if (self->mKilled) return GiveUp(list, self);
    // A Resume from outside must not let the thread run on while it still waits.
    if (self->mSuspendCount == 0) self->mSuspendCount = 1;
    self->mState |= kThreadWaiting;
    if (!ThreadSchedulerYield() && self->mWaitingOn == list) {
      ThreadReportDeadlockOnce();
      return GiveUp(list, self);
    }
  }
  self->mState &= ~kThreadWaiting;
  return true;
}

RuntimeThreadImp* ThreadWakeFirst(ThreadWaitList* list) {
  for (uint32_t i = 0; i < list->Count(); ++i) {
    RuntimeThreadImp* record = (*list)[i];
    if (record->mKilled) continue;
    Remove(list, record);
    if (record->mSuspendCount > 0) --record->mSuspendCount;
    return record;
  }
  return nullptr;
}

}  // namespace kq
