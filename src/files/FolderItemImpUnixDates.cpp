#include <sys/stat.h>
#include <fcntl.h>

#include <cerrno>
#include <cmath>
#include <ctime>
#include <memory>

#include "files/FileStatusPosix.h"
#include "files/FolderItemImpUnix.h"
#include "lang/DateImp.h"

namespace kq {
namespace {

// The moment now, both as the system counts it and as the language's date
// does, so that a file time converts by its distance from now.
struct Now {
  time_t system;
  double date;
};

Now TakeNow() {
  for (;;) {
    const time_t system = time(nullptr);
    std::unique_ptr<DateImpUnix> date(NewDateImp());
    // Taken again when the second turned in between.
    if (time(nullptr) == system) return {system, date->GetTotalSeconds()};
  }
}

double DateOfFileTime(int64_t fileTime) {
  const Now now = TakeNow();
  return now.date - static_cast<double>(now.system - fileTime);
}

}  // namespace

double FolderItemImpUnix::Creation() {
  FileStatus status;
  if (!StatusOfPath(Path(), &status)) {
    mLastError = errno;
    return 0.0;
  }
  return DateOfFileTime(status.changed.seconds);
}

double FolderItemImpUnix::Modification() {
  FileStatus status;
  if (!StatusOfPath(Path(), &status)) {
    mLastError = errno;
    return 0.0;
  }
  return DateOfFileTime(status.modified.seconds);
}

bool FolderItemImpUnix::SetModification(double date) {
  const Now now = TakeNow();
  const double fileTime = static_cast<double>(now.system) - (now.date - date);
  if (!std::isfinite(fileTime) || fileTime < -2147483648.0 || fileTime > 2147483647.0) {
    mLastError = EINVAL;
    return false;
  }
  // The access time stays as it is, whatever its year.
  timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(fileTime), 0}};
  if (utimensat(AT_FDCWD, Path(), times, 0) == 0) return true;
  mLastError = errno;
  return false;
}

}  // namespace kq
