// A host file in memory for virtual-volume tests: its bytes can be read and
// damaged directly, and the volume sees every change.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "files/RandomAccessMechanism.h"
#include "kernel/strings/ByteOrder.h"

namespace kq::test {

class VolumeDisk final : public RandomAccessMechanism {
 public:
  explicit VolumeDisk(std::vector<uint8_t>& bytes) : mBytes(bytes) { swapIntegers = swapDoubles = 1; }

  bool Read(void* buffer, uint32_t count, uint32_t* got) override {
    ++reads;
    uint64_t available = mPosition < mBytes.size() ? mBytes.size() - mPosition : 0;
    uint32_t n = static_cast<uint32_t>(count < available ? count : available);
    if (n) std::memcpy(buffer, mBytes.data() + mPosition, n);
    mPosition += n;
    if (got) *got = n;
    return n == count;
  }
  bool Write(const void* buffer, uint32_t count) override {
    if (refusal) {
      lastErrorCode = refusal;
      return false;
    }
    // A writer killed in this write leaves part of it, and nothing after it.
    if (++writes > stopAtWrite && stopAtWrite >= 0) {
      if (writes > stopAtWrite + 1) return true;
      count /= 2;
    }
    if (mPosition + count > mBytes.size()) mBytes.resize(mPosition + count);
    if (count) std::memcpy(mBytes.data() + mPosition, buffer, count);
    mPosition += count;
    return true;
  }
  bool Close() override { return true; }
  bool IsEOF() override { return mPosition >= mBytes.size(); }
  bool SetPosition(int64_t position) override {
    if (position < 0) return false;
    mPosition = static_cast<uint64_t>(position);
    return true;
  }
  int64_t Length() override { return static_cast<int64_t>(mBytes.size()); }
  bool SetLength(int64_t length) override {
    mBytes.resize(static_cast<size_t>(length));
    return true;
  }
  int64_t Position() override { return static_cast<int64_t>(mPosition); }

  // When set, every write fails with this error, as on a full disk.
  int32_t refusal = 0;
  // The calls that reached the host file.
  int64_t reads = 0;
  int64_t writes = 0;
  // When set, the writer is stopped during the write after that many: half
  // its bytes land, and none of the writes the writer goes on making.
  int64_t stopAtWrite = -1;

 private:
  std::vector<uint8_t>& mBytes;
  uint64_t mPosition = 0;
};

// Where the record of an item begins in a volume's bytes: the data of the
// first block of its file. 0 when there is none.
inline size_t RecordOffset(const std::vector<uint8_t>& bytes, uint32_t fileID) {
  for (size_t at = 8; at + 28 <= bytes.size();) {
    if (ReadUInt32BE(&bytes[at + 4]) == fileID && ReadUInt32BE(&bytes[at + 8]) == 0) return at + 28;
    const double length = LoadSwappedDouble(&bytes[at + 12]);
    if (!(length >= 28)) return 0;
    at += static_cast<size_t>(length);
  }
  return 0;
}

}  // namespace kq::test
