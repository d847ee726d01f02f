// ObjectCursor: an indexed, counted collection over a sequence of objects
// that a compiled subclass hands out one at a time from its NextObject event.
// Objects are fetched only when asked for and kept once fetched.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/containers/GrowableArray.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

struct ObjectCursorObject {
  RuntimeObjectHeader header;
  GrowableArray* fetched;  // one reference to each object fetched, in order
  uint8_t endReached;      // NextObject gave nil once; it is not asked again
  uint8_t pad29[3];
};
static_assert(sizeof(ObjectCursorObject) == 32 && offsetof(ObjectCursorObject, fetched) == 24 &&
                  offsetof(ObjectCursorObject, endReached) == 28,
              "ObjectCursor instance");

ObjectDefinition* ObjectCursorClassDefinition();
// The hook of the NextObject event.
const ObjectHook* ObjectCursorNextObjectHook();

// Exported.
void objectCursorConstructor(ObjectCursorObject* cursor);
void objectCursorDestructor(ObjectCursorObject* cursor);
// The next object with a reference for the caller, or nil at the end.
RuntimeObjectHeader* objectCursorNextObject(ObjectCursorObject* cursor);
// The object at the 1-based index with a reference, or nil beyond the end.
RuntimeObjectHeader* objectCursorGetItem(ObjectCursorObject* cursor, int32_t index);
// Fetches everything, then counts.
int32_t objectCursorCountGetter(ObjectCursorObject* cursor, int32_t parameter);

}  // namespace kq
