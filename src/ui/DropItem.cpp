/*
 * Builds a drag item from the bytes of a drop, choosing the reader by info number, and translates
 * GDK's action. Files and text take separate paths, but a URI list without local files ends up as
 * text.
 */
#include "ui/DropItem.h"

#include <gdk/gdk.h>

#include "files/FolderItem.h"
#include "ui/DropData.h"

namespace kq {
namespace {

void StoreText(DragItem* item, TULOstring text) {
  DragItemStoreText(item, text);
  StringRelease(text);
}

void StoreFiles(DragItem* item, const std::vector<std::string>& paths) {
  for (size_t i = 0; i < paths.size(); ++i) {
    // The new item already has its first entry, so three paths need two more.
    if (i > 0) DragItemAppendItem(item, 0, 0, 0, 0);
    RuntimeObjectHeader* folderItem = NewFolderItemForPath(paths[i].c_str());
    if (folderItem) DragItemStoreObject(item, kDragTypeFolder, folderItem);
    RuntimeUnlockObject(folderItem);
  }
  // Leaves the first entry current, not the last one filled.
  item->currentItem = 0;
}

}  // namespace

DragItem* DragItemFromDrop(uint32_t info, const char* data, size_t length) {
  if (info > kDropString) return nullptr;
  DragItem* item = NewDragItemWithRect(0, 0, 0, 0);
  if (!item) return nullptr;
  if (info == kDropUriList) {
    const std::vector<std::string> paths = DropLocalPaths(data, length);
    if (!paths.empty()) {
      StoreFiles(item, paths);
      return item;
    }
  }
  StoreText(item, info == kDropString ? DropLatin1Text(data, length) : DropTextFromBytes(data, length));
  return item;
}

int32_t DropActionOf(uint32_t gdkAction) {
  // GDK actions are bit flags; a combination such as copy and move matches no case and gives the
  // default.
  switch (gdkAction) {
    case GDK_ACTION_COPY:
      return kDragActionCopy;
    case GDK_ACTION_MOVE:
      return kDragActionMove;
    case GDK_ACTION_LINK:
      return kDragActionLink;
    default:
      return kDragActionDefault;
  }
}

}  // namespace kq
