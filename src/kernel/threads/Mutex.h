// Mutex: a CriticalSection that also holds an exclusive lock on a lock file,
// so that it excludes other processes too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/threads/CriticalSection.h"

namespace kq {

struct MutexObject {
  CriticalSectionObject section;
  TULOstring lockFile;  // the path; nil when none could be made
  FILE* lockStream;     // holds the file lock; nil while unlocked
};
static_assert(sizeof(MutexObject) == 44 && offsetof(MutexObject, lockFile) == 36 &&
                  offsetof(MutexObject, lockStream) == 40,
              "Mutex object");

ObjectDefinition* MutexClassDefinition();

// Exported.
void MutexInitializer(MutexObject* mutex);
void MutexFinalizer(MutexObject* mutex);
void MutexContructor(MutexObject* mutex, TULOstring name);
void MutexLock(MutexObject* mutex);
bool MutexTryLock(MutexObject* mutex);
void MutexUnlock(MutexObject* mutex);

}  // namespace kq
