// The application's MouseCursor class: a small record around a GdkCursor, and
// the current cursor that panes choose as the pointer moves and that the
// window's motion handler applies.
#pragma once

#include <gdk/gdk.h>

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

// A drawn 16x16 cursor. Rows are big-endian 16-bit words with the leftmost
// pixel in the most significant bit. Image 1 is black, mask 1 is visible.
struct CursorBitmap {
  uint8_t image[32];
  uint8_t mask[32];
  int16_t hotRow;
  int16_t hotColumn;
};
static_assert(sizeof(CursorBitmap) == 68 && offsetof(CursorBitmap, mask) == 32 &&
                  offsetof(CursorBitmap, hotRow) == 64 && offsetof(CursorBitmap, hotColumn) == 66,
              "cursor bitmap record");

struct MouseCursorRecord {
  MouseCursorRecord(GdkCursor* cursor, const CursorBitmap* source) : cursor(cursor), source(source) {}
  MouseCursorRecord(GdkCursor* cursor, uint32_t resourceId) : cursor(cursor), resourceId(resourceId) {}
  MouseCursorRecord(const MouseCursorRecord&) = delete;
  MouseCursorRecord& operator=(const MouseCursorRecord&) = delete;
  ~MouseCursorRecord() {
    if (cursor) gdk_cursor_unref(cursor);
  }

  GdkCursor* cursor;  // one reference held; nil: the default pointer
  union {
    const CursorBitmap* source;  // not owned; nil for cursors of the cursor font
    uint32_t resourceId;         // of the cursor resource it was made from
  };
};
static_assert(sizeof(MouseCursorRecord) == 8 && offsetof(MouseCursorRecord, source) == 4, "cursor record");

struct MouseCursorObject {
  RuntimeObjectHeader header;
  MouseCursorRecord* record;  // owned
};
static_assert(sizeof(MouseCursorObject) == 28 && offsetof(MouseCursorObject, record) == 24, "MouseCursor object");

// The GDK cursor number that stands for the default pointer: no cursor of its own.
constexpr int32_t kDefaultPointerCursorType = 2;

// New records, owned by the caller.
MouseCursorRecord* MouseCursorNewEmpty();
MouseCursorRecord* MouseCursorFromCursorType(int32_t cursorType);
// The resize cursors of list headers (6601 to 6603); nil for any other id.
MouseCursorRecord* MouseCursorFromResourceID(int32_t id);
MouseCursorRecord* MouseCursorFromBitmap(const CursorBitmap* source);

// The current cursor becomes a copy of the record with a reference of its own,
// or nil (the window's default pointer) for nil or a record without a cursor.
void MouseCursorSetCurrent(const MouseCursorRecord* record);
void MouseCursorSetDefault();
const MouseCursorRecord* MouseCursorCurrent();

ObjectDefinition* MouseCursorClassDefinition();

// Gives a new MouseCursor its record, which takes over the reference on the cursor.
void MouseCursorInit(RuntimeObjectHeader* mouseCursor, GdkCursor* cursor, uint32_t resourceId);
// The record of a MouseCursor object; nil for nil (the default pointer).
MouseCursorRecord* MouseCursorRecordOf(RuntimeObjectHeader* mouseCursor);
// A new MouseCursor (one reference, the caller's) that owns the record.
RuntimeObjectHeader* NewMouseCursorObject(MouseCursorRecord* record);

// Exported.
void mouseCursorDestructor(RuntimeObjectHeader* mouseCursor);

}  // namespace kq
