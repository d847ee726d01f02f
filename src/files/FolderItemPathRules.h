// Making folder items from the application's path strings.
#pragma once

#include <cstdint>

#include "files/FolderItemImp.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

constexpr int32_t kPathModeNative = 0;  // a native path or a SaveInfo blob
constexpr int32_t kPathModeShell = 1;
constexpr int32_t kPathModeURL = 2;

// A new item for the path in the mode, links followed when resolve is set;
// nil when the path names none. A relative shell path raises
// UnsupportedFormatException, and *raised tells so when given.
FolderItemImp* FolderItemImpForPath(TULOstring path, int32_t pathMode, bool resolve, bool* raised);

// Replaces the item by the target of its link, when it is one.
FolderItemImp* ResolvedItem(FolderItemImp* item);

}  // namespace kq
