// What one wake of a socket may take of the main loop, in bytes and in time:
// a peer that sends or takes as fast as it can must still leave timers,
// redraws and the other sockets their turn between its wakes.
#pragma once

#include <chrono>
#include <cstdint>

namespace kq {

class WakeBudget {
 public:
  // A few hundred kilobytes keep a bulk stream near what the transport gives
  // (each wake costs a pass of the main loop), and the time bound holds when
  // the process is slow: under an emulator, or with a large queue to walk.
  static constexpr uint32_t kMostBytes = 256u << 10;
  static constexpr std::chrono::microseconds kMostTime{2000};

  WakeBudget() : mStart(std::chrono::steady_clock::now()) {}

  // What may still be moved in this wake; 0 once the bytes or the time ran out.
  uint32_t BytesLeft() const;
  bool Spent() const { return BytesLeft() == 0; }
  void Spend(uint32_t bytes) { mBytes += bytes; }

 private:
  std::chrono::steady_clock::time_point mStart;
  uint32_t mBytes = 0;
};

}  // namespace kq
