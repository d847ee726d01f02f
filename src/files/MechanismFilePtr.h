// A read-only byte stream over a buffer that belongs to someone else.
#pragma once

#include <cstdint>

#include "files/RandomAccessMechanism.h"

namespace kq {

class FilePtr : public RandomAccessMechanism {
 public:
  FilePtr() = default;
  FilePtr(const FilePtr&) = delete;
  FilePtr& operator=(const FilePtr&) = delete;

  // Streams over length bytes at data from their start.
  void SetBuffer(const void* data, int32_t length);

  bool Read(void* buffer, uint32_t count, uint32_t* got) override;
  // Refused, with a failed check.
  bool Write(const void* buffer, uint32_t count) override;
  bool Close() override;
  bool IsEOF() override;
  bool SetPosition(int64_t position) override;
  int64_t Length() override;
  // Refused, with a failed check.
  bool SetLength(int64_t length) override;
  int64_t Position() override;

 private:
  const uint8_t* mData = nullptr;
  int32_t mPosition = 0;
  int32_t mLength = 0;
};

}  // namespace kq
