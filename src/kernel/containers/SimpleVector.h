// A growable vector of any element type, kept in an array made with array new.
// Run-time objects embed it, so it is a plain record of four words
// {grow step, element array, items, capacity}.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <new>
#include <utility>

#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {

template <typename T>
class SimpleVector {
 public:
  // growStep 0: each growth doubles the capacity; growth is never below 16 elements.
  explicit SimpleVector(uint32_t growStep = 0, uint32_t capacity = 0) : mGrowStep(growStep) {
    if (capacity) Reallocate(capacity);
  }
  ~SimpleVector() { delete[] mBuf; }
  SimpleVector(const SimpleVector&) = delete;
  SimpleVector& operator=(const SimpleVector&) = delete;

  uint32_t Count() const { return mQtyItems; }

  // False when the array could not grow; nothing is appended then.
  // The item is taken by value: it may be an element of this vector, which growth frees.
  bool Append(T item) {
    if (mQtyItems == mBufItems && !Grow()) return false;
    mBuf[mQtyItems++] = std::move(item);
    return true;
  }

  // 0 <= index <= Count(); later elements move up by one.
  bool InsertAt(uint32_t index, T item) {
    if (index > mQtyItems) return ReportBadIndex();
    if (mQtyItems == mBufItems && !Grow()) return false;
    std::move_backward(mBuf + index, mBuf + mQtyItems, mBuf + mQtyItems + 1);
    mBuf[index] = std::move(item);
    ++mQtyItems;
    return true;
  }

  // 0 <= index < Count(); later elements move down by one.
  bool RemoveAt(uint32_t index) {
    if (index >= mQtyItems) return ReportBadIndex();
    std::move(mBuf + index + 1, mBuf + mQtyItems, mBuf + index);
    --mQtyItems;
    return true;
  }

  void RemoveLast() {
    if (mQtyItems == 0) {
      ReportFailure("Universal/SimpleVector", 271, "0");
      return;
    }
    --mQtyItems;
  }

  // Slots up to the capacity may be read and written; beyond it the check
  // reports and a scratch element stands in.
  T& operator[](uint32_t index) {
    if (index >= mBufItems) {
      ReportBadIndex();
      return Scratch();
    }
    return mBuf[index];
  }
  const T& operator[](uint32_t index) const { return const_cast<SimpleVector&>(*this)[index]; }

  T& Last() {
    if (mQtyItems == 0) {
      ReportFailure("Universal/SimpleVector", 283, "mQtyItems <= mBufItems and mQtyItems > 0");
      return Scratch();
    }
    return mBuf[mQtyItems - 1];
  }

  void Clear() { mQtyItems = 0; }

  // Count() <= capacity < the current capacity. False when the smaller array
  // could not be made; the larger one still serves then.
  bool ShrinkTo(uint32_t capacity) {
    if (capacity < mQtyItems || capacity >= mBufItems) return false;
    return MoveToBlockFor(capacity);
  }

  uint32_t mGrowStep;
  T* mBuf = nullptr;
  uint32_t mQtyItems = 0;
  uint32_t mBufItems = 0;

 private:
  static constexpr uint32_t kMinimumGrowth = 16;

  // Past this many elements a fixed grow step would copy the whole array
  // every few appends, so a block of plain elements is made up to the next
  // eighth of its power of two; a small step then grows into that room
  // without a copy, and the capacity shown stays the stepped one. The room
  // follows from the capacity alone, so it is never more than was asked
  // for, and a doubling vector keeps blocks of exactly its capacity.
  static constexpr uint32_t kSpareRoomFrom = 4096;
  static constexpr uint32_t kRoomGranules = 8;
  static constexpr bool kPlain = std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>;

  bool Grow() {
    uint32_t increment = std::max(mGrowStep ? mGrowStep : mBufItems, kMinimumGrowth);
    const uint32_t capacity = mBufItems + increment;
    if (capacity > mBufItems && capacity <= BlockItemsFor(mBufItems)) {
      std::fill(mBuf + mBufItems, mBuf + capacity, T());
      mBufItems = capacity;
      return true;
    }
    return Reallocate(capacity);
  }

  // Every capacity from one up to the block it yields yields that same
  // block, so a capacity grown into the room still names its block.
  static uint32_t BlockItemsFor(uint32_t capacity) {
    if (!kPlain || capacity < kSpareRoomFrom || capacity > UINT32_MAX / 2 / sizeof(T)) return capacity;
    const uint32_t granule = (uint32_t(1) << (31 - __builtin_clz(capacity))) / kRoomGranules;
    return (capacity + granule - 1) / granule * granule;
  }

  bool Reallocate(uint32_t capacity) {
    if (MoveToBlockFor(capacity)) return true;
    ReportFailure("Universal/SimpleVector", 188, "mBuf");
    return false;
  }

  // Plain elements that are copied in are not cleared first, nor is the room
  // past the capacity, which growth clears as it takes it: a large vector's
  // every move would otherwise write its whole block twice.
  bool MoveToBlockFor(uint32_t capacity) {
    const uint32_t blockItems = BlockItemsFor(capacity);
    T* buffer = kPlain ? new (std::nothrow) T[blockItems] : new (std::nothrow) T[blockItems]();
    if (!buffer) return false;
    const uint32_t kept = std::min(mQtyItems, capacity);
    std::copy(mBuf, mBuf + kept, buffer);
    if (kPlain) std::fill(buffer + kept, buffer + capacity, T());
    delete[] mBuf;
    mBuf = buffer;
    mBufItems = capacity;
    return true;
  }

  static bool ReportBadIndex() {
    ReportFailure("Universal/SimpleVector", 244, "0");
    return false;
  }

  static T& Scratch() {
    static T scratch;
    scratch = T();
    return scratch;
  }
};

static_assert(sizeof(SimpleVector<void*>) == 16, "SimpleVector record");
static_assert(offsetof(SimpleVector<void*>, mGrowStep) == 0 && offsetof(SimpleVector<void*>, mBuf) == 4 &&
                  offsetof(SimpleVector<void*>, mQtyItems) == 8 && offsetof(SimpleVector<void*>, mBufItems) == 12,
              "SimpleVector fields");

}  // namespace kq
