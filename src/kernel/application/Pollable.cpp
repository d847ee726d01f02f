/*
 * Keeps one process-wide list of raw pointers, which registration appends to and the polling pass
 * walks by index from the end.
 */
#include "kernel/application/Pollable.h"

#include <algorithm>

#include "kernel/containers/SimpleVector.h"

namespace kq {

namespace {

SimpleVector<Pollable*>& Pollables() {
  // Never destroyed: pollables may unregister from destructors that run at exit.
  static SimpleVector<Pollable*>* pollables = new SimpleVector<Pollable*>;
  return *pollables;
}

}  // namespace

void PollableAdd(Pollable* pollable) { Pollables().Append(pollable); }

void PollableRemove(Pollable* pollable) {
  SimpleVector<Pollable*>& pollables = Pollables();
  for (uint32_t i = pollables.Count(); i > 0; --i) {
    if (pollables[i - 1] == pollable) {
      pollables.RemoveAt(i - 1);
      return;
    }
  }
}

void PollAllObjects() {
  SimpleVector<Pollable*>& pollables = Pollables();
  // The index is clamped after each call because Poll may shrink the list: at i = 5, if three of
  // five entries go, the next i is min(4, 2) = 2.
  for (uint32_t i = pollables.Count(); i > 0; i = std::min(i - 1, pollables.Count())) pollables[i - 1]->Poll();
}

}  // namespace kq
