// SaveInfo blobs from outside the process: the reader takes any bytes, with
// or without an item to resolve relative paths against, and never reads past
// the blob. A blob it wrote itself reads back to the same path.
#include <memory>

#include "FuzzInput.h"
#include "files/FolderItemImpUnix.h"
#include "files/SaveInfo.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

const char kMagic[] = {'\x00', '\xF1', '\xD1', '\x73', '\x01'};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  FuzzInput input(data, size);
  const bool withMagic = input.Flag();
  const bool withBase = input.Flag();
  const std::string blob = (withMagic ? std::string(kMagic, sizeof kMagic) : std::string()) + input.Rest();
  OwnedString text(StringFromBytes(blob.data(), uint32_t(blob.size()), kEncodingUnspecified));
  std::unique_ptr<FolderItemImpUnix> base(withBase ? FolderItemImpFromPath("/tmp/") : nullptr);
  std::unique_ptr<FolderItemImpUnix> item(FolderItemImpUnixFromSaveInfo(text.s, base.get()));
  if (item) {
    FUZZ_CHECK(!item->PathText().empty());
    FUZZ_CHECK(item->PathText().find('\0') == std::string::npos);
    OwnedString again(item->SaveInfo(nullptr, kSaveInfoAbsolutePath));
    std::unique_ptr<FolderItemImpUnix> reread(FolderItemImpUnixFromSaveInfo(again.s, nullptr));
    FUZZ_CHECK(reread && reread->PathText() == item->PathText());
  }
  return 0;
}
