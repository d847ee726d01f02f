// Format patterns over numbers: any pattern text, any double.
#include "FuzzInput.h"
#include "lang/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kq;
  fuzz::PrepareRuntime();
  fuzz::FuzzInput input(data, size);
  const double value = input.Double();
  fuzz::OwnedString pattern(input.String());
  fuzz::OwnedString formatted(StringFormat(value, pattern.s));
  fuzz::OwnedString direct(FormatNumber(value, pattern.s));
  // Str-style conversions share the printf core with the patterns.
  fuzz::OwnedString shown(DoubleToString(value, int32_t(input.Byte()) - 2, int32_t(input.Byte()) - 2));
  FUZZ_CHECK(formatted.Bytes() == direct.Bytes());
  return 0;
}
