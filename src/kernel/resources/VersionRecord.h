// The application's version numbers and texts, read once from its "VERS"
// resource (the version record of the payload's options block).
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

struct VersionRecord {
  int32_t majorVersion;
  int32_t minorVersion;
  int32_t bugVersion;
  int32_t nonReleaseVersion;
  int32_t regionCode;
  int32_t stageCode;
  TULOstring longVersion;  // UTF-8, nil when empty
  TULOstring shortVersion;
  TULOstring packageInfo;
};

static_assert(sizeof(VersionRecord) == 36, "version record");
static_assert(offsetof(VersionRecord, regionCode) == 16 && offsetof(VersionRecord, stageCode) == 20 &&
                  offsetof(VersionRecord, longVersion) == 24 && offsetof(VersionRecord, shortVersion) == 28 &&
                  offsetof(VersionRecord, packageInfo) == 32,
              "version record fields");

// The bytes are six little-endian words (major, minor, bug, non-release,
// stage, region) and three texts, each a length byte and UTF-8 bytes (short
// version, long version, package info). Bytes that do not hold all of that
// are reported and give nil: they come from the application's payload.
VersionRecord* VersionRecordFromData(const void* data, uint32_t size);
void VersionRecordDelete(VersionRecord* record);

// The field of the record, or -1 without a record.
int32_t VersionRecordNumber(const VersionRecord* record, int32_t VersionRecord::*field);
// The field of the record with one reference for the caller; nil (the empty string) without a record.
TULOstring VersionRecordString(const VersionRecord* record, TULOstring VersionRecord::*field);

}  // namespace kq
