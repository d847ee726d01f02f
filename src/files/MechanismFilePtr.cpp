/*
 * Reads and seeks through the span helpers over a borrowed buffer, which must outlive its use here
 * since no bytes are copied. Changing calls report a failure and return false.
 */
#include "files/MechanismFilePtr.h"

#include <algorithm>

#include "files/MechanismSpan.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {

void FilePtr::SetBuffer(const void* data, int32_t length) {
  mData = static_cast<const uint8_t*>(data);
  mPosition = 0;
  // Null data or a negative length gives an empty stream, so reads end before touching the
  // pointer.
  mLength = data ? std::max(length, 0) : 0;
}

bool FilePtr::Read(void* buffer, uint32_t count, uint32_t* got) {
  return MechanismReadSpan(*this, mData, mLength, &mPosition, buffer, count, got);
}

bool FilePtr::Write(const void*, uint32_t) {
  ReportFailure("Universal/FilePtr", __LINE__, "0");
  return false;
}

bool FilePtr::Close() { return true; }

bool FilePtr::IsEOF() { return mPosition >= mLength; }

bool FilePtr::SetPosition(int64_t position) { return MechanismSeekSpan(mLength, &mPosition, position); }

int64_t FilePtr::Length() { return mLength; }

bool FilePtr::SetLength(int64_t) {
  ReportFailure("Universal/FilePtr", __LINE__, "0");
  return false;
}

int64_t FilePtr::Position() { return mPosition; }

}  // namespace kq
