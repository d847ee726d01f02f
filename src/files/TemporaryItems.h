// Fresh names for temporary files. Each name is held by an empty file, so no
// other process can take it; its user may still make a folder of it.
#pragma once

#include <string>

#include "files/FolderItemImpUnix.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

// A new item for a fresh name under "/tmp", already registered for deletion
// at shutdown; nil when no name can be made.
FolderItemImpUnix* NewTemporaryItem();

// Removes the empty file that holds a name NewTemporaryItem handed out, when
// it is still that untouched file; false for any other path.
bool GiveUpReservedName(const std::string& path);

// A new item for a fresh name with the given extension inside the
// temporary-items folder, not registered; nil when no name can be made.
FolderItemImp* NewTemporaryChild(const char* extension);

// Exported: a new FolderItem (one reference, the caller's) for
// NewTemporaryItem; nil when none.
RuntimeObjectHeader* getTemporaryFolderItem();

}  // namespace kq
