// Styled text that another client puts on the clipboard: what is read as
// styled text is UTF-8 with one whole style record per byte, and writes back
// to the very bytes it was read from.
#include <cstring>

#include "FuzzInput.h"
#include "text/StyleData.h"
#include "text/StyledClipboardData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kq;
  fuzz::PrepareRuntime();
  TULOstring text = nullptr, style = nullptr;
  if (!ReadStyledClipboardBytes(data, static_cast<uint32_t>(size), &text, &style)) return 0;
  FUZZ_CHECK(IsWholeStyleData(StringBytes(&style), StringLength(style), StringLength(text)));
  TULOstring written = StyledClipboardBytes(text, style);
  FUZZ_CHECK(StringLength(written) == size);
  FUZZ_CHECK(std::memcmp(StringBytes(&written), data, size) == 0);
  StringRelease(written);
  StringRelease(text);
  StringRelease(style);
  return 0;
}
