// Whether the size the system reports for an open file is what reading it
// gives. Kernel file systems make a file's contents as it is read: /proc
// reports 0 bytes and /sys 4,096 whatever the file holds, and a character
// device, a pipe or a socket has no end to measure. Their end is where a
// read meets it.
#pragma once

#include <cstdint>

namespace kq {

// mode is the file's type and permission bits, as st_mode.
bool ReportedSizeIsContents(int descriptor, uint32_t mode);

}  // namespace kq
