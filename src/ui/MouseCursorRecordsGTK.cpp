/*
 * Makes cursor records from GDK cursor numbers, list header resource ids and drawn bitmaps. A
 * bitmap is first rewritten as a big-endian cursor resource record, so that CursorFromRecord can
 * build both kinds.
 */
#include <algorithm>

#include "kernel/strings/ByteOrder.h"
#include "kernel/resources/CursorResource.h"
#include "ui/CursorFromRecordGTK.h"
#include "ui/MouseCursor.h"

namespace kq {
namespace {

struct ResourceCursor {
  int32_t id;
  int32_t cursorType;
};

constexpr ResourceCursor kResourceCursors[] = {
    {6601, GDK_SB_H_DOUBLE_ARROW},
    {6602, GDK_LEFT_SIDE},
    {6603, GDK_RIGHT_SIDE},
};

// Built-in bitmaps keep their hot spot in machine byte order, cursor
// resources in big-endian order; otherwise the two records are the same.
GdkCursor* CursorFromBitmap(const CursorBitmap& source) {
  // A copy is needed because the source is const and its hot spot must be swapped. A hot row of 9
  // goes in as the bytes 00 09.
  uint8_t record[kCursorRecordSize];
  std::copy(source.image, source.image + sizeof source.image, record);
  std::copy(source.mask, source.mask + sizeof source.mask, record + offsetof(CursorBitmap, mask));
  StoreSwappedUInt16(record + offsetof(CursorBitmap, hotRow), static_cast<uint16_t>(source.hotRow));
  StoreSwappedUInt16(record + offsetof(CursorBitmap, hotColumn), static_cast<uint16_t>(source.hotColumn));
  return CursorFromRecord(record, kCursorRecordSize);
}

}  // namespace

// The second nullptr selects the constructor that takes a bitmap, as nullptr does not convert to a
// resource id.
MouseCursorRecord* MouseCursorNewEmpty() { return new MouseCursorRecord(nullptr, nullptr); }

MouseCursorRecord* MouseCursorFromCursorType(int32_t cursorType) {
  // The default pointer is a record with a null cursor, which MouseCursorSetCurrent turns into no
  // current cursor.
  if (cursorType == kDefaultPointerCursorType) return MouseCursorNewEmpty();
  return new MouseCursorRecord(gdk_cursor_new(static_cast<GdkCursorType>(cursorType)), nullptr);
}

MouseCursorRecord* MouseCursorFromResourceID(int32_t id) {
  for (const ResourceCursor& cursor : kResourceCursors) {
    if (cursor.id == id) return MouseCursorFromCursorType(cursor.cursorType);
  }
  return nullptr;
}

// The source must not be null, and it must outlive the record, which keeps the pointer.
MouseCursorRecord* MouseCursorFromBitmap(const CursorBitmap* source) {
  return new MouseCursorRecord(CursorFromBitmap(*source), source);
}

}  // namespace kq
