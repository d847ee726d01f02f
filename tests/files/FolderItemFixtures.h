// Helpers for the folder-item tests: POSIX items and their answers as text.
#pragma once

#include <memory>
#include <string>

#include "files/FolderItemImpUnix.h"
#include "support/OwnedString.h"

namespace kq::test {

using Item = std::unique_ptr<FolderItemImp>;

inline std::unique_ptr<FolderItemImpUnix> PosixItem(const std::string& path) {
  return std::unique_ptr<FolderItemImpUnix>(FolderItemImpFromPath(path));
}

// The path of an item that must be a POSIX one; "(nil)" for none.
inline std::string PathOf(FolderItemImp* item) {
  return item ? static_cast<FolderItemImpUnix*>(item)->PathText() : "(nil)";
}

inline std::string Taken(TULOstring s) {
  OwnedString owned(s);
  return BytesOf(s);
}

}  // namespace kq::test
