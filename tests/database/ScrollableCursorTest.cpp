/*
 * Builds a scrollable cursor from a database cursor and asks it for rows by number. Building it
 * runs the source to its end and puts the rows into a cache made of an index and a data file; a
 * fetched row is then read back out of that cache as a record. The fixture's source is a fake
 * cursor of three rows, and the tests look at the rows, at the cache's own bytes and offsets, and
 * at the memory used when there are very many rows.
 */
#include "database/ScrollableCursor.h"

#include <gtest/gtest.h>

#include <fstream>

#include "database/DatabaseCursor.h"
#include "database/DatabaseRecord.h"
#include "database/FakeEngine.h"
#include "files/MechanismCompactInt.h"
#include "support/LoadDivisor.h"

namespace kq::test {
namespace {

FakeValue Text(const std::string& text) { return {kDBText, text}; }

// Row turns a record into plain texts, with fields numbered from 1. A missing record also comes
// back as an empty list, so tests of missing rows compare the pointer from scrollableCursorGetRow
// with nullptr instead.
struct Scrollable {
  Owned<ScrollableCursorObject> s{ObjectDefinitionNewInstance(ScrollableCursorClassDefinition())};
  explicit Scrollable(DatabaseCursorObject* source) { scrollableCursorConstructor(s.o, source); }

  std::vector<std::string> Row(int32_t v) {
    Owned<DatabaseRecordObject> record(scrollableCursorGetRow(s.o, v));
    std::vector<std::string> values;
    if (!record.o) return values;
    for (int32_t i = 1; i <= getDatabaseRecordFieldCount(record.o); ++i) {
      OwnedString text(getDatabaseRecordIndString(record.o, i));
      values.push_back(BytesOf(text.s));
    }
    return values;
  }
};

// The cursor is made from the addresses of rows and record, so those two are declared before it
// and outlive it. Row 2 begins with a null and row 3 ends with an empty text; both read back as
// "".
class ScrollableCursorRows : public testing::Test {
 protected:
  FakeCursor rows{{"a", "b"},
                  {{Text("1"), Text("x")}, {{kDBNull, ""}, Text("yy")}, {Text("3"), Text("")}},
                  {"t!a", "u!b"}};
  DatabaseCursorRecord record = FakeCursorRecord();
  Owned<DatabaseCursorObject> cursor{TULOdbCursorFromDBCursor(&rows, &record)};
};

TEST_F(ScrollableCursorRows, RowsCountFromOneAndLeaveTheSourceAtItsEnd) {
  Scrollable scrollable(cursor.o);
  EXPECT_EQ(scrollableCursorGetCount(scrollable.s.o), 3);
  EXPECT_TRUE(cursorEOFGetter(cursor.o, 0));
  EXPECT_EQ(scrollable.Row(1), (std::vector<std::string>{"1", "x"}));
  EXPECT_EQ(scrollable.Row(2), (std::vector<std::string>{"", "yy"}));
  EXPECT_EQ(scrollable.Row(3), (std::vector<std::string>{"3", ""}));
  for (int32_t outside : {0, 4, -1}) EXPECT_EQ(scrollableCursorGetRow(scrollable.s.o, outside), nullptr) << outside;
}

TEST_F(ScrollableCursorRows, CursorAlreadyAtItsEndGivesNoRows) {
  // Three moves use up the three rows. The scrollable cursor takes rows from where the source
  // stands and does not rewind it, so nothing is left to cache.
  cursorMoveNext(cursor.o);
  cursorMoveNext(cursor.o);
  cursorMoveNext(cursor.o);
  Scrollable scrollable(cursor.o);
  EXPECT_EQ(scrollableCursorGetCount(scrollable.s.o), 0);
  EXPECT_EQ(scrollableCursorGetRow(scrollable.s.o, 1), nullptr);
}

// Leaves the file's position moved, since it reads from 0 to the end.
std::string FileBytes(DataFile* file) {
  const int64_t length = file->Length();
  std::string bytes(static_cast<size_t>(length), '\0');
  uint32_t got = 0;
  file->SetPosition(0);
  file->Read(bytes.data(), static_cast<uint32_t>(length), &got);
  return bytes;
}

TEST_F(ScrollableCursorRows, RowsFollowEachOtherWithTheirTextsAndOrigins) {
  // Both columns now share one qualified name, so the second origin can refer back to the first.
  rows.origins = {"t!a", "t!a"};
  Scrollable scrollable(cursor.o);
  RowCache* cache = scrollable.s.o->cache;
  // Three rows at four bytes of index each.
  EXPECT_EQ(cache->index->Length(), 12);
  // Value: length, encoding (UTF-8, five bytes), bytes. Origins: name number
  // 1 and the condition, then the same name with minus the first condition's
  // number.
  const std::string utf8 = "\x80\x84\x80\x80\x01";
  const std::string first = "\x01" + utf8 + "1" + "\x01" + utf8 + "x" + "\x01\x07rowid=1" + "\x01\x41";
  const std::string data = FileBytes(cache->data);
  EXPECT_EQ(data.substr(0, first.size()), first);
  // Offsets count from 0 although rows count from 1: entry 1 is the start of row 2, which is the
  // length of row 1. Entry 3 lies past the last row and gives 0.
  EXPECT_EQ(RowCacheRowOffset(cache, 1), first.size());
  EXPECT_EQ(RowCacheRowOffset(cache, 3), 0u);
  ASSERT_NE(scrollable.s.o->names, nullptr);
  EXPECT_EQ(scrollable.s.o->names->next, nullptr) << "one distinct qualified name";
}

TEST_F(ScrollableCursorRows, TruncatedRowsReadAsNil) {
  Scrollable scrollable(cursor.o);
  RowCache* cache = scrollable.s.o->cache;
  // Cuts the data two bytes into row 3. Its index entry is still there, but its first value is
  // incomplete; row 1 lies before the cut and still reads.
  ASSERT_TRUE(cache->data->SetLength(RowCacheRowOffset(cache, 2) + 2));
  EXPECT_EQ(scrollable.Row(1), (std::vector<std::string>{"1", "x"}));
  EXPECT_EQ(scrollableCursorGetRow(scrollable.s.o, 3), nullptr);
}

// The second number in statm is the resident size in pages, counted here as 4096 bytes each.
int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * 4096;
}

// The rows live on disk: memory stays flat however many there are.
TEST(ScrollableCursorLoad, ManyRowsKeepAFourByteIndexAndFlatMemory) {
  const int32_t manyRows = LoadScaled(100000);
  FakeCursor many{{"id", "name"}, {}, {"t!id", "t!name"}};
  many.rows.reserve(manyRows);
  // The integer's four bytes are equal, so its value is the same in either byte order and repeats
  // after 256 rows.
  for (int32_t i = 0; i < manyRows; ++i) many.rows.push_back({{kDBInt32, std::string(4, char(i))}, Text("row")});
  DatabaseCursorRecord record = FakeCursorRecord();
  Owned<DatabaseCursorObject> cursor(TULOdbCursorFromDBCursor(&many, &record));
  const int64_t before = ResidentBytes();
  Scrollable scrollable(cursor.o);
  EXPECT_EQ(scrollableCursorGetCount(scrollable.s.o), manyRows);
  EXPECT_EQ(scrollable.s.o->cache->index->Length(), int64_t(manyRows) * 4);
  EXPECT_LT(ResidentBytes() - before, 10 << 20);
  // With 100000 rows the last i is 99999, whose low byte is 0x9F, so the integer is 0x9F9F9F9F and
  // prints as a negative number.
  EXPECT_EQ(scrollable.Row(manyRows), (std::vector<std::string>{std::to_string(int32_t(
                                                                      0x01010101u * uint8_t(manyRows - 1))),
                                                                  "row"}));
}

}  // namespace
}  // namespace kq::test
