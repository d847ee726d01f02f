// Copying a file on disk inside the process, as "cp -p" copies one: its
// bytes, its permission bits and its access and modification times.
#pragma once

#include <cstdint>
#include <string>

namespace kq {

// Copies the regular file at source to target, replacing a file there, or
// into target under the source's own name when target is a folder. 0, or the
// errno of what failed: EISDIR for a folder, EINVAL for anything else that is
// no regular file (a pipe would never end) or for the source itself as target.
int32_t CopyFileKeepingModeAndTimes(const char* source, std::string target);

// The path that target stands for when source is moved or copied there: inside
// it, under the source's own name, when target is a folder.
std::string TransferTargetPath(const char* source, const std::string& target);

}  // namespace kq
