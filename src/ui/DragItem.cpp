// The items of a DragItem, their outlines and their typed data.
#include "ui/DragItem.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "graphics/Picture.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

// Values outside the 16-bit range stick at its ends instead of wrapping: 40000 becomes 32767.
int16_t Clamp16(int64_t value) { return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX)); }

// Rect takes its edges in the order top, left, bottom, right. The sums are made in 64 bits and
// each edge is clamped by itself, so a box at left 32760 with width 100 gets right 32767 and keeps
// a width of only 7.
Rect RectOf(int64_t left, int64_t top, int64_t width, int64_t height) {
  return Rect{Clamp16(top), Clamp16(left), Clamp16(top + height), Clamp16(left + width)};
}

// Walks the address of each link rather than the entries, so an empty list needs no case of its
// own: the first entry is then written into the list head itself.
template <typename Entry>
void AppendEntry(Entry** list, Entry* entry) {
  while (*list) list = &(*list)->next;
  *list = entry;
}

// A raw type is the first four bytes of its text, padded with blanks.
void RawTypeBytes(TULOstring type, uint8_t bytes[4]) {
  std::memset(bytes, ' ', 4);
  std::memcpy(bytes, StringBytes(&type), std::min<uint32_t>(StringLength(type), 4));
}

// Compares the four-byte prefix of the stored value without regard to case, so "abcd" finds data
// stored as "ABCD". Values shorter than the prefix never match, which lets DragItemGetMacData
// subtract 4 from the length.
bool EntryHasRawType(const DragDataEntry* entry, TULOstring type) {
  TULOstring value = static_cast<TULOstring>(entry->value);
  if (StringLength(value) < 4) return false;
  uint8_t asked[4];
  RawTypeBytes(type, asked);
  return CompareBytesNoCase(StringBytes(&value), 4, asked, 4) == 0;
}

// The entry's type alone decides whether value is a string or an object, so a new data type has to
// be placed in the right branch here. The entry stays in its list, with value cleared for the next
// one.
void ReleaseValue(DragDataEntry* entry) {
  if (entry->type == kDragTypeText || entry->type == kDragTypeRaw) {
    StringRelease(static_cast<TULOstring>(entry->value));
  } else {
    RuntimeUnlockObject(static_cast<RuntimeObjectHeader*>(entry->value));
  }
  entry->value = nullptr;
}

// Gives the caller an entry whose value is nil, either the current item's existing one with its
// old value released or a new one at the end of the list. Storing through here keeps one entry for
// each item and type, and for raw data one for each raw type.
DragDataEntry* EntryToStore(DragItem* item, uint32_t type, TULOstring rawType = nullptr) {
  if (DragDataEntry* entry = DragItemFindEntry(item, type, rawType)) {
    ReleaseValue(entry);
    return entry;
  }
  auto* entry = new DragDataEntry{nullptr, item->currentItem, type, nullptr};
  AppendEntry(&item->data, entry);
  return entry;
}

// The entry keeps its own reference; the lock here adds one for the caller of the property getter.
RuntimeObjectHeader* ObjectOf(DragItem* item, uint32_t type) {
  DragDataEntry* entry = DragItemFindEntry(item, type);
  auto* object = entry ? static_cast<RuntimeObjectHeader*>(entry->value) : nullptr;
  RuntimeLockObject(object);
  return object;
}

// The current item's outline while the item is over a target, else nil.
DragRectEntry* DropRect(RuntimeObjectHeader* object) {
  DragItem* item = AsDragItem(object);
  if (!item || !item->dropRectValid) return nullptr;
  return DragItemRectOf(item, item->currentItem);
}

// Puts the type in front of the data in one string: type "AB" with data "xyz" is stored as the
// seven bytes "AB  xyz". The result takes the encoding of the data, not of the type.
void StoreRawData(RuntimeObjectHeader* object, TULOstring type, TULOstring data) {
  if (!object) return;
  std::string bytes(4, ' ');
  RawTypeBytes(type, reinterpret_cast<uint8_t*>(&bytes[0]));
  bytes.append(reinterpret_cast<const char*>(StringBytes(&data)), StringLength(data));
  TULOstring value = StringFromBytes(bytes.data(), static_cast<uint32_t>(bytes.size()), StringEncoding(data));
  EntryToStore(AsDragItem(object), kDragTypeRaw, type)->value = value;
}

}  // namespace

// The first outline has index 0, which fits the count of 1 that DragItemInitializer sets. Its
// current and previous rectangles start out equal.
DragItem* NewDragItemWithRect(int32_t left, int32_t top, int32_t width, int32_t height) {
  RuntimeObjectHeader* object = ObjectDefinitionNewInstance(DragItemClassDefinition());
  if (!object) return nullptr;
  DragItem* item = AsDragItem(object);
  const Rect rect = RectOf(left, top, width, height);
  AppendEntry(&item->rects, new DragRectEntry{nullptr, 0, rect, rect});
  item->lastBounds = rect;
  return item;
}

// The new index is the old count, so the second item gets index 1. Subtracting the offset turns
// pane coordinates back into stored ones: over a pane at left 100 the offset is -100, and a left
// of 10 is stored as 110.
void DragItemAppendItem(DragItem* item, int32_t left, int32_t top, int32_t width, int32_t height) {
  item->currentItem = item->itemCount++;
  const Rect rect = RectOf(int64_t{left} - item->dropOffsetX, int64_t{top} - item->dropOffsetY, width, height);
  AppendEntry(&item->rects, new DragRectEntry{nullptr, item->currentItem, rect, rect});
  item->lastBounds = rect;
}

// Looks only at data of the current item, so the same call can answer differently after
// DragItemNextItem. rawType is read only when the type is "MACD".
DragDataEntry* DragItemFindEntry(DragItem* item, uint32_t type, TULOstring rawType) {
  for (DragDataEntry* entry = item->data; entry; entry = entry->next) {
    if (entry->item != item->currentItem || entry->type != type) continue;
    if (type != kDragTypeRaw || EntryHasRawType(entry, rawType)) return entry;
  }
  return nullptr;
}

DragRectEntry* DragItemRectOf(DragItem* item, int32_t index) {
  for (DragRectEntry* entry = item->rects; entry; entry = entry->next) {
    if (entry->item == index) return entry;
  }
  return nullptr;
}

// Going back to item 0 lets each handler walk the items from the start, however far an earlier one
// got. The offsets are negative so that the getters can add them: a stored left of 130 over a pane
// at 100 reads as 30.
void DragItemEnterTarget(DragItem* item, int32_t left, int32_t top) {
  item->currentItem = 0;
  item->dropRectValid = 1;
  item->dropOffsetX = -left;
  item->dropOffsetY = -top;
}

void DragItemStoreObject(DragItem* item, uint32_t type, RuntimeObjectHeader* object) {
  // The new reference is taken before EntryToStore releases the old value; otherwise storing the
  // object that the entry already holds could destroy it in between.
  RuntimeLockObject(object);
  EntryToStore(item, type)->value = object;
}

void DragItemStoreText(DragItem* item, TULOstring text) {
  EntryToStore(item, kDragTypeText)->value = text ? StringAddRef(&text) : nullptr;
}

// Trades the reference on the old destination for one on the new. The finalizer passes nil to give
// up the last one.
void DragItemSetDestination(DragItem* item, RuntimeObjectHeader* destination) {
  RuntimeLockUnlockObjects(destination, item->destination);
  item->destination = destination;
}

// A count of 1 makes item 0 valid from the start, and DragItemAppendItem takes its next index from
// this count.
void DragItemInitializer(RuntimeObjectHeader* object) { AsDragItem(object)->itemCount = 1; }

void DragItemFinalizer(RuntimeObjectHeader* object) {
  DragItem* item = AsDragItem(object);
  RuntimeUnlockObject(item->mouseCursor);
  item->mouseCursor = nullptr;
  // The list head moves on before an entry is deleted, so the item never points at freed memory.
  // Data values need ReleaseValue first, since deleting an entry does not drop the reference it
  // holds.
  while (DragRectEntry* entry = item->rects) {
    item->rects = entry->next;
    delete entry;
  }
  while (DragDataEntry* entry = item->data) {
    item->data = entry->next;
    ReleaseValue(entry);
    delete entry;
  }
  DragItemSetDestination(item, nullptr);
}

TULOstring dragItemTextGetter(RuntimeObjectHeader* object, int32_t) {
  DragDataEntry* entry = object ? DragItemFindEntry(AsDragItem(object), kDragTypeText) : nullptr;
  TULOstring text = entry ? static_cast<TULOstring>(entry->value) : nullptr;
  return text ? StringAddRef(&text) : nullptr;
}

void dragItemTextSetter(RuntimeObjectHeader* object, int32_t, TULOstring text) {
  if (object) DragItemStoreText(AsDragItem(object), text);
}

RuntimeObjectHeader* dragItemPictureGetter(RuntimeObjectHeader* object, int32_t) {
  return object ? ObjectOf(AsDragItem(object), kDragTypePicture) : nullptr;
}

// A nil picture, or one without a drawable, is ignored and the picture stored earlier stays. The
// folder item setter differs: it stores nil in place of the old object.
void dragItemPictureSetter(RuntimeObjectHeader* object, int32_t, RuntimeObjectHeader* picture) {
  if (!object || !picture || !PictureDrawable(picture)) return;
  DragItemStoreObject(AsDragItem(object), kDragTypePicture, picture);
}

RuntimeObjectHeader* dragItemFolderItemGetter(RuntimeObjectHeader* object, int32_t) {
  return object ? ObjectOf(AsDragItem(object), kDragTypeFolder) : nullptr;
}

void dragItemFolderItemSetter(RuntimeObjectHeader* object, int32_t, RuntimeObjectHeader* folderItem) {
  if (object) DragItemStoreObject(AsDragItem(object), kDragTypeFolder, folderItem);
}

// Adds the negative offset to get the target's coordinates. Without a valid drop rectangle the
// answer is 0, which looks the same as a real position of 0.
int32_t dragItemDropLeft(RuntimeObjectHeader* object, int32_t) {
  DragRectEntry* entry = DropRect(object);
  return entry ? entry->rect.left + AsDragItem(object)->dropOffsetX : 0;
}

int32_t dragItemDropTop(RuntimeObjectHeader* object, int32_t) {
  DragRectEntry* entry = DropRect(object);
  return entry ? entry->rect.top + AsDragItem(object)->dropOffsetY : 0;
}

// An outline can have its right edge left of its left edge, for example after a negative width was
// set; it reads as width 0.
int32_t dragItemDropWidth(RuntimeObjectHeader* object, int32_t) {
  DragRectEntry* entry = DropRect(object);
  return entry ? std::max(entry->rect.right - entry->rect.left, 0) : 0;
}

int32_t dragItemDropHeight(RuntimeObjectHeader* object, int32_t) {
  DragRectEntry* entry = DropRect(object);
  return entry ? std::max(entry->rect.bottom - entry->rect.top, 0) : 0;
}

// The setters take the target's coordinates, as the getters give them.
void DragItemDropLeftSetter(RuntimeObjectHeader* object, int32_t, int32_t value) {
  DragRectEntry* entry = DropRect(object);
  if (!entry) return;
  // Reverses the getter: 30 over a pane at left 100 is stored as 130. Rebuilding the rectangle
  // from its width moves the box instead of stretching it, unless an edge is clamped.
  const int64_t left = int64_t{value} - AsDragItem(object)->dropOffsetX;
  entry->rect = RectOf(left, entry->rect.top, entry->rect.right - entry->rect.left, entry->rect.bottom - entry->rect.top);
}

void DragItemDropTopSetter(RuntimeObjectHeader* object, int32_t, int32_t value) {
  DragRectEntry* entry = DropRect(object);
  if (!entry) return;
  const int64_t top = int64_t{value} - AsDragItem(object)->dropOffsetY;
  entry->rect = RectOf(entry->rect.left, top, entry->rect.right - entry->rect.left, entry->rect.bottom - entry->rect.top);
}

// Keeps the left edge and moves the right one. With left at 32000, a width of 1000 is clamped to
// right 32767 and reads back as 767.
void DragItemDropWidthSetter(RuntimeObjectHeader* object, int32_t, int32_t value) {
  if (DragRectEntry* entry = DropRect(object)) entry->rect.right = Clamp16(int64_t{entry->rect.left} + value);
}

void DragItemDropHeightSetter(RuntimeObjectHeader* object, int32_t, int32_t value) {
  if (DragRectEntry* entry = DropRect(object)) entry->rect.bottom = Clamp16(int64_t{entry->rect.top} + value);
}

int32_t dragItemGetHandle(RuntimeObjectHeader* object, int32_t) {
  if (!object) ReportFailure("../Common/ClassLib/RuntimeDragItem", __LINE__, "obj");
  return 0;
}

// Tests for an entry, not for its value, so an entry that holds nil still counts as available.
bool DragItemTextAvailable(RuntimeObjectHeader* object) {
  return object && DragItemFindEntry(AsDragItem(object), kDragTypeText);
}

bool DragItemPictureAvailable(RuntimeObjectHeader* object) {
  return object && DragItemFindEntry(AsDragItem(object), kDragTypePicture);
}

bool DragItemFolderItemAvailable(RuntimeObjectHeader* object) {
  return object && DragItemFindEntry(AsDragItem(object), kDragTypeFolder);
}

bool DragItemMacDataAvailable(RuntimeObjectHeader* object, TULOstring type) {
  return object && DragItemFindEntry(AsDragItem(object), kDragTypeRaw, type);
}

TULOstring DragItemGetMacData(RuntimeObjectHeader* object, TULOstring type) {
  DragDataEntry* entry = object ? DragItemFindEntry(AsDragItem(object), kDragTypeRaw, type) : nullptr;
  if (!entry) return nullptr;
  TULOstring value = static_cast<TULOstring>(entry->value);
  // Skips the four type bytes, so "AB  xyz" gives back "xyz". The caller gets a new string and the
  // stored one is untouched.
  return StringFromBytes(StringBytes(&value) + 4, StringLength(value) - 4, StringEncoding(value));
}

void DragItemSetMacData(RuntimeObjectHeader* object, TULOstring type, TULOstring data) {
  StoreRawData(object, type, data);
}

// Data of a drag inside the application never leaves the process.
void DragItemSetPrivateMacData(RuntimeObjectHeader* object, TULOstring type, TULOstring data) {
  StoreRawData(object, type, data);
}

// The first item is already current, so callers handle it before the first call. With three items
// the calls answer true, true, false, and the last item stays current.
bool DragItemNextItem(RuntimeObjectHeader* object) {
  DragItem* item = AsDragItem(object);
  if (!item || item->currentItem + 1 >= item->itemCount) return false;
  ++item->currentItem;
  return true;
}

void DragItemAddItem(RuntimeObjectHeader* object, int32_t left, int32_t top, int32_t width, int32_t height) {
  if (object) DragItemAppendItem(AsDragItem(object), left, top, width, height);
}

}  // namespace kq
