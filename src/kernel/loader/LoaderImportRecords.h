// Reading the records of an imports block: where each ends and what it
// holds. Inline, as the loader reads every record twice, once to check it
// and once to link it.
#pragma once

#include <cstdint>
#include <string_view>

#include "kernel/loader/LoaderPlan.h"

namespace kq {
namespace import_records {

inline constexpr uint32_t kCut = 0;  // no record ends at offset 0
// A run-time function's kind, mode and chain head before its name's length byte.
inline constexpr uint32_t kRuntimeFunctionHeaderSize = 6;

// The offset after a length byte at at, that many bytes and a terminating
// byte; kCut when they run past the block. In 32 bits, as the loader reads
// every record: at never exceeds the block's size.
inline uint32_t NameEnd(ByteView imports, uint32_t at) {
  if (at >= imports.size) return kCut;
  const uint32_t bytes = imports.U8(at) + 2u;
  return bytes <= imports.size - at ? at + bytes : kCut;
}

// The offset of the record after the one at at, which lies inside the block;
// kCut when it runs past the block. A byte of no known kind stands alone.
inline uint32_t RecordEnd(ByteView imports, uint32_t at) {
  const uint32_t room = imports.size - at;
  switch (imports.U8(at)) {
    case kImportRuntimeFunction:
      return room >= kRuntimeFunctionHeaderSize ? NameEnd(imports, at + kRuntimeFunctionHeaderSize) : kCut;
    case kImportLibraryFunction: {
      const uint32_t libraryAt = room >= 5 ? NameEnd(imports, at + 5) : kCut;
      return libraryAt == kCut ? kCut : NameEnd(imports, libraryAt);
    }
    case kImportDataAddress:
    case kImportCodeAddress:
    case kImportStringConstant:
      return room >= 5 ? at + 5 : kCut;
    default:
      return at + 1;
  }
}

inline bool IsRecordKind(uint8_t kind) { return kind >= kImportRuntimeFunction && kind <= kImportStringConstant; }

// The name whose length byte lies at at, inside the block (RecordEnd).
inline std::string_view NameAt(ByteView imports, uint32_t at) {
  return std::string_view(reinterpret_cast<const char*>(imports.bytes + at + 1), imports.U8(at));
}

// The fields of a record of a known kind that RecordEnd found inside the
// block. Its sites are not read here: only a checked record's sites lie
// inside the code block.
inline ImportRecord DecodeImportRecord(ByteView imports, uint32_t at) {
  const auto kind = static_cast<ImportRecordKind>(imports.U8(at));
  switch (kind) {
    case kImportRuntimeFunction:
      return {kind, imports.U8(at + 1) == kImportModeRelative, NameAt(imports, at + kRuntimeFunctionHeaderSize), {},
              imports.U32(at + 2)};
    case kImportLibraryFunction: {
      const std::string_view name = NameAt(imports, at + 5);
      return {kind, false, name, NameAt(imports, at + 5 + 1 + uint32_t(name.size()) + 1), imports.U32(at + 1)};
    }
    default:
      return {kind, false, {}, {}, imports.U32(at + 1)};
  }
}

}  // namespace import_records

// The records of a checked imports block in order, those of no known kind left out.
class ImportReader {
 public:
  explicit ImportReader(const ImportPlan& plan) : mPlan(plan), mRuntimeExport(plan.runtimeExports.data()) {}
  bool Next(ImportRecord* record) {
    using namespace import_records;
    while (mAt < mPlan.imports.size) {
      const uint32_t at = mAt;
      // Most records name run-time functions: a checked one ends after its
      // name's terminating byte, and tested first it skips the other kinds.
      if (mPlan.imports.U8(at) == kImportRuntimeFunction) {
        *record = DecodeImportRecord(mPlan.imports, at);
        record->exported = *mRuntimeExport++;
        mAt = at + kRuntimeFunctionHeaderSize + 1 + uint32_t(record->name.size()) + 1;
        return true;
      }
      mAt = RecordEnd(mPlan.imports, at);
      if (IsRecordKind(mPlan.imports.U8(at))) {
        *record = DecodeImportRecord(mPlan.imports, at);
        if (record->kind == kImportRuntimeFunction) record->exported = *mRuntimeExport++;
        if (record->kind == kImportStringConstant) record->stringRecord = mPlan.code.U32(record->firstSite);
        return true;
      }
    }
    return false;
  }

 private:
  const ImportPlan& mPlan;
  RelocEntry* const* mRuntimeExport;
  uint32_t mAt = 0;
};

// Calls visit with each site of the record in order, having read from the
// checked code block what follows it.
template <typename Visit>
[[gnu::always_inline]] inline void ForEachSite(const ImportPlan& plan, const ImportRecord& record, Visit visit) {
  if (record.kind != kImportRuntimeFunction && record.kind != kImportLibraryFunction) {
    visit(record.firstSite);
    return;
  }
  for (uint32_t site = record.firstSite; site != kChainEnd;) {
    const uint32_t next = plan.code.U32(site);
    visit(site);
    site = next;
  }
}

}  // namespace kq
