/*
 * Creates FolderItem objects around an implementation they own from then on and deletes it with
 * them; the path and plain forms both go through NewFolderItemLike, where ownership passes.
 */
#include "files/FolderItem.h"

#include "files/FolderItemImpUnix.h"

namespace kq {

RuntimeObjectHeader* NewFolderItemLike(RuntimeObjectHeader* receiver, FolderItemImp* imp) {
  if (!imp) return nullptr;
  // The receiver's own class is used so that an item derived from a subclass object is of that
  // subclass too.
  RuntimeObjectHeader* item = receiver && receiver->classPtr ? RuntimeNewObject(receiver->classPtr)
                                                             : ObjectDefinitionNewInstance(FolderItemClassDefinition());
  if (!item) {
    delete imp;
    return nullptr;
  }
  AsFolderItem(item)->imp = imp;
  return item;
}

RuntimeObjectHeader* NewFolderItemForImp(FolderItemImp* imp) { return NewFolderItemLike(nullptr, imp); }

RuntimeObjectHeader* NewFolderItemForPath(const char* path) {
  return NewFolderItemForImp(FolderItemImpFromPath(path));
}

void FolderItemDestructor(RuntimeObjectHeader* item) {
  if (!item) return;
  delete AsFolderItem(item)->imp;
  // Cleared so that a second call deletes nothing.
  AsFolderItem(item)->imp = nullptr;
}

FolderItemImp* FolderItemGetImp(RuntimeObjectHeader* item) { return item ? AsFolderItem(item)->imp : nullptr; }

}  // namespace kq
