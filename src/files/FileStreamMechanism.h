// What the three stream classes share about the mechanism they own: closing
// it while keeping its last error, reading a run of bytes no larger than the
// stream holds, and reporting a nil instance.
#pragma once

#include <cstdint>

#include "files/RandomAccessMechanism.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// True for a live instance; a nil one is reported with the condition "stream".
bool CheckStreamInstance(const void* stream, int line);

// Closes and deletes *mechanism, keeping its last error in *savedError; a
// second call does nothing.
void CloseStreamMechanism(RandomAccessMechanism** mechanism, int32_t* savedError);

// The mechanism's last error while it is open, else the one kept at closing.
int32_t StreamLastError(const RandomAccessMechanism* mechanism, int32_t savedError);

// The operations every stream class has in the same form, over any of the
// three instance records; a nil instance is reported at the caller's line.
template <typename Stream>
RandomAccessMechanism* StreamMechanism(Stream* stream, int line) {
  return CheckStreamInstance(stream, line) ? stream->mechanism : nullptr;
}

template <typename Stream>
void CloseStream(Stream* stream, int line) {
  if (CheckStreamInstance(stream, line)) CloseStreamMechanism(&stream->mechanism, &stream->savedError);
}

template <typename Stream>
int32_t StreamLastErrorOf(Stream* stream, int line) {
  return CheckStreamInstance(stream, line) ? StreamLastError(stream->mechanism, stream->savedError) : 0;
}

template <typename Stream>
bool StreamUsesIOExceptions(Stream* stream, int line) {
  return CheckStreamInstance(stream, line) && stream->useIOExceptions;
}

template <typename Stream>
void SetStreamUsesIOExceptions(Stream* stream, int32_t on, int line) {
  if (CheckStreamInstance(stream, line)) stream->useIOExceptions = on != 0;
}

// The mechanism's handle of that kind; 0 for a closed stream.
template <typename Stream>
int32_t StreamHandle(Stream* stream, int32_t type, int line) {
  RandomAccessMechanism* mechanism = StreamMechanism(stream, line);
  return mechanism ? mechanism->Handle(type) : 0;
}

template <typename Stream>
void FlushStream(Stream* stream, int line) {
  if (RandomAccessMechanism* mechanism = StreamMechanism(stream, line)) mechanism->Flush();
}

// The `aheadCount` bytes the caller read ahead, then up to count bytes from
// the mechanism's position, as one string tagged with the encoding. Memory
// grows only as bytes arrive, so a claimed count larger than the stream costs
// nothing. Reads go on until count bytes came or one brings none, so short
// reads (a pipe, a socket) do not cut the string. More bytes than a read may
// give (kLongestStreamText), or than memory can hold, fail the read: *text is
// nil, the mechanism's last error ENOMEM and the answer false. A stream that
// knows it holds too many fails before reading.
bool ReadStreamBytesAfter(RandomAccessMechanism& mechanism, const uint8_t* ahead, uint32_t aheadCount, uint32_t count,
                          TextEncodingCode encoding, TULOstring* text);

// The same with nothing read ahead; nil for a failed read.
TULOstring ReadStreamBytes(RandomAccessMechanism& mechanism, uint32_t count, TextEncodingCode encoding);

// Fails a read whose text does not fit: the last error ENOMEM, and false.
bool RefuseStreamRead(RandomAccessMechanism& mechanism);

// The bytes between the end and the mechanism's position less the bytes the
// caller read ahead; when the length is unknown, the largest count a string
// can hold and one more, so that a source that never ends fails the read.
uint32_t StreamBytesLeft(RandomAccessMechanism& mechanism, uint32_t readAhead);

}  // namespace kq
