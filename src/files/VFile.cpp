/*
 * Maps stream positions, counted from the start of an item's data, onto a container handle, where
 * that data begins at kItemDataStart. mPosition follows the container cursor; when mReseek is set
 * the two may have parted, and the next Read or Write seeks first. The length is kept in memory
 * and compared with the stored double at offset 0 on Flush and Close. Close clears mVolume, which
 * is what IsClosed tests.
 */
#include "files/VFile.h"

#include <cerrno>
#include <cmath>

#include "files/VHFSVolume.h"

namespace kq {
namespace {

// A stored length is a double from the host file; it is cut to what the
// stream can address.
int32_t StreamLength(double stored) {
  // The negated test also turns NaN into 0. Below, a fraction is dropped, so 12.7 gives 12.
  if (!(stored > 0)) return 0;
  if (stored >= 2147483647.0) return 2147483647;
  return static_cast<int32_t>(stored);
}

}  // namespace

VFile::VFile(VFSVolume* volume, RuntimeObjectHeader* owner, int16_t handle, double length, bool readOnly)
    : mVolume(volume), mOwner(owner), mHandle(handle), mLength(StreamLength(length)), mReadOnly(readOnly) {
  if (mOwner) RuntimeLockObject(mOwner);
}

VFile::~VFile() {
  if (!IsClosed()) Close();
}

bool VFile::SeekIfFlagged() { return !mReseek || SetPosition(mPosition); }

bool VFile::Read(void* buffer, uint32_t count, uint32_t* got) {
  if (got) *got = 0;
  if (IsClosed()) return false;
  // A read across the end is cut short and still succeeds: with length 100 and position 90, asking
  // for 50 gives 10 bytes and true.
  uint32_t left = mPosition < mLength ? static_cast<uint32_t>(mLength - mPosition) : 0;
  uint32_t wanted = count < left ? count : left;
  if (!SeekIfFlagged()) return false;
  uint32_t read = wanted;
  bool ok = mVolume->ReadBytes(mHandle, &read, buffer);
  mPosition += static_cast<int32_t>(read);
  if (got) *got = read;
  return ok;
}

bool VFile::Write(const void* buffer, uint32_t count) {
  if (IsClosed()) return false;
  if (mReadOnly) {
    lastErrorCode = EBADF;
    return false;
  }
  // mPosition stays within 0 and INT32_MAX, so the subtraction cannot go negative.
  if (count > static_cast<uint32_t>(INT32_MAX - mPosition)) {
    lastErrorCode = EFBIG;
    return false;
  }
  if (!SeekIfFlagged() || !mVolume->WriteBytes(mHandle, buffer, count)) {
    const int32_t hostError = mVolume->HostError();
    lastErrorCode = hostError ? hostError : EIO;
    return false;
  }
  mPosition += static_cast<int32_t>(count);
  if (mPosition > mLength) mLength = mPosition;
  return true;
}

bool VFile::SetPosition(int64_t position) {
  if (IsClosed() || position < 0 || position > INT32_MAX) return false;
  if (!mVolume->Seek(mHandle, static_cast<double>(position) + kItemDataStart)) return false;
  mPosition = static_cast<int32_t>(position);
  mReseek = 0;
  return true;
}

bool VFile::IsEOF() { return mPosition >= mLength; }
int64_t VFile::Length() { return mLength; }
int64_t VFile::Position() { return mPosition; }

bool VFile::SetLength(int64_t length) {
  if (mReadOnly) {
    lastErrorCode = EBADF;
    return false;
  }
  if (length < 0 || length > INT32_MAX) return false;
  mLength = static_cast<int32_t>(length);
  return true;
}

bool VFile::WriteLengthBack() {
  if (mReadOnly) return true;
  double stored = 0;
  if (!mVolume->Seek(mHandle, 0) || !mVolume->ReadDouble(mHandle, &stored)) return false;
  // The container cursor now stands in the record and no longer at mPosition.
  mReseek = 1;
  if (stored == mLength) return true;
  return mVolume->Seek(mHandle, 0) && mVolume->WriteDouble(mHandle, mLength);
}

void VFile::Flush() {
  if (IsClosed()) return;
  WriteLengthBack();
  mVolume->Flush();
}

bool VFile::Close() {
  if (IsClosed()) return false;
  bool written = WriteLengthBack();
  mVolume->CloseFile(mHandle);
  mHandle = -1;
  mVolume = nullptr;
  // Unlocking may free the owner and with it the volume, so it comes after the last use of
  // mVolume.
  if (mOwner) RuntimeUnlockObject(mOwner);
  mOwner = nullptr;
  return written;
}

}  // namespace kq
