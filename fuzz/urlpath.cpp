// URLs from outside the process: only an absolute "file://" path without a
// NUL makes an item, and that item's own URL names it again.
#include <memory>

#include "FuzzInput.h"
#include "files/FolderItemImpUnix.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

const char* const kPrefixes[] = {"", "file://", "FILE:///", "file:///tmp/"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  FuzzInput input(data, size);
  const std::string url = std::string(input.Pick(kPrefixes)) + input.Rest();
  OwnedString text(StringFromBytes(url.data(), uint32_t(url.size()), kEncodingUTF8));
  std::unique_ptr<FolderItemImpUnix> item(FolderItemImpFromURLPath(text.s));
  if (!item) return 0;
  const std::string path = item->PathText();
  FUZZ_CHECK(!path.empty() && path[0] == '/');
  FUZZ_CHECK(path.find('\0') == std::string::npos);
  OwnedString own(item->URLPath());
  FUZZ_CHECK(StringLength(own.s) >= 8 && std::string(StringCStringConst(&own.s), 7) == "file://");
  return 0;
}
