/*
 * Decides from a descriptor's file type, and for regular files from its file system's magic
 * number, whether the reported size can be relied on.
 */
#include "files/ReportedSizePosix.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>

#include <algorithm>
#include <iterator>

namespace kq {
namespace {

constexpr unsigned long kGeneratedContentFileSystems[] = {
    PROC_SUPER_MAGIC,  SYSFS_MAGIC,    DEBUGFS_MAGIC,       TRACEFS_MAGIC, SECURITYFS_MAGIC, CGROUP_SUPER_MAGIC,
    CGROUP2_SUPER_MAGIC, PSTOREFS_MAGIC, EFIVARFS_MAGIC, BPF_FS_MAGIC,
};

}  // namespace

bool ReportedSizeIsContents(int descriptor, uint32_t mode) {
  if (S_ISCHR(mode) || S_ISFIFO(mode) || S_ISSOCK(mode)) return false;
  // Other types, such as folders and block devices, are answered without asking the file system.
  if (!S_ISREG(mode)) return true;
  struct statfs64 system;
  // When the file system cannot be determined, the reported size is believed.
  if (fstatfs64(descriptor, &system) != 0) return true;
  const unsigned long type = static_cast<unsigned long>(system.f_type);
  return std::find(std::begin(kGeneratedContentFileSystems), std::end(kGeneratedContentFileSystems), type) ==
         std::end(kGeneratedContentFileSystems);
}

}  // namespace kq
