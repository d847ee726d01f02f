#include "files/StreamByteBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kq {

StreamByteBuffer::~StreamByteBuffer() { std::free(mBytes); }

// The capacity doubles, so a long read copies each byte a bounded number of
// times; near the bound it takes only what a read may give.
uint8_t* StreamByteBuffer::Room(uint32_t n) {
  if (n > kLongestStreamText - mSize) return nullptr;
  const uint32_t needed = mSize + n;
  if (needed <= mCapacity) return mBytes + mSize;
  const uint32_t doubled = mCapacity > kLongestStreamText / 2 ? kLongestStreamText : mCapacity * 2;
  const uint32_t capacity = std::max(needed, doubled);
  auto* grown = static_cast<uint8_t*>(std::realloc(mBytes, capacity));
  if (!grown) return nullptr;
  mBytes = grown;
  mCapacity = capacity;
  return mBytes + mSize;
}

bool StreamByteBuffer::Append(const uint8_t* bytes, uint32_t n) {
  if (n == 0) return true;
  uint8_t* room = Room(n);
  if (!room) return false;
  std::memcpy(room, bytes, n);
  Grew(n);
  return true;
}

bool StreamByteBuffer::ToString(TextEncodingCode encoding, TULOstring* made) const {
  return StringTryFromBytes(mBytes, mSize, encoding, made);
}

}  // namespace kq
