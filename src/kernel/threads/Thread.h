// The Thread class: an application object whose Run event runs on a thread of
// the cooperative scheduler.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/threads/ThreadRecord.h"

namespace kq {

constexpr int32_t kDefaultThreadStackSize = 65536;

struct ThreadObject {
  RuntimeObjectHeader header;
  RuntimeThreadImp* record;  // nil while not running
  int32_t stackSize;         // 0 or less: the default
  int32_t priority;
};
static_assert(sizeof(ThreadObject) == 36 && offsetof(ThreadObject, record) == 24 &&
                  offsetof(ThreadObject, stackSize) == 28 && offsetof(ThreadObject, priority) == 32,
              "Thread object");

ObjectDefinition* ThreadClassDefinition();

// Fires the Run event when the application's class handles it.
void ThreadFireRun(ThreadObject* thread);

// Exported.
void ThreadInitializer(ThreadObject* thread);
void threadRun(ThreadObject* thread);
void ThreadSuspend(ThreadObject* thread);
void ThreadResume(ThreadObject* thread);
void ThreadSleep(ThreadObject* thread, int32_t milliseconds, bool wakeEarly);
void ThreadKill(ThreadObject* thread);
int32_t ThreadGetState(ThreadObject* thread, int32_t param);
int32_t ThreadGetPriority(ThreadObject* thread, int32_t param);
void ThreadSetPriority(ThreadObject* thread, int32_t param, int32_t priority);
int32_t ThreadGetStackSize(ThreadObject* thread, int32_t param);
void ThreadSetStackSize(ThreadObject* thread, int32_t param, int32_t size);
uint32_t ThreadGetID(ThreadObject* thread, int32_t param);
RuntimeObjectHeader* TULOGetCurrentThread();
void RuntimeStackCheck();

}  // namespace kq
