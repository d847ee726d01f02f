/*
 * Turns objects handed out one at a time into a list that grows on demand. Indexing and counting
 * both pull through objectCursorNextObject, which asks the NextObject handler and appends the
 * answer. The list holds one reference per object until the destructor runs, and an object
 * returned to a caller carries another.
 */
#include "kernel/objects/ObjectCursor.h"

#include "kernel/objects/ObjectEvents.h"

namespace kq {

namespace {

using NextObjectHandler = RuntimeObjectHeader* (*)(ObjectCursorObject* cursor);

RuntimeObjectHeader* FetchedAt(const ObjectCursorObject* cursor, int32_t position) {
  return reinterpret_cast<RuntimeObjectHeader*>(static_cast<intptr_t>(LongArrayGet(cursor->fetched, position)));
}

int32_t FetchedCount(const ObjectCursorObject* cursor) { return LongArrayCount(cursor->fetched); }

// Fetches one more object for the cursor's own list; false at the end.
bool FetchOneMore(ObjectCursorObject* cursor) {
  RuntimeObjectHeader* object = objectCursorNextObject(cursor);
  // After a successful append the list's own reference keeps the object alive.
  RuntimeUnlockObject(object);
  return object != nullptr;
}

}  // namespace

void objectCursorConstructor(ObjectCursorObject* cursor) {
  cursor->fetched = new GrowableArray;
  LongArrayInit(cursor->fetched);
  cursor->endReached = 0;
}

void objectCursorDestructor(ObjectCursorObject* cursor) {
  if (!cursor->fetched) return;
  for (int32_t i = 0, count = FetchedCount(cursor); i < count; ++i) RuntimeUnlockObject(FetchedAt(cursor, i));
  LongArrayDispose(cursor->fetched);
  delete cursor->fetched;
  // A second call then returns at once.
  cursor->fetched = nullptr;
}

RuntimeObjectHeader* objectCursorNextObject(ObjectCursorObject* cursor) {
  if (cursor->endReached) return nullptr;
  auto handler = reinterpret_cast<NextObjectHandler>(ObjectEventHandler(&cursor->header, ObjectCursorNextObjectHook()));
  RuntimeObjectHeader* object = handler ? handler(cursor) : nullptr;
  // A failed append also ends the sequence: the caller still gets this object, but later ones
  // would sit at the wrong index.
  if (!object || !LongArrayAppend(cursor->fetched, static_cast<int32_t>(reinterpret_cast<intptr_t>(object)))) {
    cursor->endReached = 1;
    return object;
  }
  RuntimeLockObject(object);  // the list's own reference
  return object;
}

RuntimeObjectHeader* objectCursorGetItem(ObjectCursorObject* cursor, int32_t index) {
  if (index < 1) return nullptr;
  // With 2 objects fetched and index 4, two more are asked for, then position 3 is read.
  while (FetchedCount(cursor) < index) {
    if (!FetchOneMore(cursor)) return nullptr;
  }
  RuntimeObjectHeader* object = FetchedAt(cursor, index - 1);
  RuntimeLockObject(object);
  return object;
}

int32_t objectCursorCountGetter(ObjectCursorObject* cursor, int32_t) {
  while (FetchOneMore(cursor)) {
  }
  return FetchedCount(cursor);
}

}  // namespace kq
