#include "files/MemoryBlockMechanism.h"

#include <algorithm>
#include <cstring>

#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

constexpr uint32_t kSmallestGrowth = 32;
constexpr uint32_t kLargestGrowth = 1048576;
constexpr int64_t kLargestPosition = 0x7FFFFFFF;
constexpr int64_t kUnknownLength = 0xFFFFFFFF;

}  // namespace

MemoryBlockMechanism::~MemoryBlockMechanism() { Close(); }

void MemoryBlockMechanism::Attach(MemoryBlockObject* block) {
  if (!block) {
    RaiseNilObjectException();
    return;
  }
  Close();
  RuntimeLockObject(&block->header);
  mBlock = block;
  mPosition = 0;
  mLength = static_cast<uint32_t>(block->size);
}

// An owned block is read up to the stream's length and no further than its own bytes.
bool MemoryBlockMechanism::Read(void* buffer, uint32_t count, uint32_t* got) {
  if (got) *got = 0;
  if (!buffer) {
    ReportFailure("../Common/MemoryBlock", 517, "data");
    return false;
  }
  if (count == 0) return true;
  if (!mBlock || !mBlock->data) return false;
  uint32_t n = count;
  if (mBlock->owned) {
    const uint32_t end = std::min(mLength, static_cast<uint32_t>(mBlock->size));
    if (mPosition >= end) return false;
    n = std::min(count, end - mPosition);
  }
  std::memcpy(buffer, mBlock->data + mPosition, n);
  mPosition += n;
  if (got) *got = n;
  return true;
}

// Grows by a step of the block's size, kept to 32 bytes .. 1 MB, or by the
// write and a step when one step is not enough. The block may have been made
// smaller than the position meanwhile; it still grows past the write's end.
bool MemoryBlockMechanism::GrowFor(uint64_t end) {
  const uint64_t size = static_cast<uint32_t>(mBlock->size);
  const uint64_t step = std::clamp<uint64_t>(size, kSmallestGrowth, kLargestGrowth);
  uint64_t grown = size + step;
  if (grown <= end) grown = std::max(size + (end - mPosition) + step, end + 1);
  if (grown > static_cast<uint64_t>(kLargestPosition)) return false;
  memoryBlockSetSize(mBlock, 0, static_cast<int32_t>(grown));
  return mBlock->size == static_cast<int32_t>(grown);
}

bool MemoryBlockMechanism::Write(const void* buffer, uint32_t count) {
  if (!buffer || count == 0) return true;
  if (!mBlock) return false;
  const uint64_t end = uint64_t{mPosition} + count;
  if (mBlock->owned && end >= static_cast<uint32_t>(mBlock->size) && !GrowFor(end)) return false;
  if (!mBlock->data || end > static_cast<uint64_t>(kLargestPosition)) return false;
  std::memcpy(mBlock->data + mPosition, buffer, count);
  mPosition = static_cast<uint32_t>(end);
  mLength = std::max(mLength, mPosition);
  return true;
}

// Only an owned block is cut: a block made from a Ptr would lose its address to a block of zeros.
bool MemoryBlockMechanism::Close() {
  if (mBlock) {
    if (mLength > 0 && mBlock->owned) memoryBlockSetSize(mBlock, 0, static_cast<int32_t>(mLength));
    RuntimeUnlockObject(&mBlock->header);
    mBlock = nullptr;
  }
  mPosition = 0;
  mLength = 0;
  return true;
}

bool MemoryBlockMechanism::IsEOF() {
  if (!mBlock) return true;
  return mBlock->owned && mPosition >= mLength;
}

bool MemoryBlockMechanism::SetPosition(int64_t position) {
  if (!mBlock) return true;
  if (mBlock->owned) position = std::min<int64_t>(position, mBlock->size);
  if (position < 0 || position > kLargestPosition) return false;
  mPosition = static_cast<uint32_t>(position);
  return true;
}

int64_t MemoryBlockMechanism::Length() {
  if (!mBlock) return 0;
  return mBlock->owned ? mLength : kUnknownLength;
}

bool MemoryBlockMechanism::SetLength(int64_t length) {
  if (!mBlock || length < 0 || length > kLargestPosition) return false;
  memoryBlockSetSize(mBlock, 0, static_cast<int32_t>(length));
  if (mBlock->size != length) return false;
  mLength = static_cast<uint32_t>(length);
  return true;
}

int64_t MemoryBlockMechanism::Position() { return mPosition; }

}  // namespace kq
