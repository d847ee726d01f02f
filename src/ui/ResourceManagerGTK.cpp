/*
 * Turns cursor records into GDK cursors and MouseCursor objects, and installs the maker through
 * which the kernel gets them.
 */
#include "kernel/resources/CursorResource.h"
#include "ui/CursorFromRecordGTK.h"
#include "kernel/registration/ResourceMakerPoint.h"
#include "ui/KernelServicesInstall.h"
#include "ui/MouseCursor.h"

namespace kq {
namespace {

// GDK reads the bits in XBM order, lowest bit leftmost: a byte of 0x01 sets only the first pixel
// of its eight.
GdkPixmap* BitmapOf(const uint8_t* bits) {
  return gdk_bitmap_create_from_data(nullptr, reinterpret_cast<const gchar*>(bits), kCursorSide, kCursorSide);
}

RuntimeObjectHeader* MouseCursorOf(const ResourceEntry& entry, uint32_t resourceId) {
  if (!entry.data) return nullptr;
  GdkCursor* cursor = CursorFromRecord(entry.data, entry.size);
  if (!cursor) return nullptr;
  RuntimeObjectHeader* mouseCursor = ObjectDefinitionNewInstance(MouseCursorClassDefinition());
  if (!mouseCursor) {
    // No object took the cursor over, so its reference is dropped here.
    gdk_cursor_unref(cursor);
    return nullptr;
  }
  MouseCursorInit(mouseCursor, cursor, resourceId);
  return mouseCursor;
}

const ResourceMakerOperations kCursors = {&MouseCursorOf};

}  // namespace

GdkCursor* CursorFromRecord(const void* data, uint32_t size) {
  CursorBits bits;
  if (!CursorBitsFromRecord(data, size, &bits)) return nullptr;
  GdkPixmap* image = BitmapOf(bits.image);
  GdkPixmap* mask = BitmapOf(bits.mask);
  GdkColor black = {0, 0, 0, 0};
  GdkColor white = {0, 0xFFFF, 0xFFFF, 0xFFFF};
  // Where the mask is 1, image bits of 1 show black and those of 0 white; elsewhere the cursor is
  // transparent.
  GdkCursor* cursor = gdk_cursor_new_from_pixmap(image, mask, &black, &white, bits.hotX, bits.hotY);
  // The finished cursor no longer needs the pixmaps.
  g_object_unref(image);
  g_object_unref(mask);
  return cursor;
}

void InstallCursorResourcesIntoKernel() { gCursorResources.Install(&kCursors); }

}  // namespace kq
