#include <sys/stat.h>
#include <utime.h>

#include <cerrno>
#include <cmath>
#include <ctime>
#include <memory>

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

double DateOfFileTime(time_t fileTime) {
  const Now now = TakeNow();
  return now.date - static_cast<double>(now.system - fileTime);
}

}  // namespace

double FolderItemImpUnix::Creation() {
  struct stat64 status;
  if (stat64(Path(), &status) != 0) {
    mLastError = errno;
    return 0.0;
  }
  return DateOfFileTime(status.st_ctime);
}

double FolderItemImpUnix::Modification() {
  struct stat64 status;
  if (stat64(Path(), &status) != 0) {
    mLastError = errno;
    return 0.0;
  }
  return DateOfFileTime(status.st_mtime);
}

bool FolderItemImpUnix::SetModification(double date) {
  struct stat64 status;
  if (stat64(Path(), &status) != 0) {
    mLastError = errno;
    return false;
  }
  const Now now = TakeNow();
  const double fileTime = static_cast<double>(now.system) - (now.date - date);
  if (!std::isfinite(fileTime) || fileTime < -2147483648.0 || fileTime > 2147483647.0) {
    mLastError = EINVAL;
    return false;
  }
  utimbuf times;
  times.actime = status.st_atime;
  times.modtime = static_cast<time_t>(fileTime);
  if (utime(Path(), &times) == 0) return true;
  mLastError = errno;
  return false;
}

}  // namespace kq
