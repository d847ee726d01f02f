#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "files/FileStatusPosix.h"
#include "files/FolderItemImpUnix.h"
#include "kernel/strings/StringUTF8Text.h"

namespace kq {

namespace {

// A link's target is at most a path long; the first buffer holds most.
constexpr size_t kFirstLinkBuffer = 1024;
constexpr size_t kLongestLinkBuffer = 65536;

// 0, or why the folder cannot be read.
int32_t ReadEntries(const char* path, std::vector<std::string>* names, std::vector<unsigned char>* types) {
  DIR* folder = opendir(path);
  if (!folder) return errno;
  while (const dirent64* entry = readdir64(folder)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    names->emplace_back(entry->d_name);
    types->push_back(entry->d_type);
  }
  closedir(folder);
  return 0;
}

// True for ".", "./", "./." and the like: a relative target that stays in
// the folder holding the link.
bool NamesItsOwnFolder(const std::string& target) {
  for (size_t start = 0; start < target.size();) {
    size_t end = target.find('/', start);
    if (end == std::string::npos) end = target.size();
    const size_t length = end - start;
    if (length > 1 || (length == 1 && target[start] != '.')) return false;
    start = end + 1;
  }
  return true;
}

std::string FolderPrefix(const std::string& path) { return path.back() == '/' ? path : path + "/"; }

FolderItemImp* Resolved(FolderItemImp* item, int32_t resolveFlags) {
  if (!item || resolveFlags == 0) return item;
  FolderItemImp* target = item->ResolveAlias(resolveFlags);
  if (!target || target == item) return item;
  delete item;
  return target;
}

}  // namespace

const FolderItemImpUnix::Listing* FolderItemImpUnix::EntriesFor(int32_t index) {
  FileStatus status;
  const bool known = StatusOfPath(Path(), &status);
  if (mListing && known && index > mListing->lastIndex && mListing->device == status.device &&
      mListing->inode == status.inode && mListing->modified == status.modified &&
      mListing->changed == status.changed) {
    mListing->lastIndex = index;
    mLastError = mListing->error;
    return mListing.get();
  }
  mListing.reset(new Listing);
  if (known) {
    mListing->device = status.device;
    mListing->inode = status.inode;
    mListing->modified = status.modified;
    mListing->changed = status.changed;
  }
  mListing->error = ReadEntries(Path(), &mListing->names, &mListing->types);
  mLastError = mListing->error;
  mListing->lastIndex = index;
  return mListing.get();
}

int32_t FolderItemImpUnix::Count() { return static_cast<int32_t>(EntriesFor(-1)->names.size()); }

FolderItemImp* FolderItemImpUnix::Item(int32_t index, int32_t resolveFlags) {
  if (index < 0) return nullptr;
  const Listing* listing = EntriesFor(index);
  if (static_cast<uint32_t>(index) >= listing->names.size()) return nullptr;
  // The directory already told each entry's kind, so no lstat is needed to
  // give a folder its slash.
  const std::string path = FolderPrefix(PathText()) + listing->names[index];
  const unsigned char type = listing->types[index];
  FolderItemImp* item = type == DT_UNKNOWN ? FolderItemImpFromPath(path)
                                           : FolderItemImpUnix::WithExactPath(type == DT_DIR ? path + "/" : path);
  return Resolved(item, resolveFlags);
}

// A name holding a "/" would reach past this folder, as the name setter knows.
FolderItemImp* FolderItemImpUnix::Child(TULOstring name, int32_t resolveFlags) {
  mLastError = 0;
  if (!Directory() || !Exists()) return nullptr;
  const std::string text = StringUTF8Text(name);
  if (text.find('\0') != std::string::npos) return nullptr;
  if (text.find('/') != std::string::npos) {
    mLastError = EINVAL;
    return nullptr;
  }
  FolderItemImp* child;
  if (text == ".") {
    child = FolderItemImpFromPath(PathText());
  } else if (text == "..") {
    child = Parent();
  } else {
    child = FolderItemImpFromPath(FolderPrefix(PathText()) + text);
  }
  return Resolved(child, resolveFlags);
}

FolderItemImp* FolderItemImpUnix::ResolveAlias(int32_t) {
  mLastError = 0;
  FileStatus status;
  if (!StatusOfLink(Path(), &status) || !S_ISLNK(status.mode)) return nullptr;
  // The target is read whole into a buffer that grows until the target
  // leaves room to spare: a link of the kernel's (/proc/self/exe) reports
  // the size 0, and a file system may report any size.
  std::string target;
  ssize_t length = 0;
  for (size_t size = kFirstLinkBuffer; size <= kLongestLinkBuffer; size *= 2) {
    target.assign(size, '\0');
    length = readlink(Path(), &target[0], target.size());
    if (length < 0) {
      mLastError = errno;
      return nullptr;
    }
    if (static_cast<size_t>(length) < target.size()) break;
  }
  if (static_cast<size_t>(length) >= target.size() || length == 0) {
    mLastError = EIO;
    return nullptr;
  }
  target.resize(static_cast<size_t>(length));
  if (target[0] == '/') return FolderItemImpFromPath(target);
  // The folder holding the link has no name of its own inside itself ("."):
  // the link is followed under its own name.
  if (NamesItsOwnFolder(target)) return FolderItemImpFromPath(PathText() + "/");
  return FolderItemImpFromPath(ResolveRelativePath(target, this));
}

}  // namespace kq
