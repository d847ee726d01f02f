// Semaphore: a counting semaphore over the cooperative scheduler.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/threads/ThreadRecord.h"

namespace kq {

struct SemaphoreObject {
  RuntimeObjectHeader header;
  int32_t maximum;
  // Starts equal to maximum and drops by one per Signal: with maximum 2, two callers get through
  // at 1 and 0, and a third brings it to -1 and waits.
  int32_t available;  // negative: the number of waiters
  // Made by the initializer, deleted by the finalizer.
  ThreadWaitList* waitList;
};
static_assert(sizeof(SemaphoreObject) == 36 && offsetof(SemaphoreObject, maximum) == 24 &&
                  offsetof(SemaphoreObject, available) == 28 && offsetof(SemaphoreObject, waitList) == 32,
              "Semaphore object");

ObjectDefinition* SemaphoreClassDefinition();

// Exported.
void SemaphoreInitializer(SemaphoreObject* semaphore);
void SemaphoreFinalizer(SemaphoreObject* semaphore);
void Semaphore_Constructor(SemaphoreObject* semaphore, int32_t initialCount);
void Semaphore_Signal(SemaphoreObject* semaphore);
// Does not wait: with no unit left it returns false and leaves the count as it was.
bool Semaphore_TrySignal(SemaphoreObject* semaphore);
void semaphore_release(SemaphoreObject* semaphore);

}  // namespace kq
