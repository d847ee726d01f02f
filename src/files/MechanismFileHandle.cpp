/*
 * Keeps a stream's bytes in a memory handle that grows as data is written. Write secures a handle,
 * enlarges it if needed, copies the bytes and scrambles the stored copy; Read and SetPosition
 * leave the work to the span helpers. The position stays within the length, and the length within
 * the capacity.
 */
#include "files/MechanismFileHandle.h"

#include <algorithm>
#include <cstring>

#include "files/MechanismScramble.h"
#include "files/MechanismSpan.h"

namespace kq {
namespace {

// Spare room added on each growth, so small writes don't each resize the handle: a first write of
// 100 bytes reserves 2148.
constexpr int64_t kGrowthBeyondWrite = 2048;
constexpr int64_t kLargestSize = 0x7FFFFFFF;

}  // namespace

FileHandle::~FileHandle() { ReleaseOwnedHandle(); }

// An attached handle is merely forgotten, since its giver still owns it.
void FileHandle::ReleaseOwnedHandle() {
  if (mOwnsHandle && mHandle) DisposeHandle(mHandle);
  mHandle = nullptr;
}

void FileHandle::Reset() {
  ReleaseOwnedHandle();
  mHandle = NewHandle(0);
  mOwnsHandle = 1;
  mCapacity = 0;
  mPosition = 0;
  mLength = 0;
  mFailed = 0;
}

void FileHandle::AttachHandle(MemoryHandle* handle) {
  ReleaseOwnedHandle();
  mHandle = handle;
  mOwnsHandle = 0;
  mPosition = 0;
  mLength = GetHandleSize(handle);
  mCapacity = static_cast<uint32_t>(mLength);
}

MemoryHandle* FileHandle::DetachHandle() {
  if (mFailed) return nullptr;
  // Cuts off the spare room, so the handle's size equals the data's length.
  if (mHandle && mCapacity != static_cast<uint32_t>(mLength)) SetHandleSize(mHandle, mLength);
  MemoryHandle* handle = mHandle;
  // Dropping the pointer keeps the destructor from disposing of the caller's handle.
  mHandle = nullptr;
  mCapacity = 0;
  mPosition = 0;
  mLength = 0;
  return handle;
}

// A stream with data but no handle lost its handle to an allocation: it stays failed.
bool FileHandle::EnsureHandle() {
  if (mHandle) return true;
  if (mLength == 0) mHandle = NewHandle(0);
  if (!mHandle) {
    mFailed = 1;
    return false;
  }
  mOwnsHandle = 1;
  return true;
}

// Leaves everything as it was when memory runs out.
bool FileHandle::Resize(int32_t size) {
  SetHandleSize(mHandle, size);
  // The size is read back because it shows whether the request was met.
  if (GetHandleSize(mHandle) != size) return false;
  mCapacity = static_cast<uint32_t>(size);
  return true;
}

bool FileHandle::Read(void* buffer, uint32_t count, uint32_t* got) {
  return MechanismReadSpan(*this, mHandle ? mHandle->data : nullptr, mLength, &mPosition, buffer, count, got);
}

bool FileHandle::Write(const void* buffer, uint32_t count) {
  if (mFailed || !EnsureHandle()) return false;
  const int64_t end = int64_t{mPosition} + count;
  // Leaves room for the growth, so the sum below still fits in an int32_t.
  if (end > kLargestSize - kGrowthBeyondWrite) return false;
  if (end > mLength) {
    if (end > mCapacity && !Resize(static_cast<int32_t>(end + kGrowthBeyondWrite))) return false;
    mLength = static_cast<int32_t>(end);
  }
  if (count == 0) return true;
  // Taken after the resize, which may have moved the data.
  uint8_t* stored = mHandle->data + mPosition;
  std::memcpy(stored, buffer, count);
  MechanismScrambleStored(*this, stored, count);
  mPosition = static_cast<int32_t>(end);
  return true;
}

bool FileHandle::Close() { return !mFailed; }

bool FileHandle::IsEOF() { return mPosition >= mLength; }

bool FileHandle::SetPosition(int64_t position) { return MechanismSeekSpan(mLength, &mPosition, position); }

int64_t FileHandle::Length() { return mLength; }

// Bytes that a longer length brings into view read as zeros, never as stale memory.
bool FileHandle::SetLength(int64_t length) {
  if (length < 0 || length > kLargestSize) return false;
  // Shrinking keeps the capacity, and growth here adds no spare room.
  if (length > mCapacity && (!EnsureHandle() || !Resize(static_cast<int32_t>(length)))) return false;
  if (length > mLength) std::memset(mHandle->data + mLength, 0, static_cast<size_t>(length - mLength));
  mLength = static_cast<int32_t>(length);
  // A cut below the position pulls it back to the new end.
  mPosition = std::min(mPosition, mLength);
  return true;
}

int64_t FileHandle::Position() { return mPosition; }

}  // namespace kq
