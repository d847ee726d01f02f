#include "files/FileStreamMechanism.h"

#include <algorithm>
#include <vector>

#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

constexpr uint32_t kFirstReadChunk = 4096;
constexpr int64_t kLargestStringLength = 0x7FFFFFFF;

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

// The first chunk is read straight into its final size when the count is
// small; larger counts double the buffer as the data comes.
TULOstring ReadStreamBytes(RandomAccessMechanism& mechanism, uint32_t count, TextEncodingCode encoding) {
  std::vector<uint8_t> bytes;
  uint32_t have = 0;
  while (have < count) {
    const uint32_t want = std::min(count - have, std::max(have, kFirstReadChunk));
    bytes.resize(have + want);
    uint32_t got = 0;
    if (!mechanism.Read(bytes.data() + have, want, &got) || got == 0) break;
    have += std::min(got, want);
  }
  return StringFromBytes(bytes.data(), have, encoding);
}

uint32_t StreamBytesLeft(RandomAccessMechanism& mechanism, uint32_t readAhead) {
  const int64_t length = mechanism.Length();
  if (length < 0) return static_cast<uint32_t>(kLargestStringLength);
  const int64_t position = mechanism.Position() - readAhead;
  return static_cast<uint32_t>(std::clamp<int64_t>(length - position, 0, kLargestStringLength));
}

}  // namespace kq
