#include "files/FileStreamMechanism.h"

#include <algorithm>
#include <cerrno>

#include "files/StreamByteBuffer.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

constexpr uint32_t kFirstReadChunk = 4096;
constexpr int64_t kPastLongestString = int64_t{kLongestStringLength} + 1;

}  // namespace

bool CheckStreamInstance(const void* stream, int line) {
  if (stream) return true;
  ReportFailure("Common/FileStreams", line, "stream");
  return false;
}

void CloseStreamMechanism(RandomAccessMechanism** mechanism, int32_t* savedError) {
  RandomAccessMechanism* open = *mechanism;
  if (!open) return;
  open->Close();
  *savedError = open->lastErrorCode;
  *mechanism = nullptr;
  delete open;
}

int32_t StreamLastError(const RandomAccessMechanism* mechanism, int32_t savedError) {
  return mechanism ? mechanism->lastErrorCode : savedError;
}

bool RefuseStreamRead(RandomAccessMechanism& mechanism) {
  mechanism.lastErrorCode = ENOMEM;
  return false;
}

// Whether a read of count more bytes after aheadCount can be told not to fit
// before any is read: the stream knows it holds more than that.
bool KnownNotToFit(RandomAccessMechanism& mechanism, uint32_t aheadCount, uint32_t count) {
  const int64_t room = int64_t{kLongestStreamText} - aheadCount;
  if (count <= room) return false;
  const int64_t length = mechanism.Length();
  return length >= 0 && length - mechanism.Position() > room;
}

// The first chunk is read straight into its final size when the count is
// small; larger counts double the buffer as the data comes.
bool ReadStreamBytesAfter(RandomAccessMechanism& mechanism, const uint8_t* ahead, uint32_t aheadCount, uint32_t count,
                          TextEncodingCode encoding, TULOstring* text) {
  *text = nullptr;
  if (KnownNotToFit(mechanism, aheadCount, count)) return RefuseStreamRead(mechanism);
  StreamByteBuffer bytes;
  if (!bytes.Append(ahead, aheadCount)) return RefuseStreamRead(mechanism);
  uint32_t left = count;
  while (left > 0) {
    const uint32_t want = std::min(left, std::max(bytes.Size() - aheadCount, kFirstReadChunk));
    uint8_t* room = bytes.Room(want);
    if (!room) return RefuseStreamRead(mechanism);
    uint32_t got = 0;
    if (!mechanism.Read(room, want, &got) || got == 0) break;
    got = std::min(got, want);
    bytes.Grew(got);
    left -= got;
  }
  return bytes.ToString(encoding, text) || RefuseStreamRead(mechanism);
}

TULOstring ReadStreamBytes(RandomAccessMechanism& mechanism, uint32_t count, TextEncodingCode encoding) {
  TULOstring text = nullptr;
  ReadStreamBytesAfter(mechanism, nullptr, 0, count, encoding, &text);
  return text;
}

uint32_t StreamBytesLeft(RandomAccessMechanism& mechanism, uint32_t readAhead) {
  const int64_t length = mechanism.Length();
  if (length < 0) return static_cast<uint32_t>(kPastLongestString);
  const int64_t position = mechanism.Position() - readAhead;
  return static_cast<uint32_t>(std::clamp<int64_t>(length - position, 0, kPastLongestString));
}

}  // namespace kq
