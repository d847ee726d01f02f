#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>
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

// The listing read last, which a Delete through another item updates.
std::mutex& ListingLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

std::weak_ptr<FolderListing>& LastListing() {
  static auto* last = new std::weak_ptr<FolderListing>;
  return *last;
}

bool LooksAsListed(const FolderListing& listing, const FileStatus& status) {
  return listing.device == status.device && listing.inode == status.inode && listing.modified == status.modified &&
         listing.changed == status.changed;
}

void TakeLook(FolderListing* listing, const FileStatus& status) {
  listing->device = status.device;
  listing->inode = status.inode;
  listing->modified = status.modified;
  listing->changed = status.changed;
}

}  // namespace

bool SplitEntryPath(const std::string& path, std::string* folder, std::string* name) {
  std::string entry = path;
  while (entry.size() > 1 && entry.back() == '/') entry.pop_back();
  const size_t slash = entry.rfind('/');
  if (slash == std::string::npos || slash + 1 == entry.size()) return false;
  *folder = entry.substr(0, slash + 1);
  *name = entry.substr(slash + 1);
  return true;
}

void FolderListingEntryDeleted(const std::string& folder, const std::string& name, const FileStatus& before) {
  std::lock_guard<std::mutex> hold(ListingLock());
  const std::shared_ptr<FolderListing> listing = LastListing().lock();
  if (!listing || listing->prefix != folder || !LooksAsListed(*listing, before)) return;
  FileStatus after;
  if (!StatusOfPath(folder.c_str(), &after)) return;
  // Folders are mostly emptied from their end.
  for (size_t i = listing->names.size(); i-- > 0;) {
    if (listing->names[i] != name) continue;
    listing->names.erase(listing->names.begin() + static_cast<std::ptrdiff_t>(i));
    listing->types.erase(listing->types.begin() + static_cast<std::ptrdiff_t>(i));
    TakeLook(listing.get(), after);
    return;
  }
}

// Count always reads the folder afresh, so a change that its times cannot
// show (a file system that keeps whole seconds) is seen at the next Count.
const FolderListing* FolderItemImpUnix::EntriesFor(bool fresh) {
  FileStatus status;
  const bool known = StatusOfPath(Path(), &status);
  if (!fresh && mListing && known && LooksAsListed(*mListing, status)) {
    mLastError = mListing->error;
    return mListing.get();
  }
  mListing = std::make_shared<FolderListing>();
  mListing->prefix = FolderPrefix(PathText());
  if (known) TakeLook(mListing.get(), status);
  mListing->error = ReadEntries(Path(), &mListing->names, &mListing->types);
  mLastError = mListing->error;
  LastListing() = mListing;
  return mListing.get();
}

int32_t FolderItemImpUnix::Count() {
  std::lock_guard<std::mutex> hold(ListingLock());
  return static_cast<int32_t>(EntriesFor(true)->names.size());
}

FolderItemImp* FolderItemImpUnix::Item(int32_t index, int32_t resolveFlags) {
  if (index < 0) return nullptr;
  std::string path;
  unsigned char type = DT_UNKNOWN;
  {
    std::lock_guard<std::mutex> hold(ListingLock());
    const FolderListing* listing = EntriesFor(false);
    if (static_cast<uint32_t>(index) >= listing->names.size()) return nullptr;
    path = listing->prefix + listing->names[index];
    type = listing->types[index];
  }
  // The directory already told each entry's kind, so no lstat is needed to
  // give a folder its slash.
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
