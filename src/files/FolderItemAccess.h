// How the FolderItem exports reach an item's implementation.
#pragma once

#include "files/FolderItem.h"

namespace kq {

// For getters: nil without a report.
inline FolderItemImp* ImpOf(RuntimeObjectHeader* item) { return item ? AsFolderItem(item)->imp : nullptr; }

// For setters and methods: a missing receiver or implementation is reported.
FolderItemImp* CheckedImp(RuntimeObjectHeader* item);

}  // namespace kq
