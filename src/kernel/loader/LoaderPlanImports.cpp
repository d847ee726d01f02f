#include <cstddef>
#include <string_view>
#include <vector>

#include "kernel/loader/LoaderPlan.h"
#include "kernel/strings/StringRecord.h"

namespace kq {
namespace {

constexpr uint32_t kSiteSize = 4;
constexpr uint32_t kCut = 0;  // no record ends at offset 0

// The offset after a length byte at at, that many bytes and a terminating
// byte; kCut when they run past the block.
uint32_t NameEnd(ByteView imports, uint32_t at) {
  if (!imports.Holds(at, 1)) return kCut;
  const uint32_t length = imports.U8(at);
  return imports.Holds(at + 1, length + 1) ? at + 1 + length + 1 : kCut;
}

// The offset of the record after the one at at; kCut when it runs past the
// block. A byte of no known kind stands alone.
uint32_t RecordEnd(ByteView imports, uint32_t at) {
  switch (imports.U8(at)) {
    case kImportRuntimeFunction:
      return imports.Holds(at, 6) ? NameEnd(imports, at + 6) : kCut;
    case kImportLibraryFunction: {
      const uint32_t libraryAt = imports.Holds(at, 5) ? NameEnd(imports, at + 5) : kCut;
      return libraryAt == kCut ? kCut : NameEnd(imports, libraryAt);
    }
    case kImportDataAddress:
    case kImportCodeAddress:
    case kImportStringConstant:
      return imports.Holds(at, 5) ? at + 5 : kCut;
    default:
      return at + 1;
  }
}

bool IsRecordKind(uint8_t kind) { return kind >= kImportRuntimeFunction && kind <= kImportStringConstant; }

// The name whose length byte lies at at, inside the block (RecordEnd).
std::string_view NameAt(ByteView imports, uint32_t at) {
  return std::string_view(reinterpret_cast<const char*>(imports.bytes + at + 1), imports.U8(at));
}

// The code bytes that sites take, one bit each. No byte may be patched twice,
// so a chain that loops, or runs into another import's site, is refused, and
// every walk ends within code size / 4 steps.
class SiteClaims {
 public:
  enum Verdict { kClaimed, kOutside, kTaken };

  // A spare word lets every four-bit test read two words.
  explicit SiteClaims(ByteView code) : mCode(code), mTaken(code.size / 32 + 2, 0) {}

  Verdict Claim(uint32_t site) {
    if (!mCode.Holds(site, kSiteSize)) return kOutside;
    uint32_t* words = &mTaken[site / 32];
    const uint64_t taken = words[0] | uint64_t(words[1]) << 32;
    const uint64_t mine = uint64_t((1u << kSiteSize) - 1) << (site % 32);
    if (taken & mine) return kTaken;
    words[0] |= uint32_t(mine);
    words[1] |= uint32_t(mine >> 32);
    return kClaimed;
  }

 private:
  ByteView mCode;
  std::vector<uint32_t> mTaken;
};

class ImportPlanner {
 public:
  ImportPlanner(const PayloadBlocks& blocks, std::vector<uint32_t>* sites, std::string* error)
      : mImports(blocks[kBlockImports]),
        mCode(blocks[kBlockCode]),
        mData(blocks[kBlockData]),
        mClaims(mCode),
        mSites(sites),
        mError(error) {}

  // The record at offset at, and the offset of the next one.
  bool Plan(uint32_t at, ImportRecord* record, uint32_t* next) {
    mAt = at;
    *next = RecordEnd(mImports, at);
    if (*next == kCut) return Fail("the record runs past the end of the block");
    record->kind = static_cast<ImportRecordKind>(mImports.U8(at));
    record->firstSite = static_cast<uint32_t>(mSites->size());
    switch (record->kind) {
      case kImportRuntimeFunction:
        record->relative = mImports.U8(at + 1) == kImportModeRelative;
        record->name = NameAt(mImports, at + 6);
        return Chain(mImports.U32(at + 2), record);
      case kImportLibraryFunction:
        record->name = NameAt(mImports, at + 5);
        record->library = NameAt(mImports, at + 5 + 1 + uint32_t(record->name.size()) + 1);
        return Chain(mImports.U32(at + 1), record);
      case kImportDataAddress:
      case kImportCodeAddress:
        return Claim(mImports.U32(at + 1), record);
      case kImportStringConstant:
        return Claim(mImports.U32(at + 1), record) && PlanStringConstant(record);
    }
    return true;
  }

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

  bool Claim(uint32_t site, ImportRecord* record) {
    const SiteClaims::Verdict verdict = mClaims.Claim(site);
    if (verdict != SiteClaims::kClaimed) return RefuseSite(site, verdict);
    mSites->push_back(site);
    ++record->siteCount;
    return true;
  }

  // The word at each site names the next one until 0; the words are read before any patching.
  bool Chain(uint32_t head, ImportRecord* record) {
    for (uint32_t site = head; site != kChainEnd; site = mCode.U32(site)) {
      if (!Claim(site, record)) return false;
    }
    return true;
  }

  // The record must lie in the data block, and so must the text it will point at.
  bool PlanStringConstant(ImportRecord* record) {
    const uint32_t offset = mCode.U32(mSites->back());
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
  std::vector<uint32_t>* mSites;
  std::string* mError;
  uint32_t mAt = 0;
};

}  // namespace

bool PlanImports(const PayloadBlocks& blocks, ImportPlan* imports, std::string* error) {
  const ByteView block = blocks[kBlockImports];
  ImportPlanner planner(blocks, &imports->sites, error);
  for (uint32_t at = 0; at < block.size;) {
    ImportRecord record;
    if (!planner.Plan(at, &record, &at)) return false;
    if (IsRecordKind(record.kind)) imports->records.push_back(record);
  }
  return true;
}

}  // namespace kq
