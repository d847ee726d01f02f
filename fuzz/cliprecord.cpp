// Selection data that another client hands over where this process keeps its
// private clipboard records: only this process's own record, byte for byte,
// is answered, and nothing in the received bytes is followed.
#include <vector>

#include "FuzzInput.h"
#include "ui/ClipboardRecords.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

uint8_t gOwnBytes[4] = {'o', 'w', 'n', 0};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  FuzzInput input(data, size);
  RawDataRecord raw{kEncodingUTF8, sizeof gOwnBytes, gOwnBytes};
  PictureRecord picture{4, 1, 1, gOwnBytes};
  const bool offersPicture = input.Flag();
  const void* offered = offersPicture ? static_cast<const void*>(&picture) : static_cast<const void*>(&raw);
  const uint32_t offeredSize = offersPicture ? sizeof picture : sizeof raw;
  // Either the input's own bytes, or a copy of the offered record with one byte changed or none.
  std::vector<uint8_t> received;
  if (input.Flag()) {
    const auto* own = static_cast<const uint8_t*>(offered);
    received.assign(own, own + offeredSize);
    const uint32_t at = input.Below(offeredSize + 1);
    if (at < offeredSize) received[at] ^= input.Byte();
  } else {
    received = input.RestAsVector();
  }
  const int32_t length = received.empty() ? -1 + int32_t(input.Flag()) : int32_t(received.size());
  const void* answer = ClipboardRecordReceived(received.data(), length, offered, offeredSize);
  FUZZ_CHECK(answer == nullptr || answer == offered);
  if (answer) {
    FUZZ_CHECK(received.size() == offeredSize);
    FUZZ_CHECK(std::memcmp(received.data(), offered, offeredSize) == 0);
  }
  return 0;
}
