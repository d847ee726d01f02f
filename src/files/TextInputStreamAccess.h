// What the TextInputStream functions share about an instance's read-ahead buffer.
#pragma once

#include "files/FileStreamMechanism.h"
#include "files/FileStreams.h"

namespace kq {

// The read-ahead bytes not yet given out, 0 when the fields are out of the buffer's bounds.
inline uint32_t TextInputUnread(const TextInputStreamObject* stream) {
  const int32_t position = stream->bufferPosition;
  const int32_t count = stream->bufferCount;
  if (position < 0 || count > static_cast<int32_t>(kTextInputBufferSize) || position > count) return 0;
  return static_cast<uint32_t>(count - position);
}

// The encoding a read gives its text: the argument's, else the stream's.
TextEncodingCode TextInputEncoding(const TextInputStreamObject* stream, TextEncodingObject* encoding);

// Reads the buffer anew from the mechanism, keeping the first `kept` unread
// bytes (fewer than a UTF-16 or UTF-32 unit) in front; the count of
// bytes the fill brought.
uint32_t TextInputRefill(TextInputStreamObject* stream, uint32_t kept);

}  // namespace kq
