#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "files/FolderItem.h"
#include "files/TempFileShutDownTask.h"
#include "files/TemporaryItems.h"

namespace kq {
namespace {

TempFileShutDownTask* gTemporaryItems = nullptr;

// The file is made with its unique name in one step, so no other process can
// take the name between choosing it and creating it; "" when that fails.
std::string CreateUniqueFile(std::string pattern, size_t suffixLength) {
  const int descriptor = mkstemps(&pattern[0], static_cast<int>(suffixLength));
  if (descriptor < 0) return "";
  close(descriptor);
  return pattern;
}

}  // namespace

FolderItemImpUnix* NewTemporaryItem() {
  const std::string path = CreateUniqueFile("/tmp/XXXXXXX", 0);
  if (path.empty()) return nullptr;
  FolderItemImpUnix* item = new FolderItemImpUnix(path.c_str());
  RegisterTemporaryItem(&gTemporaryItems, *item);
  return item;
}

FolderItemImp* NewTemporaryChild(const char* extension) {
  FolderItemImpUnix root("/");
  std::unique_ptr<FolderItemImp> folder(root.FindFolder(kFolderTemporaryItems));
  if (!folder) return nullptr;
  const std::string folderPath = AbsolutePathText(folder.get());
  const std::string path = CreateUniqueFile(folderPath + "XXXXXX" + extension, std::strlen(extension));
  if (path.empty()) return nullptr;
  return ChildNamed(folder.get(), path.substr(folderPath.size()).c_str(), 0);
}

RuntimeObjectHeader* getTemporaryFolderItem() {
  std::unique_ptr<FolderItemImpUnix> item(NewTemporaryItem());
  if (!item) return nullptr;
  return NewFolderItemForImp(item.release());
}

}  // namespace kq
