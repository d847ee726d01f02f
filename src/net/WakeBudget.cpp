#include "net/WakeBudget.h"

namespace kq {

uint32_t WakeBudget::BytesLeft() const {
  if (mBytes >= kMostBytes || std::chrono::steady_clock::now() - mStart >= kMostTime) return 0;
  return kMostBytes - mBytes;
}

}  // namespace kq
