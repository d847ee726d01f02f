// The application's MouseCursor class: a small record around a GdkCursor.
#pragma once

#include <gdk/gdk.h>

#include <cstddef>
#include <cstdint>

#include "kernel/ClassDefinition.h"
#include "kernel/RuntimeObject.h"

namespace kq {

struct MouseCursorRecord {
  GdkCursor* cursor;    // one reference held; nil: the default pointer
  uint32_t resourceId;  // of the cursor resource it was made from
};
static_assert(sizeof(MouseCursorRecord) == 8, "cursor record");

struct MouseCursorObject {
  RuntimeObjectHeader header;
  MouseCursorRecord* record;  // owned
};
static_assert(sizeof(MouseCursorObject) == 28 && offsetof(MouseCursorObject, record) == 24, "MouseCursor object");

ObjectDefinition* MouseCursorClassDefinition();

// Gives a new MouseCursor its record, which takes over the reference on the cursor.
void MouseCursorInit(RuntimeObjectHeader* mouseCursor, GdkCursor* cursor, uint32_t resourceId);

void mouseCursorDestructor(RuntimeObjectHeader* mouseCursor);

}  // namespace kq
