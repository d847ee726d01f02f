/*
 * Checks how a packed version record becomes a VersionRecord, how single fields are read from it,
 * and how ResourceManager hands one out. The parsing tests lay out bytes with VersionBytes, pass
 * them to VersionRecordFromData and hold the result in a RecordHolder. Refusals show up in the
 * recorder shared through Asserts(), so a test that counts reports depends on which ones are
 * already there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "kernel/resources/ResourceManager.h"
#include "kernel/resources/VersionRecord.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using test::Asserts;
using test::BytesOf;
using Owned = test::OwnedString;

// Six little-endian words, then the short version, long version and package info texts.
std::string VersionBytes(const std::string& shortVersion, const std::string& longVersion,
                         const std::string& packageInfo) {
  std::string bytes;
  // Each word is copied as it lies in memory, so the little-endian layout relies on the host's own
  // byte order: 1u becomes 01 00 00 00.
  for (uint32_t word : {1u, 2u, 3u, 4u, 5u, 6u}) bytes.append(reinterpret_cast<const char*>(&word), 4);
  for (const std::string* text : {&shortVersion, &longVersion, &packageInfo}) {
    // One length byte precedes each text, so a text may have at most 255 bytes. "1.2" becomes 03
    // 31 2E 32, and an empty text is a lone zero byte.
    bytes += static_cast<char>(text->size());
    bytes += *text;
  }
  return bytes;
}

// Owns the record, so it is deleted even when a failed ASSERT leaves the test early. Do not copy a
// holder: both copies would delete the same record.
struct RecordHolder {
  VersionRecord* record;
  ~RecordHolder() { VersionRecordDelete(record); }
};

TEST(VersionRecordTest, ReadsNumbersAndTextsIntoTheirFields) {
  // The length byte counts bytes, not characters: the long text takes 14. The space after \xA9
  // ends the escape, which would otherwise swallow the f of "final" as a hex digit.
  const std::string bytes = VersionBytes("1.2", "1.2.3 \xC3\xA9 final", "pkg");
  RecordHolder r{VersionRecordFromData(bytes.data(), static_cast<uint32_t>(bytes.size()))};
  ASSERT_NE(nullptr, r.record);
  EXPECT_EQ(1, r.record->majorVersion);
  EXPECT_EQ(2, r.record->minorVersion);
  EXPECT_EQ(3, r.record->bugVersion);
  EXPECT_EQ(4, r.record->nonReleaseVersion);
  EXPECT_EQ(5, r.record->stageCode);
  EXPECT_EQ(6, r.record->regionCode);
  EXPECT_EQ("1.2", BytesOf(r.record->shortVersion));
  EXPECT_EQ("1.2.3 \xC3\xA9 final", BytesOf(r.record->longVersion));
  EXPECT_EQ("pkg", BytesOf(r.record->packageInfo));
  for (TULOstring s : {r.record->shortVersion, r.record->longVersion, r.record->packageInfo}) {
    EXPECT_EQ(0x08000100u, StringEncoding(s));
  }
  EXPECT_TRUE(Asserts().reports.empty());
}

TEST(VersionRecordTest, EmptyTextsAreEmptyStrings) {
  const std::string bytes = VersionBytes("", "", "");
  RecordHolder r{VersionRecordFromData(bytes.data(), static_cast<uint32_t>(bytes.size()))};
  ASSERT_NE(nullptr, r.record);
  // An empty text is held as a null pointer, not as a record of length 0.
  EXPECT_EQ(nullptr, r.record->shortVersion);
  EXPECT_EQ(nullptr, r.record->longVersion);
  EXPECT_EQ(nullptr, r.record->packageInfo);
}

TEST(VersionRecordTest, BytesThatDoNotHoldARecordAreRefused) {
  const std::string whole = VersionBytes("1.0", "one", "p");  // 24 + 4 + 4 + 2 bytes
  // The sizes cut the record at its boundaries: 23 is one byte short of the numbers, 24 lacks the
  // first length byte, 27 lacks the last byte of "1.0", 32 ends before the package length byte,
  // and 33 has that byte but not the "p".
  struct {
    uint32_t size;
    const char* condition;
  } const cases[] = {{0, "size >= 24"},         {23, "size >= 24"},        {24, "texts fit in size"},
                     {27, "texts fit in size"}, {32, "texts fit in size"}, {33, "texts fit in size"}};
  for (const auto& c : cases) {
    // Cleared for each case, so that the count of one below belongs to this size alone.
    Asserts().reports.clear();
    EXPECT_EQ(nullptr, VersionRecordFromData(whole.data(), c.size)) << c.size;
    ASSERT_EQ(1u, Asserts().reports.size()) << c.size;
    EXPECT_EQ(c.condition, Asserts().reports[0].condition) << c.size;
  }
  Asserts().reports.clear();
  RecordHolder exact{VersionRecordFromData(whole.data(), 34)};
  EXPECT_NE(nullptr, exact.record);
  EXPECT_TRUE(Asserts().reports.empty());
}

TEST(VersionRecordTest, WithoutRecordNumbersAreMinusOneAndTextsEmpty) {
  EXPECT_EQ(-1, VersionRecordNumber(nullptr, &VersionRecord::majorVersion));
  EXPECT_EQ(-1, VersionRecordNumber(nullptr, &VersionRecord::regionCode));
  EXPECT_EQ(nullptr, VersionRecordString(nullptr, &VersionRecord::shortVersion));
  EXPECT_EQ(nullptr, VersionRecordString(nullptr, &VersionRecord::packageInfo));
}

TEST(VersionRecordTest, AccessorsReadTheRecord) {
  const std::string bytes = VersionBytes("s", "l", "");
  RecordHolder r{VersionRecordFromData(bytes.data(), static_cast<uint32_t>(bytes.size()))};
  EXPECT_EQ(6, VersionRecordNumber(r.record, &VersionRecord::regionCode));
  // The accessor returns a reference that belongs to the caller, and Owned releases it.
  Owned longVersion(VersionRecordString(r.record, &VersionRecord::longVersion));
  EXPECT_EQ("l", BytesOf(longVersion.s));
  EXPECT_EQ(2u, longVersion.s->count);  // the record keeps its own reference
}

TEST(VersionRecordTest, ManagerMakesTheRecordOnceFromVersZero) {
  ResourceManager manager;
  EXPECT_EQ(nullptr, manager.GetVersionInfo());
  const std::string other = VersionBytes("other", "", "");
  manager.AddTypedEntry(kResourceTypeVersion, 1, other.data(), static_cast<uint32_t>(other.size()), 0);
  // An entry with id 1 does not count. The absent answer is not final either: the entry with id 0
  // added below is still found.
  EXPECT_EQ(nullptr, manager.GetVersionInfo());

  const std::string bytes = VersionBytes("2.0", "", "");
  manager.AddTypedEntry(kResourceTypeVersion, 0, bytes.data(), static_cast<uint32_t>(bytes.size()), 0);
  const VersionRecord* record = manager.GetVersionInfo();
  ASSERT_NE(nullptr, record);
  EXPECT_EQ("2.0", BytesOf(record->shortVersion));
  // The second call gives the same pointer. The manager keeps the record, so the test does not
  // delete it.
  EXPECT_EQ(record, manager.GetVersionInfo());
}

TEST(VersionRecordTest, ManagerReportsABadRecordOnceAndTreatsItAsAbsent) {
  ResourceManager manager;
  const std::string bytes = VersionBytes("2.0", "", "");
  manager.AddTypedEntry(kResourceTypeVersion, 0, bytes.data(), 10, 0);
  EXPECT_EQ(nullptr, manager.GetVersionInfo());
  EXPECT_EQ(nullptr, manager.GetVersionInfo());
  // Two calls leave one report, so a refused record is remembered and not parsed again.
  EXPECT_EQ(1u, Asserts().reports.size());
}

}  // namespace
}  // namespace kq
