// The FolderItem class as far as the start-up needs it: an item for a POSIX
// path that the application receives in its OpenDocument event. The item
// keeps its path; the file operations come with the rest of the class.
#pragma once

#include <cstddef>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

struct FolderItemObject {
  RuntimeObjectHeader header;
  TULOstring path;  // UTF-8
};
static_assert(sizeof(FolderItemObject) == 28 && offsetof(FolderItemObject, path) == 24, "FolderItem object");

ObjectDefinition* FolderItemClassDefinition();

// A new item (one reference, the caller's) for the path.
RuntimeObjectHeader* NewFolderItemForPath(const char* path);

// Exported.
void FolderItemFinalizer(RuntimeObjectHeader* item);

}  // namespace kq
