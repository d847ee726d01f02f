// What another program drops: the URI list yields only absolute local paths
// without a NUL, and the drop item has one item per path, or text when there
// is none.
#include "FuzzInput.h"
#include "ui/DropData.h"
#include "ui/DropItem.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  FuzzInput input(data, size);
  const uint32_t info = input.Below(4);
  const std::string bytes = input.Rest();
  const std::vector<std::string> paths = DropLocalPaths(bytes.data(), bytes.size());
  for (const std::string& path : paths) {
    FUZZ_CHECK(!path.empty() && path[0] == '/');
    FUZZ_CHECK(path.find('\0') == std::string::npos);
  }
  DragItem* item = DragItemFromDrop(info, bytes.data(), bytes.size());
  FUZZ_CHECK((item != nullptr) == (info <= kDropString));
  if (!item) return 0;
  const bool files = info == kDropUriList && !paths.empty();
  FUZZ_CHECK(item->itemCount == (files ? static_cast<int32_t>(paths.size()) : 1));
  FUZZ_CHECK(item->currentItem == 0);
  FUZZ_CHECK(files || DragItemTextAvailable(DragItemObject(item)));
  RuntimeUnlockObject(DragItemObject(item));
  return 0;
}
