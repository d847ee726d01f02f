// Setting a file's times with 64-bit seconds: the 32-bit futimens and
// utimensat of this build cannot name a time after January 2038.
#pragma once

#include <cstdint>

#include "files/FileStatusPosix.h"

namespace kq {

// Sets both times of the open file. 0, or the errno of what failed:
// EOVERFLOW on a kernel without 64-bit time calls for a time its 32-bit
// calls cannot name.
int32_t SetDescriptorTimes(int descriptor, const FileTime& accessed, const FileTime& modified);

// Sets the modification time of the file at the path, its access time kept;
// 0 or the errno of what failed, as above.
int32_t SetPathModificationTime(const char* path, int64_t seconds);

}  // namespace kq
