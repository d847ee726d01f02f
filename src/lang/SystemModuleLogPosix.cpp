#include <syslog.h>

#include <cstdio>

#include "kernel/application/StartupArguments.h"
#include "lang/SystemModule.h"

namespace kq {

// Levels 1000 (emergency) to 1007 (debug) follow the syslog order; 1008
// (success) and anything unknown log as information.
int SystemLogPriority(int32_t level) {
  if (level >= 1000 && level <= 1007) return level - 1000;
  return LOG_INFO;
}

void SystemLogger(RuntimeObjectHeader*, int32_t level, TULOstring message) {
  if (!message) return;
  openlog(RuntimeArgumentZero(), LOG_PID, LOG_USER);
  syslog(SystemLogPriority(level), "%s", StringCStringConst(&message));
  closelog();
}

void SystemDebugLogger(RuntimeObjectHeader*, TULOstring message) {
  if (!message) return;
  std::fwrite(StringCStringConst(&message), 1, StringLength(message), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

}  // namespace kq
