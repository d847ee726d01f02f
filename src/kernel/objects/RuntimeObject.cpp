#include "kernel/objects/RuntimeObject.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/containers/SimpleVector.h"
#include "kernel/objects/WeakReference.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/Object Model/runtimeobject";

RuntimeObjectHeader* gLiveObjects = nullptr;
uint32_t gLiveObjectCount = 0;
uint32_t gLiveObjectGeneration = 0;
ObjectDestroyedHook gObjectDestroyedHook = nullptr;

// Objects whose count reached 0 while another was being destroyed; made per
// destruction and freed when it ends.
// Objects whose destruction waits for the one in progress; made once, reused.
SimpleVector<RuntimeObjectHeader*>& DeferredDestruction() {
  static auto* queue = new SimpleVector<RuntimeObjectHeader*>;
  return *queue;
}
bool gDestroying = false;

void LinkLiveObject(RuntimeObjectHeader* object) {
  ++gLiveObjectGeneration;
  object->prev = nullptr;
  object->next = gLiveObjects;
  if (gLiveObjects) gLiveObjects->prev = object;
  gLiveObjects = object;
}

void UnlinkLiveObject(RuntimeObjectHeader* object) {
  ++gLiveObjectGeneration;
  if (object->prev) {
    object->prev->next = object->next;
  } else {
    gLiveObjects = object->next;
  }
  if (object->next) object->next->prev = object->prev;
}

// Supers first. Most classes have no super, and they take no recursion.
void RunInitializers(RuntimeObjectHeader* object, RuntimeClass* c) {
  if (c->super) RunInitializers(object, c->super);
  if (c->initializer) c->initializer(object);
}

// False when a destructor kept the object alive.
bool RunDestructors(RuntimeObjectHeader* object) {
  ++object->refCount;
  for (RuntimeClass* c = object->classPtr; c; c = c->super) {
    if (!c->destructor) continue;
    c->destructor(object);
    if (object->refCount > 1) {
      --object->refCount;
      return false;
    }
  }
  --object->refCount;
  return true;
}

void FreePrivateEventTable(RuntimeObjectHeader* object) {
  RuntimeClass* c = object->classPtr;
  if (object->eventTable == c->events.items) return;
  for (uint32_t i = 0; i < c->events.count; ++i) StringRelease(object->eventTable[i].name);
  std::free(object->eventTable);
}

void FinishObject(RuntimeObjectHeader* object) {
  for (RuntimeClass* c = object->classPtr; c; c = c->super) {
    if (c->finalizer) c->finalizer(object);
  }
  if (gObjectDestroyedHook) gObjectDestroyedHook(object);
  WeakReferencesTargetDestroyed(object);
  FreePrivateEventTable(object);
  UnlinkLiveObject(object);
  std::free(object);
  --gLiveObjectCount;
}

// Objects released by a finalizer wait in the queue, so destruction never recurses.
void FinishQueuedObjects() {
  SimpleVector<RuntimeObjectHeader*>& queue = DeferredDestruction();
  while (queue.Count()) {
    RuntimeObjectHeader* object = queue.Last();
    queue.RemoveLast();
    FinishObject(object);
  }
}

}  // namespace

RuntimeObjectHeader* RuntimeNewObject(RuntimeClass* c) {
  if (!c) {
    RaiseNilObjectException();
    return nullptr;
  }
  if (c->isAnInterface) ReportFailure(kSourcePath, 0, "!parent->isAnInterface");
  // A size below the header's would let the header overrun the block.
  size_t size = std::max<size_t>(c->instanceSize, sizeof(RuntimeObjectHeader));
  // malloc rather than calloc: glibc's calloc bypasses the per-thread cache
  // of small blocks that malloc and free share. The header is written in
  // full below, so only the fields after it are cleared.
  auto* object = static_cast<RuntimeObjectHeader*>(std::malloc(size));
  if (!object) {
    RaiseNilObjectException();
    return nullptr;
  }
  std::memset(object + 1, 0, size - sizeof(RuntimeObjectHeader));
  ++gLiveObjectCount;
  LinkLiveObject(object);
  object->classPtr = c;
  object->methodTable = c->methodTable;
  object->eventTable = c->events.items;
  object->refCount = 1;
  RunInitializers(object, c);
  return object;
}

RuntimeObjectHeader* ObjectDefinitionNewInstance(ObjectDefinition* definition) {
  if (!definition) {
    ReportFailure(kSourcePath, 0, "defn");
    return nullptr;
  }
  // An intrinsic class that compiled code never described is built from its definition.
  return RuntimeNewObject(ObjectDefinitionConvert(definition));
}

void RuntimeLockObject(RuntimeObjectHeader* object) { RuntimeLockObjectInline(object); }

void RuntimeUnlockObject(RuntimeObjectHeader* object) {
  if (!object || object->refCount <= 0) return;
  if (--object->refCount == 0) RuntimeDestroyObject(object);
}

void RuntimeLockUnlockObjects(RuntimeObjectHeader* newObject, RuntimeObjectHeader* oldObject) {
  if (newObject == oldObject) return;
  RuntimeLockObject(newObject);
  RuntimeUnlockObject(oldObject);
}

void RuntimeDestroyObject(RuntimeObjectHeader* object) {
  if (!RunDestructors(object)) return;
  if (gDestroying) {
    DeferredDestruction().Append(object);
    return;
  }
  gDestroying = true;
  FinishObject(object);
  FinishQueuedObjects();
  gDestroying = false;
}

void RuntimeSetObjectDestroyedHook(ObjectDestroyedHook hook) { gObjectDestroyedHook = hook; }

RuntimeClass* RuntimeClassOf(RuntimeObjectHeader* object) { return object ? object->classPtr : nullptr; }

RuntimeObjectHeader* RuntimeLiveObjectList() { return gLiveObjects; }

uint32_t RuntimeLiveObjectCount() { return gLiveObjectCount; }

uint32_t RuntimeLiveObjectGeneration() { return gLiveObjectGeneration; }

}  // namespace kq
