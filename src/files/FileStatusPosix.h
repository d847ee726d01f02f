// What the files subsystem asks of an item on disk: its kind, size, owner and
// times. The 32-bit stat calls fail outright for an item dated after January
// 2038; these answers come with 64-bit times.
#pragma once

#include <cstdint>

namespace kq {

struct FileTime {
  int64_t seconds = 0;
  uint32_t nanoseconds = 0;
};

inline bool operator==(const FileTime& a, const FileTime& b) {
  return a.seconds == b.seconds && a.nanoseconds == b.nanoseconds;
}

struct FileStatus {
  uint32_t mode = 0;  // type and permission bits, as st_mode
  uint64_t size = 0;
  uint32_t user = 0;
  uint32_t group = 0;
  uint64_t device = 0;
  uint64_t inode = 0;
  FileTime accessed;
  FileTime modified;
  FileTime changed;
};

// Each answers false with errno set when the item cannot be examined.
bool StatusOfPath(const char* path, FileStatus* status);  // through links
bool StatusOfLink(const char* path, FileStatus* status);  // of a link itself
bool StatusOfDescriptor(int descriptor, FileStatus* status);

// A folder itself, not a link to one.
bool IsFolderPath(const char* path);

}  // namespace kq
