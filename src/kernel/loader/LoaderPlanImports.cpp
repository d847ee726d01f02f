#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kernel/loader/ExportIndex.h"
#include "kernel/loader/ImportNameText.h"
#include "kernel/loader/LoaderImportRecords.h"
#include "kernel/loader/LoaderPlan.h"
#include "kernel/strings/StringRecord.h"

namespace kq {
namespace {

using namespace import_records;

constexpr uint32_t kSiteSize = 4;
// The code bytes that sites take, one bit each, as each fresh page is dear to
// touch under an emulator. A site's four bits lie within the word at its
// byte of bits, so a claim tests and marks one word. No byte may be patched
// twice, so a chain that loops, or runs into another import's site, is
// refused, and every walk ends within code size / 4 steps.
class SiteClaims {
 public:
  enum Verdict { kClaimed, kOutside, kTaken };

  // Spare bytes let the last site's word be read whole.
  explicit SiteClaims(ByteView code)
      : mSiteLimit(code.size >= kSiteSize ? code.size - kSiteSize + 1 : 0), mTaken(code.size / 8 + 4, 0) {}

  Verdict Claim(uint32_t site) {
    if (site >= mSiteLimit) return kOutside;
    uint8_t* bits = mTaken.data() + site / 8;
    uint32_t taken;
    std::memcpy(&taken, bits, sizeof taken);
    const uint32_t mine = ((1u << kSiteSize) - 1) << (site % 8);
    if (taken & mine) return kTaken;
    taken |= mine;
    std::memcpy(bits, &taken, sizeof taken);
    return kClaimed;
  }

 private:
  uint32_t mSiteLimit;  // sites start below it
  std::vector<uint8_t> mTaken;
};

class ImportPlanner {
 public:
  ImportPlanner(const PayloadBlocks& blocks, std::string* error)
      : mPlan{blocks[kBlockImports], blocks[kBlockCode], {}},
        mData(blocks[kBlockData]),
        mClaims(mPlan.code),
        mRegistered(RegisteredExports()),
        mError(error) {
    // One block, sized from the block's bytes, holds the exports found: most
    // records of run-time functions take 32 bytes or more, and a block of
    // shorter ones lets it grow. Room for the fewest bytes a record may take
    // (8) measured slower for large applications.
    mPlan.runtimeExports.reserve(mPlan.imports.size / 32);
  }

  // The record at offset at, and the offset of the next one.
  bool Plan(uint32_t at, uint32_t* next) {
    mAt = at;
    *next = RecordEnd(mPlan.imports, at);
    if (*next == kCut) return Fail("the record runs past the end of the block");
    if (!IsRecordKind(mPlan.imports.U8(at))) return true;
    const ImportRecord record = DecodeImportRecord(mPlan.imports, at);
    switch (record.kind) {
      case kImportRuntimeFunction:
        if (!IsText(record.name)) return false;
        mPlan.runtimeExports.push_back(FindFirstExport(record.name.data(), uint32_t(record.name.size()), mRegistered));
        return Chain(record.firstSite);
      case kImportLibraryFunction:
        return IsText(record.name) && IsText(record.library) && Chain(record.firstSite);
      case kImportDataAddress:
      case kImportCodeAddress:
        return Claim(record.firstSite);
      case kImportStringConstant:
        return Claim(record.firstSite) && PlanStringConstant(mPlan.code.U32(record.firstSite));
    }
    return true;
  }

  ImportPlan&& TakePlan() { return std::move(mPlan); }

 private:
  // Refusals build their messages away from the path of the records that pass.
  [[gnu::cold]] bool Fail(const std::string& why) {
    *mError = "import record at byte " + std::to_string(mAt) + " of the imports block: " + why;
    return false;
  }

  [[gnu::cold]] bool RefuseSite(uint32_t site, SiteClaims::Verdict verdict) {
    return Fail("site " + std::to_string(site) +
                (verdict == SiteClaims::kOutside ? " lies outside the code block" : " overlaps another site or loops back"));
  }

  // Names go into messages and dialogs, which take text only.
  bool IsText(std::string_view name) {
    const std::string_view text = ImportNameText(name);
    return ImportNameIsText(text) || Fail("the name \"" + ImportNameEscaped(text) + "\" is not text");
  }

  bool Claim(uint32_t site) {
    const SiteClaims::Verdict verdict = mClaims.Claim(site);
    return verdict == SiteClaims::kClaimed || RefuseSite(site, verdict);
  }

  // The word at each site names the next one until 0.
  bool Chain(uint32_t head) {
    for (uint32_t site = head; site != kChainEnd; site = mPlan.code.U32(site)) {
      if (!Claim(site)) return false;
    }
    return true;
  }

  // The record must lie in the data block, and so must the text it will point at.
  bool PlanStringConstant(uint32_t offset) {
    if (!mData.Holds(offset, kStringRecordSize)) {
      return Fail("string constant at data offset " + std::to_string(offset) + " lies outside the data block");
    }
    const bool hasBuffer = mData.U32(offset + offsetof(StringRecord, buffer)) != 0;
    const uint64_t textBytes = uint64_t(mData.U32(offset + offsetof(StringRecord, length))) + 2;  // length byte, NUL
    if (!hasBuffer && !mData.Holds(uint64_t(offset) + kStringRecordSize, textBytes)) {
      return Fail("the text of the string constant at data offset " + std::to_string(offset) +
                  " runs past the data block");
    }
    return true;
  }

  ImportPlan mPlan;
  ByteView mData;
  SiteClaims mClaims;
  const ExportIndex& mRegistered;
  std::string* mError;
  uint32_t mAt = 0;
};

}  // namespace

bool PlanImports(const PayloadBlocks& blocks, ImportPlan* imports, std::string* error) {
  ImportPlanner planner(blocks, error);
  for (uint32_t at = 0; at < blocks[kBlockImports].size;) {
    if (!planner.Plan(at, &at)) return false;
  }
  *imports = planner.TakePlan();
  return true;
}

}  // namespace kq
