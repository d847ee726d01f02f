#include "net/WakeBudget.h"

#include <algorithm>

#include "kernel/application/DescriptorWatch.h"

namespace kq {

namespace {

// What the wakes of the pass under way took so far (main thread only).
struct PassSpending {
  int64_t stamp = 0;
  uint32_t bytes = 0;
  std::chrono::steady_clock::duration time{};
};

PassSpending gPass;

}  // namespace

// A poll outside a watch's call (the main loop's pass over sockets with
// events, the polling task, Flush) has only its own bounds.
WakeBudget::WakeBudget(uint32_t mostBytes) : mMostBytes(mostBytes) {
  if (mostBytes == 0) TimeSpent();  // its first reading starts the clock
  const int64_t stamp = DescriptorWatchPassStamp();
  if (stamp == 0) return;
  mInPass = true;
  if (gPass.stamp != stamp) gPass = PassSpending{stamp, 0, {}};
  if (gPass.bytes >= kMostBytesPerPass || gPass.time >= kMostTimePerPass) {
    mMostBytes = std::min(mMostBytes, kPieceOnceThePassIsSpent);
  }
}

WakeBudget::~WakeBudget() {
  if (!mInPass) return;
  gPass.bytes += mBytes;
  if (mStarted) gPass.time += std::chrono::steady_clock::now() - mStart;
}

// The first step of a wake is always allowed: every wake moves on, however
// slowly the process runs.
uint32_t WakeBudget::BytesLeft() const {
  if (mBytes >= mMostBytes || (mBytes > 0 && TimeSpent())) return 0;
  return mMostBytes - mBytes;
}

bool WakeBudget::TimeSpent() const {
  const auto now = std::chrono::steady_clock::now();
  if (!mStarted) {
    mStart = now;
    mStarted = true;
    return false;
  }
  return now - mStart >= kMostTime;
}

}  // namespace kq
