// The stream over one file's data inside a virtual volume. It keeps the
// volume's owner object alive while open, so the volume outlives the stream.
// The data length lives in the item's record and reaches it on Flush and Close.
#pragma once

#include <cstdint>

#include "files/RandomAccessMechanism.h"
#include "files/VFSVolume.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

class VFile final : public RandomAccessMechanism {
 public:
  // Takes over an open container handle standing at the data's start.
  VFile(VFSVolume* volume, RuntimeObjectHeader* owner, int16_t handle, double length, bool readOnly);
  VFile(const VFile&) = delete;
  VFile& operator=(const VFile&) = delete;
  ~VFile() override;

  bool Read(void* buffer, uint32_t count, uint32_t* got) override;
  // Refused with EBADF on a stream opened for reading only, as on a disk file;
  // a failure of the host file leaves its reason, or EIO, as the last error.
  bool Write(const void* buffer, uint32_t count) override;
  bool Close() override;
  bool IsEOF() override;
  bool SetPosition(int64_t position) override;
  int64_t Length() override;
  // Keeps the blocks: the chain of a file never shrinks.
  bool SetLength(int64_t length) override;
  int64_t Position() override;
  void Flush() override;

 private:
  bool IsClosed() const { return mVolume == nullptr; }
  bool SeekIfFlagged();
  bool WriteLengthBack();

  VFSVolume* mVolume;
  RuntimeObjectHeader* mOwner;
  int16_t mHandle;
  int32_t mPosition = 0;
  uint8_t mReseek = 1;
  int32_t mLength;
  uint8_t mReadOnly;
};

}  // namespace kq
