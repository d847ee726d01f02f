// Fresh names for temporary files. Only names are made: no file exists until
// its user creates it.
#pragma once

#include "files/FolderItemImpUnix.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

// A new item for a fresh name under "/tmp", already registered for deletion
// at shutdown; nil when no name can be made.
FolderItemImpUnix* NewTemporaryItem();

// A new item for a fresh name with the given extension inside the
// temporary-items folder, not registered; nil when no name can be made.
FolderItemImp* NewTemporaryChild(const char* extension);

// Exported: a new FolderItem (one reference, the caller's) for
// NewTemporaryItem; nil when none.
RuntimeObjectHeader* getTemporaryFolderItem();

}  // namespace kq
