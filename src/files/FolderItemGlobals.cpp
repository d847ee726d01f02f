/*
 * Turns paths into FolderItem objects by getting an implementation first and letting
 * NewFolderItemForImp wrap it.
 */
#include <cstring>
#include <string>

#include "files/FolderItemExports.h"
#include "files/FolderItemImpUnix.h"
#include "files/FolderItemPathRules.h"

namespace kq {

RuntimeObjectHeader* RuntimeGetFolderItem(TULOstring path, int32_t pathMode) {
  return NewFolderItemForImp(FolderItemImpForPath(path, pathMode, true, nullptr));
}

// Differs from RuntimeGetFolderItem only in the false passed as third argument.
RuntimeObjectHeader* RuntimeGetTrueFolderItem(TULOstring path, int32_t pathMode) {
  return NewFolderItemForImp(FolderItemImpForPath(path, pathMode, false, nullptr));
}

RuntimeObjectHeader* FolderItemFromPath(const char* path) {
  // A null pointer must stop here, because strlen cannot take one.
  if (!path) return nullptr;
  return NewFolderItemForImp(ResolvedItem(FolderItemImpFromPath(std::string(path, std::strlen(path)))));
}

TULOstring TULOpathFromFolderItem(RuntimeObjectHeader* item) { return fileAbsolutePathGetter(item, 0); }

}  // namespace kq
