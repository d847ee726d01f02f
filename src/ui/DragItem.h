// The application's DragItem: one or more items being dragged, each with an
// outline rectangle and typed data (text, a picture, a folder item, raw data
// of a four-character type). Windows and controls make one for a drag inside
// the application; a drop from another program arrives as one too.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/application/Toolbox.h"
#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// Four-character data types, as the bytes read in order.
constexpr uint32_t kDragTypeText = 0x54455854;    // "TEXT"
constexpr uint32_t kDragTypePicture = 0x50494354; // "PICT"
constexpr uint32_t kDragTypeFolder = 0x464F4C44;  // "FOLD"
constexpr uint32_t kDragTypeRaw = 0x4D414344;     // "MACD"

// Drop actions.
constexpr int32_t kDragActionDefault = 0;
constexpr int32_t kDragActionCopy = 1;
constexpr int32_t kDragActionMove = 2;
constexpr int32_t kDragActionLink = 3;

// The outline of one item: where it is now and where it started.
struct DragRectEntry {
  DragRectEntry* next;
  int32_t item;
  Rect rect;
  Rect previous;
};

// Data of one item. value is a string for "TEXT" and "MACD" (the raw type's
// four bytes, then the data) and an object for "PICT" and "FOLD"; either
// holds one reference.
struct DragDataEntry {
  DragDataEntry* next;
  int32_t item;
  uint32_t type;
  void* value;
};

class DragItem {
 public:
  RuntimeObjectHeader header;
  RuntimeObjectHeader* mouseCursor;  // one reference
  uint8_t dropRectValid;             // over or dropped on a target
  int32_t currentItem;
  int32_t itemCount;
  int32_t action;
  int32_t dropOffsetX;  // minus the target's left
  int32_t dropOffsetY;  // minus the target's top
  DragRectEntry* rects;  // in order of addition
  DragDataEntry* data;   // in order of addition
  Rect lastBounds;
  RuntimeObjectHeader* destination;  // the object dropped on; one reference
};
static_assert(offsetof(DragItem, mouseCursor) == 24 && offsetof(DragItem, dropRectValid) == 28 &&
                  offsetof(DragItem, currentItem) == 32 && offsetof(DragItem, itemCount) == 36 &&
                  offsetof(DragItem, action) == 40 && offsetof(DragItem, dropOffsetX) == 44 &&
                  offsetof(DragItem, dropOffsetY) == 48 && offsetof(DragItem, rects) == 52 &&
                  offsetof(DragItem, data) == 56 && offsetof(DragItem, lastBounds) == 60 &&
                  offsetof(DragItem, destination) == 68 && sizeof(DragItem) == 72,
              "DragItem fields");

inline DragItem* AsDragItem(RuntimeObjectHeader* item) { return reinterpret_cast<DragItem*>(item); }
inline RuntimeObjectHeader* DragItemObject(DragItem* item) { return reinterpret_cast<RuntimeObjectHeader*>(item); }

ObjectDefinition* DragItemClassDefinition();

// A new item (one reference, the caller's) whose first outline is the
// rectangle, clamped to 16 bits; nil when no object could be made.
DragItem* NewDragItemWithRect(int32_t left, int32_t top, int32_t width, int32_t height);
// Adds an item with that outline (in the coordinates of the pane it is
// over) and makes it the current item.
void DragItemAppendItem(DragItem* item, int32_t left, int32_t top, int32_t width, int32_t height);
// The current item's data entry of the type (for "MACD": of the raw type), or nil.
DragDataEntry* DragItemFindEntry(DragItem* item, uint32_t type, TULOstring rawType = nullptr);
// Marks the item as over the pane whose top-left is given: the Drop
// properties then read in the pane's coordinates, from the first item.
void DragItemEnterTarget(DragItem* item, int32_t left, int32_t top);
// Stores the object (nil allowed) as the current item's entry of the type,
// taking a reference of its own.
void DragItemStoreObject(DragItem* item, uint32_t type, RuntimeObjectHeader* object);
void DragItemStoreText(DragItem* item, TULOstring text);
// The outline of the item with that index, or nil.
DragRectEntry* DragItemRectOf(DragItem* item, int32_t index);
// Stores the object dropped on, holding one reference.
void DragItemSetDestination(DragItem* item, RuntimeObjectHeader* destination);

// Exported.
void DragItemInitializer(RuntimeObjectHeader* item);
void DragItemFinalizer(RuntimeObjectHeader* item);
TULOstring dragItemTextGetter(RuntimeObjectHeader* item, int32_t param);
void dragItemTextSetter(RuntimeObjectHeader* item, int32_t param, TULOstring text);
RuntimeObjectHeader* dragItemPictureGetter(RuntimeObjectHeader* item, int32_t param);
void dragItemPictureSetter(RuntimeObjectHeader* item, int32_t param, RuntimeObjectHeader* picture);
RuntimeObjectHeader* dragItemFolderItemGetter(RuntimeObjectHeader* item, int32_t param);
void dragItemFolderItemSetter(RuntimeObjectHeader* item, int32_t param, RuntimeObjectHeader* folderItem);
int32_t dragItemDropLeft(RuntimeObjectHeader* item, int32_t param);
void DragItemDropLeftSetter(RuntimeObjectHeader* item, int32_t param, int32_t value);
int32_t dragItemDropTop(RuntimeObjectHeader* item, int32_t param);
void DragItemDropTopSetter(RuntimeObjectHeader* item, int32_t param, int32_t value);
int32_t dragItemDropWidth(RuntimeObjectHeader* item, int32_t param);
void DragItemDropWidthSetter(RuntimeObjectHeader* item, int32_t param, int32_t value);
int32_t dragItemDropHeight(RuntimeObjectHeader* item, int32_t param);
void DragItemDropHeightSetter(RuntimeObjectHeader* item, int32_t param, int32_t value);
int32_t dragItemGetHandle(RuntimeObjectHeader* item, int32_t param);
bool DragItemTextAvailable(RuntimeObjectHeader* item);
bool DragItemPictureAvailable(RuntimeObjectHeader* item);
bool DragItemFolderItemAvailable(RuntimeObjectHeader* item);
bool DragItemMacDataAvailable(RuntimeObjectHeader* item, TULOstring type);
TULOstring DragItemGetMacData(RuntimeObjectHeader* item, TULOstring type);
void DragItemSetMacData(RuntimeObjectHeader* item, TULOstring type, TULOstring data);
void DragItemSetPrivateMacData(RuntimeObjectHeader* item, TULOstring type, TULOstring data);
bool DragItemNextItem(RuntimeObjectHeader* item);
void DragItemAddItem(RuntimeObjectHeader* item, int32_t left, int32_t top, int32_t width, int32_t height);

}  // namespace kq
