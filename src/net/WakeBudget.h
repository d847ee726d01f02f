// What one wake of a socket may take of the main loop, in bytes and in time:
// a peer that sends or takes as fast as it can must still leave timers,
// redraws and the other sockets their turn between its wakes. The wakes of
// one pass of the main loop also share a bound: many busy sockets must not
// hold a pass for their count of wakes.
#pragma once

#include <chrono>
#include <cstdint>

namespace kq {

class WakeBudget {
 public:
  // What a wake receives becomes the application's to handle in the
  // DataAvailable that follows, which the rest of the loop then waits for:
  // 64 KiB, what a plain poll() server reads at a time, keeps that short and a
  // bulk stream still near what the transport gives (each wake costs a pass
  // of the main loop). Sending costs the system calls alone: a wake sends four
  // pieces of 64 KiB. The time bound holds when the process is slow: under an
  // emulator, or with a large queue to walk.
  static constexpr uint32_t kMostBytesReceived = 64u << 10;
  static constexpr uint32_t kMostBytesSent = 256u << 10;
  static constexpr std::chrono::microseconds kMostTime{2000};
  // What the wakes of one pass take together. Past it, each further wake of
  // the pass moves one small piece: every busy socket still moves on in
  // every pass (the main context serves them in the same order each time).
  static constexpr uint32_t kMostBytesPerPass = 1u << 20;
  static constexpr std::chrono::microseconds kMostTimePerPass{8000};
  static constexpr uint32_t kPieceOnceThePassIsSpent = 16u << 10;

  // A wake that moves bytes first reads the clock once its first step is
  // done (the first step is always allowed): a wake of one step, as a small
  // message's is, costs no clock read, which under an emulator is a system
  // call of its own; that step is one system call, counted by its bytes. A
  // wake of no bytes (a listener's accepts) is timed from its start: each of
  // its steps runs the application's handlers, and the first may be long.
  explicit WakeBudget(uint32_t mostBytes);
  // Counts what this wake took against its pass.
  ~WakeBudget();
  WakeBudget(const WakeBudget&) = delete;
  WakeBudget& operator=(const WakeBudget&) = delete;

  // What may still be moved in this wake; 0 once the bytes or the time ran out.
  uint32_t BytesLeft() const;
  bool Spent() const { return BytesLeft() == 0; }
  // For a wake that moves no bytes of its own (a listener's accepts).
  bool TimeSpent() const;
  void Spend(uint32_t bytes) { mBytes += bytes; }

 private:
  mutable std::chrono::steady_clock::time_point mStart;
  mutable bool mStarted = false;
  uint32_t mBytes = 0;
  uint32_t mMostBytes;
  // Set for the wakes of a main-loop pass, which count against it.
  bool mInPass = false;
};

}  // namespace kq
