#include <cerrno>
#include <cstdint>

#include "files/FileStatusPosix.h"
#include "files/FileTimesPosix.h"
#include "files/FolderItemImpUnix.h"
#include "lang/DateLocalZone.h"

namespace kq {

// Each file time is converted by the local rules in effect at that time, so a
// file from summer reads its summer hour in winter too, and one from the hour
// the clock repeats keeps which of the two it was.
LocalTime FolderItemImpUnix::Creation() {
  FileStatus status;
  if (!StatusOfPath(Path(), &status)) {
    mLastError = errno;
    return {0.0, false};
  }
  return LocalTimeOfSystemTime(status.changed.seconds);
}

LocalTime FolderItemImpUnix::Modification() {
  FileStatus status;
  if (!StatusOfPath(Path(), &status)) {
    mLastError = errno;
    return {0.0, false};
  }
  return LocalTimeOfSystemTime(status.modified.seconds);
}

bool FolderItemImpUnix::SetModification(const LocalTime& date) {
  int64_t fileTime = 0;
  if (!SystemTimeOfLocalTime(date, &fileTime)) {
    mLastError = EINVAL;
    return false;
  }
  // The access time stays as it is, whatever its year.
  const int32_t error = SetPathModificationTime(Path(), fileTime);
  if (error == 0) return true;
  mLastError = error;
  return false;
}

}  // namespace kq
