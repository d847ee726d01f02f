#include "net/SerialBuffers.h"

#include <algorithm>
#include <cstring>

namespace kq {

void SerialBufferAppend(TULOstring* buffer, const uint8_t* bytes, uint32_t count) {
  if (count == 0) return;
  const uint32_t kept = StringLength(*buffer);
  TULOstring grown = nullptr;
  StringAllocate(&grown, kept + count);
  if (!grown) return;
  std::memcpy(StringBytes(&grown), StringBytes(buffer), kept);
  std::memcpy(StringBytes(&grown) + kept, bytes, count);
  grown->encoding = StringEncoding(*buffer);
  StringRelease(*buffer);
  *buffer = grown;
}

void SerialBufferRemoveFront(TULOstring* buffer, uint32_t count) {
  const uint32_t length = StringLength(*buffer);
  if (count == 0 || length == 0) return;
  const uint32_t removed = std::min(count, length);
  TULOstring rest = StringFromBytes(StringBytes(buffer) + removed, length - removed, StringEncoding(*buffer));
  StringRelease(*buffer);
  *buffer = rest;
}

TULOstring SerialBufferFront(TULOstring buffer, uint32_t count, TextEncodingCode encoding) {
  return StringFromBytes(StringBytes(&buffer), std::min(count, StringLength(buffer)), encoding);
}

}  // namespace kq
