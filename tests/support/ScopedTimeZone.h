// Sets the process's time zone (TZ) for a scope and gives the previous one
// back at its end.
#pragma once

#include <time.h>

#include <cstdlib>
#include <string>

namespace kq::test {

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    const char* previous = std::getenv("TZ");
    mHadZone = previous != nullptr;
    if (mHadZone) mPrevious = previous;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (mHadZone) {
      setenv("TZ", mPrevious.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  bool mHadZone = false;
  std::string mPrevious;
};

}  // namespace kq::test
