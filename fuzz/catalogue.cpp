// The message catalogue reader over any bytes: every text it hands over lies
// inside them, and each pair has its own table entry.
#include "FuzzInput.h"
#include "lang/MessageCatalogue.h"

namespace {

struct Reading {
  uint32_t size;
  uint64_t pairs = 0;
};

void Take(kq::TULOstring source, kq::TULOstring translation, void* context) {
  auto* reading = static_cast<Reading*>(context);
  FUZZ_CHECK(kq::StringLength(source) <= reading->size && kq::StringLength(translation) <= reading->size);
  ++reading->pairs;
  FUZZ_CHECK(reading->pairs * 8 <= reading->size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kq::fuzz::PrepareRuntime();
  Reading reading{uint32_t(size)};
  kq::ReadMessageCatalogue(data, uint32_t(size), &Take, &reading);
  return 0;
}
