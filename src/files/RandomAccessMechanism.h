// The abstract byte stream under binary and text streams, data files, memory
// block streams and virtual-volume files. Positions and lengths are 64-bit;
// every operation reports failure by its result, the reason (where there is
// one) by the last error code.
#pragma once

#include <cstdint>

namespace kq {

class RandomAccessMechanism {
 public:
  virtual ~RandomAccessMechanism() = default;
  // got, when given, receives the number of bytes read.
  virtual bool Read(void* buffer, uint32_t count, uint32_t* got) = 0;
  virtual bool Write(const void* buffer, uint32_t count) = 0;
  virtual bool Close() = 0;
  virtual bool IsEOF() = 0;
  virtual bool SetPosition(int64_t position) = 0;
  virtual int64_t Length() = 0;
  virtual bool SetLength(int64_t length) = 0;
  virtual int64_t Position() = 0;
  virtual void Flush() {}
  virtual void SwapBytesOn() { swapIntegers = 1; }
  virtual void SwapBytesOff() { swapIntegers = 0; }
  // The operating-system handle of the given kind, -1 for none.
  virtual int32_t Handle(int32_t) { return -1; }

  int32_t lastErrorCode = 0;
  uint8_t scramble = 0;     // rolling-XOR scrambling of the bytes is on
  uint32_t rollingKey = 0;  // below 256
  uint8_t swapIntegers = 0;
  uint8_t swapDoubles = 0;  // with swapIntegers, doubles are reversed too
};

}  // namespace kq
