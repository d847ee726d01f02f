/*
 * Serves text reads from a read-ahead buffer inside the stream object, which TextInputRefill fills
 * from the mechanism. The bytes between bufferPosition and bufferCount have left the mechanism but
 * have not been handed out, so the position, end-of-stream and read functions count them before
 * they rely on the mechanism. Whatever moves the mechanism must also refill or empty the buffer,
 * or old bytes would be given out as new ones.
 */
#include "files/TextInputStream.h"

#include <algorithm>
#include <cstring>

#include "files/TextInputStreamAccess.h"

namespace kq {

TextEncodingCode TextInputEncoding(const TextInputStreamObject* stream, TextEncodingObject* encoding) {
  return GetEncodingFromTEObject(encoding ? encoding : stream->encoding);
}

// The kept bytes must be the last ones in the buffer. With bufferCount 1024 and kept 3, bytes 1021
// to 1023 move to the front and at most 1021 new ones follow; memmove allows the two ranges to
// overlap.
uint32_t TextInputRefill(TextInputStreamObject* stream, uint32_t kept) {
  if (kept) std::memmove(stream->buffer, stream->buffer + stream->bufferCount - kept, kept);
  uint32_t got = 0;
  stream->mechanism->Read(stream->buffer + kept, kTextInputBufferSize - kept, &got);
  // A count past the free space would put bufferCount out of bounds, and TextInputUnread would
  // then report nothing unread.
  got = std::min(got, kTextInputBufferSize - kept);
  stream->bufferPosition = 0;
  stream->bufferCount = static_cast<int32_t>(kept + got);
  return got;
}

void TextInputStreamInitializer(RuntimeObjectHeader* object) {
  auto* stream = reinterpret_cast<TextInputStreamObject*>(object);
  stream->encoding = TextEncodingObjectForCode(kEncodingUTF8);
  stream->savedError = 0;
  stream->byteOrderMark = kByteOrderMarkUnread;
}

void TextInputStreamDestructor(RuntimeObjectHeader* object) {
  auto* stream = reinterpret_cast<TextInputStreamObject*>(object);
  TextInputStreamClose(stream);
  RuntimeUnlockObject(reinterpret_cast<RuntimeObjectHeader*>(stream->encoding));
  stream->encoding = nullptr;
}

uint64_t TextInputStreamGetPosition(TextInputStreamObject* stream, uint32_t) {
  RandomAccessMechanism* mechanism = StreamMechanism(stream, __LINE__);
  if (!mechanism) return 0;
  // The mechanism stands after the read-ahead: at 1024 with 1000 bytes unread, the application is
  // at 24.
  return static_cast<uint64_t>(mechanism->Position() - TextInputUnread(stream));
}

void TextInputStreamSetPosition(TextInputStreamObject* stream, uint32_t, uint64_t position) {
  RandomAccessMechanism* mechanism = StreamMechanism(stream, __LINE__);
  if (!mechanism) return;
  mechanism->SetPosition(static_cast<int64_t>(position));
  // Keeping 0 bytes drops the read-ahead of the old position.
  TextInputRefill(stream, 0);
  // A move elsewhere keeps the byte order already found, since the mark stands only at the start.
  if (position == 0) stream->byteOrderMark = kByteOrderMarkUnread;
}

int32_t TextInputStreamLastErrorGetter(TextInputStreamObject* stream) { return StreamLastErrorOf(stream, __LINE__); }

bool TextInputStreamEOF(TextInputStreamObject* stream) {
  RandomAccessMechanism* mechanism = StreamMechanism(stream, __LINE__);
  // A 10-byte file can sit whole in the buffer with the mechanism at its end, yet bytes are still
  // to come.
  if (!mechanism || TextInputUnread(stream) > 0) return false;
  return mechanism->IsEOF();
}

void TextInputStreamClose(TextInputStreamObject* stream) { CloseStream(stream, __LINE__); }

bool TextInputStreamGetUseIOExceptions(TextInputStreamObject* stream) {
  return StreamUsesIOExceptions(stream, __LINE__);
}

void TextInputStreamSetUseIOExceptions(TextInputStreamObject* stream, int32_t on) {
  SetStreamUsesIOExceptions(stream, on, __LINE__);
}

int32_t TextInputStreamHandleGetter(TextInputStreamObject* stream, int32_t type) {
  return StreamHandle(stream, type, __LINE__);
}

// The read-ahead bytes come first; the rest is read straight from the
// mechanism, and memory grows only as bytes arrive. A read that fails keeps
// the read-ahead bytes for the next one.
TULOstring TextInputStreamRead(TextInputStreamObject* stream, int32_t count, TextEncodingObject* encoding) {
  RandomAccessMechanism* mechanism = StreamMechanism(stream, __LINE__);
  if (!mechanism || count < 1) return nullptr;
  const TextEncodingCode code = TextInputEncoding(stream, encoding);
  const uint32_t wanted = static_cast<uint32_t>(count);
  const uint32_t unread = TextInputUnread(stream);
  // With nothing unread, bufferPosition may be out of bounds, so it is not used.
  const uint8_t* ahead = stream->buffer + (unread ? stream->bufferPosition : 0);
  if (unread >= wanted) {
    stream->bufferPosition += static_cast<int32_t>(wanted);
    return StringFromBytes(ahead, wanted, code);
  }
  TULOstring text = nullptr;
  // For 1000 bytes wanted and 24 unread, 976 are asked of the mechanism.
  if (!ReadStreamBytesAfter(*mechanism, ahead, unread, wanted - unread, code, &text)) return nullptr;
  stream->bufferPosition = stream->bufferCount = 0;
  return text;
}

TULOstring TextInputStreamReadAll(TextInputStreamObject* stream, TextEncodingObject* encoding) {
  RandomAccessMechanism* mechanism = StreamMechanism(stream, __LINE__);
  if (!mechanism) return nullptr;
  const uint32_t left = StreamBytesLeft(*mechanism, TextInputUnread(stream));
  // Read takes the read-ahead bytes first, so they are passed into the count above; nothing left
  // gives nil.
  return left ? TextInputStreamRead(stream, static_cast<int32_t>(left), encoding) : nullptr;
}

}  // namespace kq
