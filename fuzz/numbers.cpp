// Val, CDbl, CLong and the number parser over any text in any encoding, and
// the round trips that must give a number back unchanged.
#include <cmath>

#include "FuzzInput.h"
#include "lang/NumberText.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

// Seventeen significant digits name every double exactly.
void CheckDoubleRoundTrip(double value) {
  if (!std::isfinite(value)) return;
  const std::string text = NumberToFixedOrExp(false, 17, value);
  OwnedString written(StringFromBytes(text.data(), uint32_t(text.size()), kEncodingASCII));
  FUZZ_CHECK(StringVal(written.s) == value);
}

void CheckIntegerRoundTrip(int32_t value) {
  OwnedString written(StringStrInt32(value));
  FUZZ_CHECK(runCLong(written.s) == value);
  FUZZ_CHECK(StringVal(written.s) == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  FuzzInput input(data, size);
  CheckDoubleRoundTrip(input.Double());
  CheckIntegerRoundTrip(int32_t(input.U32()));
  OwnedString text(input.String());
  bool error = false;
  const double parsed = StringParseNumber(text.s, &error);
  FUZZ_CHECK(StringVal(text.s) == parsed || (std::isnan(parsed) && std::isnan(StringVal(text.s))));
  runCDbl(text.s);
  runCLong(text.s);
  return 0;
}
