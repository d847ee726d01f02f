#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "files/FileStatusPosix.h"
#include "files/FolderItem.h"
#include "files/TempFileShutDownTask.h"
#include "files/TemporaryItems.h"

namespace kq {
namespace {

TempFileShutDownTask* gTemporaryItems = nullptr;

// The empty files that hold the names handed out, known by what they are, so
// that only the very file made here is ever given up.
struct Reservation {
  std::string path;
  uint64_t device;
  uint64_t inode;
};
std::mutex gReservationsLock;
std::vector<Reservation> gReservations;

// The file is made with its unique name in one step, so no other process can
// take the name between choosing it and creating it; "" when that fails.
std::string CreateUniqueFile(std::string pattern, size_t suffixLength, FileStatus* status) {
  const int descriptor = mkstemps(&pattern[0], static_cast<int>(suffixLength));
  if (descriptor < 0) return "";
  const bool known = StatusOfDescriptor(descriptor, status);
  close(descriptor);
  return known ? pattern : "";
}

}  // namespace

FolderItemImpUnix* NewTemporaryItem() {
  FileStatus status;
  const std::string path = CreateUniqueFile("/tmp/XXXXXXX", 0, &status);
  if (path.empty()) return nullptr;
  {
    std::lock_guard<std::mutex> hold(gReservationsLock);
    gReservations.push_back({path, status.device, status.inode});
  }
  FolderItemImpUnix* item = new FolderItemImpUnix(path.c_str());
  RegisterTemporaryItem(&gTemporaryItems, *item);
  return item;
}

FolderItemImp* NewTemporaryChild(const char* extension) {
  FolderItemImpUnix root("/");
  std::unique_ptr<FolderItemImp> folder(root.FindFolder(kFolderTemporaryItems));
  if (!folder) return nullptr;
  const std::string folderPath = AbsolutePathText(folder.get());
  FileStatus status;
  const std::string path = CreateUniqueFile(folderPath + "XXXXXX" + extension, std::strlen(extension), &status);
  if (path.empty()) return nullptr;
  return ChildNamed(folder.get(), path.substr(folderPath.size()).c_str(), 0);
}

bool GiveUpReservedName(const std::string& path) {
  std::lock_guard<std::mutex> hold(gReservationsLock);
  for (auto reservation = gReservations.begin(); reservation != gReservations.end(); ++reservation) {
    if (reservation->path != path) continue;
    FileStatus status;
    const bool untouched = StatusOfLink(path.c_str(), &status) && S_ISREG(status.mode) && status.size == 0 &&
                           status.device == reservation->device && status.inode == reservation->inode;
    gReservations.erase(reservation);
    return untouched && unlink(path.c_str()) == 0;
  }
  return false;
}

RuntimeObjectHeader* getTemporaryFolderItem() {
  std::unique_ptr<FolderItemImpUnix> item(NewTemporaryItem());
  if (!item) return nullptr;
  return NewFolderItemForImp(item.release());
}

}  // namespace kq
