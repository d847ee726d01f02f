// The bytes of one read gathered before they become a string. A source that
// never ends (a device, a pipe whose writer goes on, a kernel file that keeps
// producing) must fail the read rather than the process: the buffer grows
// without throwing and refuses to pass the longest text a read may give.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

// The gathered bytes and the string made of them are in memory together, in a
// 32-bit address space that the application, its libraries and GTK share: a
// read whose text would pass 256 MiB cannot be held, and fails before the
// buffer grows past it, long before the address space runs out.
constexpr uint32_t kLongestStreamText = 256u << 20;

class StreamByteBuffer {
 public:
  StreamByteBuffer() = default;
  StreamByteBuffer(const StreamByteBuffer&) = delete;
  StreamByteBuffer& operator=(const StreamByteBuffer&) = delete;
  ~StreamByteBuffer();

  uint32_t Size() const { return mSize; }
  // Room for n more bytes after the gathered ones; nil when the total would
  // pass kLongestStreamText or memory for it cannot be had.
  uint8_t* Room(uint32_t n);
  // Counts n bytes written into the room as gathered.
  void Grew(uint32_t n) { mSize += n; }
  // Room and copy in one; false as for Room.
  bool Append(const uint8_t* bytes, uint32_t n);
  // The gathered bytes as a string with the encoding (nil for none); false
  // when memory for the string cannot be had.
  bool ToString(TextEncodingCode encoding, TULOstring* made) const;

 private:
  uint8_t* mBytes = nullptr;
  uint32_t mSize = 0;
  uint32_t mCapacity = 0;
};

}  // namespace kq
