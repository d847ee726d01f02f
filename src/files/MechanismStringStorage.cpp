/*
 * Streams over a string's bytes while holding a share of it; writes and length changes are refused
 * with an error code.
 */
#include "files/MechanismStringStorage.h"

namespace kq {

StringStorageMechanism::~StringStorageMechanism() { Close(); }

void StringStorageMechanism::SetString(TULOstring s) {
  // Shared before the old string is released, in case both are the same.
  TULOstring kept = StringShare(s);
  StringRelease(mString);
  mString = kept;
  SetBuffer(mString ? StringBytes(&mString) : nullptr, static_cast<int32_t>(StringLength(mString)));
}

bool StringStorageMechanism::Write(const void*, uint32_t) {
  lastErrorCode = kStringStreamWriteError;
  return false;
}

bool StringStorageMechanism::Close() {
  StringRelease(mString);
  mString = nullptr;
  // Drops the pointer into the released string's bytes.
  SetBuffer(nullptr, 0);
  return true;
}

bool StringStorageMechanism::SetLength(int64_t) {
  lastErrorCode = kStringStreamWriteError;
  return false;
}

}  // namespace kq
