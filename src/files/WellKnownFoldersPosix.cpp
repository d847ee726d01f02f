/*
 * Finds well-known folders and mounted volumes on a POSIX system. Some folders are fixed paths,
 * some are looked up below the directory named by HOME, and those with no counterpart here answer
 * nil. Volumes come from the mount table, which is read afresh on every call, so an index holds
 * only as long as the table does not change. Folders asked for by code go through FindFolder of
 * the Unix folder item.
 */
#include <mntent.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "files/FolderItem.h"
#include "files/FolderItemImpUnix.h"
#include "files/WellKnownFolders.h"

namespace kq {
namespace {

constexpr char kMountTable[] = "/etc/mtab";

RuntimeObjectHeader* FolderFor(const std::string& path) { return NewFolderItemForImp(FolderItemImpFromPath(path)); }

// The home folder's child when it is a folder there; links followed.
std::unique_ptr<FolderItemImp> HomeChildFolder(FolderItemImp* home, const char* name) {
  std::unique_ptr<FolderItemImp> child(ChildNamed(home, name, kResolveAliases));
  if (child && child->Exists() && child->Directory()) return child;
  return nullptr;
}

// Answers the first of the children that is an existing folder, so their order is their
// preference. When none is, the answer is the home folder itself or nil, as homeItself says; an
// empty list with homeItself set goes straight to the home folder.
RuntimeObjectHeader* HomeFolderOr(std::initializer_list<const char*> children, bool homeItself) {
  const char* home = getenv("HOME");
  if (!home) return nullptr;
  std::unique_ptr<FolderItemImp> folder(FolderItemImpFromPath(home));
  for (const char* name : children) {
    if (std::unique_ptr<FolderItemImp> child = HomeChildFolder(folder.get(), name)) {
      return NewFolderItemForImp(child.release());
    }
  }
  return homeItself ? NewFolderItemForImp(folder.release()) : nullptr;
}

// Every entry's mount point, in table order.
std::vector<std::string> MountPoints() {
  std::vector<std::string> points;
  FILE* table = setmntent(kMountTable, "r");
  if (!table) return points;
  mntent entry;
  // The strings of an entry lie in this buffer and are overwritten by the next one, so each path
  // is copied out at once.
  char buffer[4096];
  while (getmntent_r(table, &entry, buffer, sizeof buffer)) points.emplace_back(entry.mnt_dir ? entry.mnt_dir : "");
  endmntent(table);
  return points;
}

}  // namespace

RuntimeObjectHeader* getAppleMenuFolder() { return nullptr; }
RuntimeObjectHeader* getControlPanelsFolder() { return nullptr; }
RuntimeObjectHeader* getExtensionsFolder() { return nullptr; }
RuntimeObjectHeader* getStartupItemsFolder() { return nullptr; }
RuntimeObjectHeader* getShutdownItemsFolder() { return nullptr; }
RuntimeObjectHeader* getFontsFolder() { return nullptr; }
RuntimeObjectHeader* getSystemFolder() { return FolderFor("/usr/"); }
RuntimeObjectHeader* getTemporaryItemsFolder() { return FolderFor("/tmp/"); }
RuntimeObjectHeader* getApplicationSupportFolder() { return HomeFolderOr({}, true); }
RuntimeObjectHeader* getPreferencesFolder() { return HomeFolderOr({}, true); }
RuntimeObjectHeader* GetDocumentsFolder() { return HomeFolderOr({"Documents"}, true); }
// Desktop wins when both exist; without either, the answer is the home folder.
RuntimeObjectHeader* getDesktopFolder() { return HomeFolderOr({"Desktop", ".gnome-desktop"}, true); }
// Unlike the folders above, a missing trash is not replaced by the home folder.
RuntimeObjectHeader* getTrashFolder() { return HomeFolderOr({".Trash"}, false); }

int32_t getVolumeCount() {
  const size_t count = MountPoints().size();
  // Agrees with getVolume, which answers the root for index 0 when the table gives nothing.
  return count == 0 ? 1 : static_cast<int32_t>(count);
}

RuntimeObjectHeader* getVolume(int32_t index) {
  const std::vector<std::string> points = MountPoints();
  if (index >= 0 && static_cast<size_t>(index) < points.size() && !points[index].empty()) {
    if (RuntimeObjectHeader* volume = FolderFor(points[index])) return volume;
  }
  // Index 0 also falls back to the root when the first entry has an empty path or gives no item;
  // other indices answer nil.
  return index == 0 ? FolderFor("/") : nullptr;
}

RuntimeObjectHeader* GetSpecialFolder(RuntimeObjectHeader*, int32_t code) {
  // Serves only to reach FindFolder; its own path is not the answer.
  FolderItemImpUnix blank("/");
  return NewFolderItemForImp(blank.FindFolder(code));
}

RuntimeObjectHeader* GetSpecialFolderFromCode(RuntimeObjectHeader* module, TULOstring code) {
  if (!code) return nullptr;
  // Exactly four bytes make a code, the first most significant; anything else is 0.
  uint32_t value = 0;
  if (StringLength(code) == 4) {
    const uint8_t* bytes = StringBytes(&code);
    // The bytes of "abcd" give 0x61626364. The first is widened before the shift because a byte of
    // 0x80 or more would otherwise reach the sign bit of an int.
    value = static_cast<uint32_t>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
  }
  return GetSpecialFolder(module, static_cast<int32_t>(value));
}

}  // namespace kq
