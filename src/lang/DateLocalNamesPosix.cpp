/*
 * Gets localized day and month names by running the date command in a shell for a date known to
 * fall on the wanted weekday or in the wanted month. LocalDayName and LocalMonthName pick a cache
 * slot, and LocalName fills it through CommandFirstLine on first use. Later calls read the slot,
 * so a locale change after that has no effect on it.
 */
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "kernel/platform/ChildProcessPosix.h"
#include "lang/DateLocalNames.h"

namespace kq {
namespace {

constexpr const char* kFullDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
constexpr const char* kShortDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kFullMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kShortMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool ExitedWithSuccess(pid_t child) {
  int status = 0;
  pid_t result;
  // A signal can interrupt the wait before the child ends, so EINTR tries again.
  do {
    result = waitpid(child, &status, 0);
  } while (result < 0 && errno == EINTR);
  return result == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The first line that the command prints through /bin/sh; "" when it prints
// nothing or fails, since its error text is no name.
std::string CommandFirstLine(const std::string& command) {
  const char* const argv[] = {"sh", "-c", command.c_str(), nullptr};
  int output;
  const pid_t child = StartChildProcess("/bin/sh", argv, &output);
  if (child < 0) return std::string();
  // Output is read before the wait, because a child blocked on a full pipe would not exit.
  std::string text = ReadAllAndClose(output);
  if (!ExitedWithSuccess(child)) return std::string();
  return text.substr(0, text.find_first_of("\r\n"));
}

struct CachedName {
  bool asked = false;
  std::string text;
};

const char* LocalName(CachedName& cache, const char* commandPattern, int32_t number, const char* fallback) {
  if (!cache.asked) {
    char command[64];
    // Weekday 3 arrives as 4 and gives date -d"1995-01-4" +%A, a Wednesday; the doubled percent
    // sign leaves one for date.
    std::snprintf(command, sizeof command, commandPattern, number);
    cache.text = CommandFirstLine(command);
    // Set after a failure too, so a failing command is not run again for this name.
    cache.asked = true;
  }
  // The pointer stays good because the slot is static and its text is not assigned again.
  return cache.text.empty() ? fallback : cache.text.c_str();
}

}  // namespace

// 1 January 1995 was a Sunday.
const char* LocalDayName(int32_t weekday, bool full) {
  static CachedName fullNames[7];
  static CachedName shortNames[7];
  if (weekday < 0 || weekday > 6) return "";
  return full ? LocalName(fullNames[weekday], "date -d\"1995-01-%d\" +%%A", weekday + 1, kFullDayNames[weekday])
              : LocalName(shortNames[weekday], "date -d\"1995-01-%d\" +%%a", weekday + 1, kShortDayNames[weekday]);
}

const char* LocalMonthName(int32_t month, bool full) {
  static CachedName fullNames[12];
  static CachedName shortNames[12];
  if (month < 1 || month > 12) return "";
  const int32_t i = month - 1;
  return full ? LocalName(fullNames[i], "date -d\"2005-%d-01\" +%%B", month, kFullMonthNames[i])
              : LocalName(shortNames[i], "date -d\"2005-%d-01\" +%%b", month, kShortMonthNames[i]);
}

}  // namespace kq
