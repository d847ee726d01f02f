// The loader's reading of an executable image and its planning of the
// payload's imports, resources, options and symbols. An input that is not an
// ELF image is taken as the payload section itself and wrapped in one, so that
// the fuzzer reaches the records without first learning the ELF tables.
#include <cstring>
#include <vector>

#include "FuzzInput.h"
#include "kernel/LoaderPayloadImage.h"
#include "kernel/loader/LoaderImportRecords.h"
#include "kernel/loader/LoaderPlan.h"

namespace {

using namespace kq;

bool Inside(const ByteView& outer, const ByteView& inner) {
  return inner.size == 0 || (inner.bytes >= outer.bytes && outer.Holds(uint32_t(inner.bytes - outer.bytes), inner.size));
}

// Whatever the plan accepts, the later steps patch and read without checks.
void CheckPlan(const PayloadBlocks& blocks, const LoadPlan& plan) {
  // No code byte is patched twice: the claims must hold across their words.
  std::vector<bool> patched(blocks[kBlockCode].size, false);
  ImportReader reader(plan.imports);
  for (ImportRecord import; reader.Next(&import);) {
    ForEachSite(plan.imports, import, [&](uint32_t site) {
      FUZZ_CHECK(blocks[kBlockCode].Holds(site, 4));
      for (uint32_t byte = site; byte < site + 4; ++byte) {
        FUZZ_CHECK(!patched[byte]);
        patched[byte] = true;
      }
    });
  }
  const ByteView& resources = blocks[kBlockResources];
  for (const ResourceRecord& record : plan.resources) {
    FUZZ_CHECK(resources.Holds(record.dataOffset, record.size));
    FUZZ_CHECK(!record.named || resources.TerminatedFrom(record.nameOffset));
  }
  for (const OptionRecord& record : plan.options) FUZZ_CHECK(blocks[kBlockOptions].Holds(record.offset, record.length));
  for (const SymbolRecord& record : plan.symbols) FUZZ_CHECK(blocks[kBlockSymbols].TerminatedFrom(record.nameOffset));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::PrepareRuntime();
  const test::Bytes input(data, data + size);
  const bool isImage = size >= 4 && std::memcmp(data, "\x7f" "ELF", 4) == 0;
  const test::Bytes image = isImage ? input : test::ElfImage({{kPayloadSectionName, input}});
  const ByteView view = test::ViewOf(image);
  PayloadBlocks blocks;
  std::string error;
  if (ReadPayloadFromImage(view, &blocks, &error) != PayloadSearch::kFound) return 0;
  for (const ByteView& block : blocks.blocks) FUZZ_CHECK(Inside(view, block));
  LoadPlan plan;
  if (PlanPayload(blocks, &plan, &error)) {
    CheckPlan(blocks, plan);
  } else {
    FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos);
  }
  return 0;
}
