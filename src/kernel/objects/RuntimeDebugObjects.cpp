#include <cstdint>

#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/objects/RuntimeModule.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/runtimedebug";

// Scrambles addresses so that the application sees identities, not pointers.
constexpr uint32_t kObjectIDMask = 0x3303E7;

// The last index asked and its object, so that a walk over ascending or
// descending indexes takes one step per call. The object may have been freed
// and its address reused since, so the cursor counts only while the live list
// has not changed.
struct LiveObjectCursor {
  int32_t index = -1;
  RuntimeObjectHeader* object = nullptr;
  uint32_t generation = 0;
};

LiveObjectCursor gCursor;

RuntimeObjectHeader* WalkFromHead(int32_t index) {
  RuntimeObjectHeader* object = RuntimeLiveObjectList();
  for (int32_t i = 0; object && i < index; ++i) object = object->next;
  return object;
}

RuntimeObjectHeader* StepFromCursor(int32_t index) {
  if (gCursor.generation != RuntimeLiveObjectGeneration()) return WalkFromHead(index);
  if (index == gCursor.index) return gCursor.object;
  if (gCursor.object && index == gCursor.index + 1) return gCursor.object->next;
  if (gCursor.object && index == gCursor.index - 1) return gCursor.object->prev;
  return WalkFromHead(index);
}

RuntimeObjectHeader* DebugObjectAtIndex(int32_t index) {
  if (index < 0) return nullptr;
  RuntimeObjectHeader* object = StepFromCursor(index);
  gCursor = {index, object, RuntimeLiveObjectGeneration()};
  return object;
}

}  // namespace

int32_t RuntimeDebugObjectCount() {
  int32_t count = 0;
  for (RuntimeObjectHeader* object = RuntimeLiveObjectList(); object; object = object->next) ++count;
  return count;
}

int32_t RuntimeDebugObjectID(int32_t index) {
  RuntimeObjectHeader* object = DebugObjectAtIndex(index);
  if (!object) return 0;
  return static_cast<int32_t>(reinterpret_cast<uintptr_t>(object) ^ kObjectIDMask);
}

int32_t RuntimeDebugObjectRefs(int32_t index) {
  RuntimeObjectHeader* object = DebugObjectAtIndex(index);
  return object ? object->refCount : 0;
}

TULOstring RuntimeDebugObjectClass(int32_t index) {
  RuntimeObjectHeader* object = DebugObjectAtIndex(index);
  if (!object) return nullptr;
  RuntimeClass* defn = object->classPtr;
  if (!defn) {
    ReportFailure(kSourcePath, 0, "defn");
    return nullptr;
  }
  if (!defn->name) {
    ReportFailure(kSourcePath, 0, "defn->name");
    return nullptr;
  }
  return StringAddRef(&defn->name);
}

}  // namespace kq
