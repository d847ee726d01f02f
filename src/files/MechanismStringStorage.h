// A read-only byte stream over the bytes of a run-time string, which it
// holds a reference to until it is closed.
#pragma once

#include <cstdint>

#include "files/MechanismFilePtr.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

constexpr int32_t kStringStreamWriteError = 100;

class StringStorageMechanism final : public FilePtr {
 public:
  StringStorageMechanism() = default;
  ~StringStorageMechanism() override;

  // Drops the present string and streams over this one (nil is an empty stream).
  void SetString(TULOstring s);

  // Refused with last error 100: a string stream is never written.
  bool Write(const void* buffer, uint32_t count) override;
  bool Close() override;
  bool SetLength(int64_t length) override;

 private:
  TULOstring mString = nullptr;
};

}  // namespace kq
