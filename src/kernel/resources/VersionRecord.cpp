/*
 * Parses the version resource into a heap record in two steps, the fixed numbers first and then
 * the texts, each read moving a shared cursor forward. A record is handed out only when all of it
 * was read; otherwise the partial one is deleted.
 */
#include "kernel/resources/VersionRecord.h"

#include <cstring>
#include <new>

#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

constexpr const char* kSourcePath = "Common/ResourceManager";
constexpr uint32_t kNumbersSize = 24;

// Reads a length byte and that many UTF-8 bytes, never past the end.
bool TakeShortText(const uint8_t** cursor, const uint8_t* end, TULOstring* text) {
  if (*cursor == end) return false;
  const uint8_t length = **cursor;
  // Compares with the bytes left after the length byte, so no pointer past the end is formed: with
  // 5 bytes left, a length of 4 fits and 5 is refused.
  if (length > end - *cursor - 1) return false;
  *text = StringFromBytes(*cursor + 1, length, kEncodingUTF8);
  *cursor += 1 + length;
  return true;
}

// The stored order, short before long, differs from the field order. Reading stops at the first
// text that does not fit.
bool TakeTexts(VersionRecord* record, const uint8_t* texts, const uint8_t* end) {
  return TakeShortText(&texts, end, &record->shortVersion) && TakeShortText(&texts, end, &record->longVersion) &&
         TakeShortText(&texts, end, &record->packageInfo);
}

void TakeNumbers(VersionRecord* record, const uint8_t* bytes) {
  int32_t words[6];
  // Copied because the resource bytes may be unaligned. Stage precedes region here but follows it
  // in the record, so the words cannot be copied straight into it.
  std::memcpy(words, bytes, sizeof words);
  record->majorVersion = words[0];
  record->minorVersion = words[1];
  record->bugVersion = words[2];
  record->nonReleaseVersion = words[3];
  record->stageCode = words[4];
  record->regionCode = words[5];
}

}  // namespace

VersionRecord* VersionRecordFromData(const void* data, uint32_t size) {
  if (size < kNumbersSize) {
    ReportFailure(kSourcePath, 0, "size >= 24", "The version resource is too short");
    return nullptr;
  }
  // The parentheses zero the record, so texts not reached by a failed read are nil when it is
  // deleted.
  auto* record = new (std::nothrow) VersionRecord();
  if (!record) return nullptr;
  const auto* bytes = static_cast<const uint8_t*>(data);
  TakeNumbers(record, bytes);
  if (!TakeTexts(record, bytes + kNumbersSize, bytes + size)) {
    ReportFailure(kSourcePath, 0, "texts fit in size", "A text of the version resource runs past its end");
    VersionRecordDelete(record);
    return nullptr;
  }
  return record;
}

void VersionRecordDelete(VersionRecord* record) {
  if (!record) return;
  StringRelease(record->longVersion);
  StringRelease(record->shortVersion);
  StringRelease(record->packageInfo);
  delete record;
}

int32_t VersionRecordNumber(const VersionRecord* record, int32_t VersionRecord::*field) {
  return record ? record->*field : -1;
}

TULOstring VersionRecordString(const VersionRecord* record, TULOstring VersionRecord::*field) {
  return record ? StringShare(record->*field) : nullptr;
}

}  // namespace kq
