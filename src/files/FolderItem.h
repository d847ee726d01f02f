// The application's FolderItem: an object holding the file-system item it
// forwards every property and method to.
#pragma once

#include <cstddef>
#include <cstdint>

#include "files/FolderItemImp.h"
#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

struct FolderItemObject {
  RuntimeObjectHeader header;
  FolderItemImp* imp;  // owned; nil is allowed
};
static_assert(sizeof(FolderItemObject) == 28 && offsetof(FolderItemObject, imp) == 24, "FolderItem object");

ObjectDefinition* FolderItemClassDefinition();

inline FolderItemObject* AsFolderItem(RuntimeObjectHeader* item) { return reinterpret_cast<FolderItemObject*>(item); }

// A new FolderItem (one reference, the caller's) that takes over the item;
// nil, with the item deleted, when either is missing.
RuntimeObjectHeader* NewFolderItemForImp(FolderItemImp* imp);
// The same, of the class of the receiver it was derived from.
RuntimeObjectHeader* NewFolderItemLike(RuntimeObjectHeader* receiver, FolderItemImp* imp);
// A new FolderItem for the POSIX path, or nil.
RuntimeObjectHeader* NewFolderItemForPath(const char* path);

// Exported.
void FolderItemDestructor(RuntimeObjectHeader* item);
FolderItemImp* FolderItemGetImp(RuntimeObjectHeader* item);

}  // namespace kq
