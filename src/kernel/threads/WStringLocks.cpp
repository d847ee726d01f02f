#include "kernel/threads/WStringLocks.h"

#include <cstdint>

#include "kernel/containers/IntMap.h"

namespace kq {
namespace {

// Kept for the life of the process: wide strings may still be unlocked while static objects are destroyed.
IntMap<unsigned long>& WStringLockMap() {
  static auto* locks = new IntMap<unsigned long>;
  return *locks;
}

uint32_t KeyOf(WString w) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(w)); }

}  // namespace

void RegisterWString(WString w) { WStringLockMap().Set(KeyOf(w), 1); }

void LockWString(WString w) {
  unsigned long count = 0;
  if (WStringLockMap().Lookup(KeyOf(w), &count)) WStringLockMap().Set(KeyOf(w), count + 1);
}

void UnlockWString(WString w) {
  unsigned long count = 0;
  if (!WStringLockMap().Lookup(KeyOf(w), &count)) return;
  if (count > 1) {
    WStringLockMap().Set(KeyOf(w), count - 1);
    return;
  }
  WStringLockMap().Remove(KeyOf(w));
  delete[] w;
}

void SwapWStringLocks(WString newString, WString oldString) {
  LockWString(newString);
  UnlockWString(oldString);
}

}  // namespace kq
