// Run-time objects: every object starts with the same 24-byte header, is
// reference counted and sits in one list of live objects until it is
// destroyed. Compiled code reads the header directly.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeClass.h"

namespace kq {

struct RuntimeObjectHeader {
  void** methodTable;
  RuntimeClass* classPtr;
  RuntimeEventEntry* eventTable;  // the class's rows, or a private copy made with malloc
  int32_t refCount;               // 0: a static object, never counted or freed
  RuntimeObjectHeader* prev;
  RuntimeObjectHeader* next;
};
static_assert(sizeof(RuntimeObjectHeader) == kObjectHeaderSize && offsetof(RuntimeObjectHeader, classPtr) == 4 &&
                  offsetof(RuntimeObjectHeader, eventTable) == 8 && offsetof(RuntimeObjectHeader, refCount) == 12 &&
                  offsetof(RuntimeObjectHeader, prev) == 16 && offsetof(RuntimeObjectHeader, next) == 20,
              "object header");

using ObjectDestroyedHook = void (*)(RuntimeObjectHeader* object);

// Exported.
RuntimeObjectHeader* RuntimeNewObject(RuntimeClass* c);
void RuntimeLockObject(RuntimeObjectHeader* object);
// RuntimeLockObject without the call, for loops that hold many objects.
inline void RuntimeLockObjectInline(RuntimeObjectHeader* object) {
  if (object && object->refCount != 0) ++object->refCount;
}
void RuntimeUnlockObject(RuntimeObjectHeader* object);
void RuntimeLockUnlockObjects(RuntimeObjectHeader* newObject, RuntimeObjectHeader* oldObject);
RuntimeClass* RuntimeClassOf(RuntimeObjectHeader* object);
bool RuntimeObjectIsa(RuntimeObjectHeader* object, RuntimeClass* c);
void** RuntimeLookupInterfaceVtable(RuntimeObjectHeader* object, RuntimeClass* interface);
RuntimeObjectHeader* RuntimeCheckCast(RuntimeObjectHeader* object, RuntimeClass* c);
void RuntimeSetObjectDestroyedHook(ObjectDestroyedHook hook);

RuntimeObjectHeader* ObjectDefinitionNewInstance(ObjectDefinition* definition);

// Runs when the count has reached 0.
void RuntimeDestroyObject(RuntimeObjectHeader* object);

// The live objects, newest first, and how many there are.
RuntimeObjectHeader* RuntimeLiveObjectList();
uint32_t RuntimeLiveObjectCount();

// Changes whenever an object joins or leaves the live list: a position kept
// from an earlier walk is only good while the generation is the same, since
// the object it held may be freed and its address reused.
uint32_t RuntimeLiveObjectGeneration();

}  // namespace kq
