#include <cstddef>
#include <vector>

#include "kernel/loader/LoaderPlan.h"
#include "kernel/strings/StringRecord.h"

namespace kq {
namespace {

constexpr uint32_t kSiteSize = 4;

// The code bytes that sites take. No byte may be patched twice, so a chain
// that loops, or runs into another import's site, is refused, and every walk
// ends within code size / 4 steps.
class SiteClaims {
 public:
  explicit SiteClaims(ByteView code) : mCode(code), mTaken(code.size, false) {}

  // Empty when the site is taken; else why not.
  std::string Claim(uint32_t site) {
    if (!mCode.Holds(site, kSiteSize)) return "site " + std::to_string(site) + " lies outside the code block";
    for (uint32_t i = site; i < site + kSiteSize; ++i) {
      if (mTaken[i]) return "site " + std::to_string(site) + " overlaps another site or loops back";
    }
    for (uint32_t i = site; i < site + kSiteSize; ++i) mTaken[i] = true;
    return "";
  }

 private:
  ByteView mCode;
  std::vector<bool> mTaken;
};

class ImportPlanner {
 public:
  ImportPlanner(const PayloadBlocks& blocks, std::string* error)
      : mImports(blocks[kBlockImports]),
        mCode(blocks[kBlockCode]),
        mData(blocks[kBlockData]),
        mClaims(mCode),
        mError(error) {}

  // The record at offset at, and the offset of the next one.
  bool Plan(uint32_t at, ImportRecord* record, uint32_t* next) {
    mAt = at;
    record->kind = static_cast<ImportRecordKind>(mImports.U8(at));
    switch (record->kind) {
      case kImportRuntimeFunction:
        return PlanRuntimeFunction(record, next);
      case kImportLibraryFunction:
        return PlanLibraryFunction(record, next);
      case kImportDataAddress:
      case kImportCodeAddress:
      case kImportStringConstant:
        return PlanSite(record, next);
    }
    *next = at + 1;  // a byte of no known kind stands alone
    return true;
  }

 private:
  bool Fail(const std::string& why) {
    *mError = "import record at byte " + std::to_string(mAt) + " of the imports block: " + why;
    return false;
  }

  bool Cut() { return Fail("the record runs past the end of the block"); }

  // A length byte, that many bytes, and a terminating byte.
  bool Name(uint32_t at, std::string* name, uint32_t* next) {
    if (!mImports.Holds(at, 1)) return Cut();
    const uint32_t length = mImports.U8(at);
    if (!mImports.Holds(at + 1, length + 1)) return Cut();
    name->assign(reinterpret_cast<const char*>(mImports.bytes + at + 1), length);
    *next = at + 1 + length + 1;
    return true;
  }

  bool Claim(uint32_t site, ImportRecord* record) {
    std::string why = mClaims.Claim(site);
    if (!why.empty()) return Fail(why);
    record->sites.push_back(site);
    return true;
  }

  // The word at each site names the next one until 0; the words are read before any patching.
  bool Chain(uint32_t head, ImportRecord* record) {
    for (uint32_t site = head; site != kChainEnd; site = mCode.U32(site)) {
      if (!Claim(site, record)) return false;
    }
    return true;
  }

  bool PlanRuntimeFunction(ImportRecord* record, uint32_t* next) {
    if (!mImports.Holds(mAt, 6)) return Cut();
    record->relative = mImports.U8(mAt + 1) == kImportModeRelative;
    return Name(mAt + 6, &record->name, next) && Chain(mImports.U32(mAt + 2), record);
  }

  bool PlanLibraryFunction(ImportRecord* record, uint32_t* next) {
    if (!mImports.Holds(mAt, 5)) return Cut();
    uint32_t libraryAt = 0;
    return Name(mAt + 5, &record->name, &libraryAt) && Name(libraryAt, &record->library, next) &&
           Chain(mImports.U32(mAt + 1), record);
  }

  bool PlanSite(ImportRecord* record, uint32_t* next) {
    if (!mImports.Holds(mAt, 5)) return Cut();
    *next = mAt + 5;
    if (!Claim(mImports.U32(mAt + 1), record)) return false;
    return record->kind != kImportStringConstant || PlanStringConstant(record);
  }

  // The record must lie in the data block, and so must the text it will point at.
  bool PlanStringConstant(ImportRecord* record) {
    const uint32_t offset = mCode.U32(record->sites.front());
    record->stringRecord = offset;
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

  ByteView mImports;
  ByteView mCode;
  ByteView mData;
  SiteClaims mClaims;
  std::string* mError;
  uint32_t mAt = 0;
};

}  // namespace

bool PlanImports(const PayloadBlocks& blocks, std::vector<ImportRecord>* imports, std::string* error) {
  ImportPlanner planner(blocks, error);
  const uint32_t end = blocks[kBlockImports].size;
  for (uint32_t at = 0; at < end;) {
    ImportRecord record;
    if (!planner.Plan(at, &record, &at)) return false;
    if (record.kind >= kImportRuntimeFunction && record.kind <= kImportStringConstant) {
      imports->push_back(std::move(record));
    }
  }
  return true;
}

}  // namespace kq
