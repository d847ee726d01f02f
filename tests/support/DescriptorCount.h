// How many descriptors the process holds, for checks that nothing leaks one.
#pragma once

#include <dirent.h>

namespace kq::test {

// Counts the entries of /proc/self/fd, the one open while counting included.
inline int OpenDescriptorCount() {
  int count = 0;
  if (DIR* folder = opendir("/proc/self/fd")) {
    while (readdir(folder)) ++count;
    closedir(folder);
  }
  return count;
}

}  // namespace kq::test
