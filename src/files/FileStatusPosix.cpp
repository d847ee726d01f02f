/*
 * Fills a FileStatus from a path, a link or an open descriptor through one statx call in Examine.
 * The entry points differ only in what they point it at and in whether a final link is followed.
 * On failure they return false with statx's errno.
 */
#include "files/FileStatusPosix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace kq {
namespace {

constexpr unsigned kWanted = STATX_TYPE | STATX_MODE | STATX_UID | STATX_GID | STATX_INO | STATX_SIZE |
                             STATX_ATIME | STATX_MTIME | STATX_CTIME;

FileTime TimeOf(const statx_timestamp& stamp) { return {stamp.tv_sec, stamp.tv_nsec}; }

// The status is written only after statx succeeds, so a failure leaves the caller's structure
// unchanged.
bool Examine(int folder, const char* path, int flags, FileStatus* status) {
  struct statx found;
  if (statx(folder, path, flags, kWanted, &found) != 0) return false;
  status->mode = found.stx_mode;
  status->size = found.stx_size;
  status->user = found.stx_uid;
  status->group = found.stx_gid;
  // Joined into one device number, which together with the inode identifies a file.
  status->device = makedev(found.stx_dev_major, found.stx_dev_minor);
  status->inode = found.stx_ino;
  status->accessed = TimeOf(found.stx_atime);
  status->modified = TimeOf(found.stx_mtime);
  status->changed = TimeOf(found.stx_ctime);
  return true;
}

}  // namespace

bool StatusOfPath(const char* path, FileStatus* status) { return Examine(AT_FDCWD, path, 0, status); }

bool StatusOfLink(const char* path, FileStatus* status) {
  return Examine(AT_FDCWD, path, AT_SYMLINK_NOFOLLOW, status);
}

bool StatusOfDescriptor(int descriptor, FileStatus* status) {
  return Examine(descriptor, "", AT_EMPTY_PATH, status);
}

bool IsFolderPath(const char* path) {
  FileStatus status;
  // The link itself is examined, so a link to a folder does not count as one.
  return StatusOfLink(path, &status) && S_ISDIR(status.mode);
}

}  // namespace kq
