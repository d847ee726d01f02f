// The run-time's bitmap decoder over any bytes: whatever it accepts has
// drawable bounds and exactly one RGB triple a pixel.
#include "FuzzInput.h"
#include "graphics/BitmapDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kq;
  fuzz::PrepareRuntime();
  DecodedBitmap decoded;
  if (!DecodeBitmap(data, uint32_t(size), &decoded)) return 0;
  FUZZ_CHECK(decoded.width >= 1 && decoded.width <= INT16_MAX);
  FUZZ_CHECK(decoded.height >= 1 && decoded.height <= INT16_MAX);
  FUZZ_CHECK(decoded.rgb.size() == size_t(3) * size_t(decoded.width) * size_t(decoded.height));
  return 0;
}
