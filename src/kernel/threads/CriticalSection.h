// CriticalSection: a recursive lock owned by one thread of the scheduler.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/threads/ThreadRecord.h"

namespace kq {

struct CriticalSectionObject {
  RuntimeObjectHeader header;
  int32_t lockCount;
  RuntimeThreadImp* owner;
  ThreadWaitList* waitList;
};
static_assert(sizeof(CriticalSectionObject) == 36 && offsetof(CriticalSectionObject, lockCount) == 24 &&
                  offsetof(CriticalSectionObject, owner) == 28 && offsetof(CriticalSectionObject, waitList) == 32,
              "CriticalSection object");

ObjectDefinition* CriticalSectionClassDefinition();

// The current thread becomes the owner, or owns it once more; false, with
// IllegalLockingException (tooOften, errorNumber), when its count of Enters
// is already the largest.
bool CriticalSectionTake(CriticalSectionObject* section, const char* tooOften, int32_t errorNumber);
// The section passes to owner (nil: to none) with lockCount 1 or 0. A section
// left held by a thread that ended stays held by that thread.
void CriticalSectionHandOver(CriticalSectionObject* section, RuntimeThreadImp* owner);

// Exported.
void CriticalSectionInitializer(CriticalSectionObject* section);
void CriticalSectionFinalizer(CriticalSectionObject* section);
void criticalsection_enter(CriticalSectionObject* section);
bool CriticalSection_TryEnter(CriticalSectionObject* section);
void criticalsection_leave(CriticalSectionObject* section);

}  // namespace kq
