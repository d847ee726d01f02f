// A byte stream over a growable memory handle. The stream owns a handle it
// made itself; an attached handle stays its giver's.
#pragma once

#include <cstdint>

#include "files/RandomAccessMechanism.h"
#include "kernel/application/Toolbox.h"

namespace kq {

class FileHandle : public RandomAccessMechanism {
 public:
  FileHandle() = default;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() override;

  // Starts over with a new empty handle of its own.
  void Reset();
  // Streams over the given handle from its start, without owning it.
  void AttachHandle(MemoryHandle* handle);
  // Gives the handle, cut to the data written, to the caller, who then owns
  // it; none after a failed allocation.
  MemoryHandle* DetachHandle();

  bool Read(void* buffer, uint32_t count, uint32_t* got) override;
  bool Write(const void* buffer, uint32_t count) override;
  bool Close() override;
  bool IsEOF() override;
  bool SetPosition(int64_t position) override;
  int64_t Length() override;
  bool SetLength(int64_t length) override;
  int64_t Position() override;

 private:
  void ReleaseOwnedHandle();
  bool EnsureHandle();
  bool Resize(int32_t size);

  uint32_t mCapacity = 0;
  int32_t mPosition = 0;
  int32_t mLength = 0;
  uint8_t mFailed = 0;
  uint8_t mOwnsHandle = 1;
  MemoryHandle* mHandle = nullptr;
};

}  // namespace kq
