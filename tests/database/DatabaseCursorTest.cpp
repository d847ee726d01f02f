/*
 * Drives a run-time cursor over two in-memory rows and checks column lookup, pending edits,
 * movement, release of values and closing. Calls pass from the cursor object through the fixture's
 * record of functions to the fake engine cursor. A field object follows its cursor, so the same
 * field reads another value after a move. Some tests set entries of the record to null midway to
 * reach the run-time's fallbacks.
 */
#include "database/DatabaseCursor.h"

#include <gtest/gtest.h>

#include "database/DatabaseCursorField.h"
#include "database/FakeEngine.h"
#include "support/AssertRecorder.h"

namespace kq::test {
namespace {

FakeValue Text(const std::string& text) { return {kDBText, text}; }

class DatabaseCursor : public testing::Test {
 protected:
  // The last two column names differ only in case, which gives the lookup by name two candidates.
  FakeCursor rows{{"id", "name", "NAME"},
                  {{Text("1"), Text("ann"), Text("A")}, {Text("2"), Text("bob"), Text("B")}},
                  {"t!id", "t!name", ""}};
  // A copy for each test, so clearing an entry does not reach other tests. The cursor uses it by
  // address and sees the change at once.
  DatabaseCursorRecord record = FakeCursorRecord();
  // Declared after the rows and the record, so it is destroyed before them while both are still
  // valid.
  Owned<DatabaseCursorObject> cursor{TULOdbCursorFromDBCursor(&rows, &record)};

  // Takes over the field's reference and releases it on return.
  std::string StringOf(RuntimeObjectHeader* field) {
    Owned<DatabaseCursorFieldObject> owned(field);
    OwnedString text(cursorFieldStringValueGetter(owned.o, 0));
    return BytesOf(text.s);
  }
};

// With three columns, 1 to 3 are valid, and the indexes just outside, 0 and 4, give null.
TEST_F(DatabaseCursor, IdxFieldCountsColumnsFromOneWithinTheCount) {
  EXPECT_EQ(cursorFieldCount(cursor.o, 0), 3);
  EXPECT_EQ(cursorGetFieldByIndex(cursor.o, 0), nullptr);
  EXPECT_EQ(cursorGetFieldByIndex(cursor.o, 4), nullptr);
  EXPECT_EQ(StringOf(cursorGetFieldByIndex(cursor.o, 1)), "1");
  EXPECT_EQ(StringOf(cursorGetFieldByIndex(cursor.o, 3)), "A");
}

// Both "name" and "NAME" match, and the value "A" shows that column 3 won over column 2.
TEST_F(DatabaseCursor, FieldFindsNamesWithoutCaseAndTheLaterOfTwo) {
  OwnedString id(MakeString("ID")), name(MakeString("name")), none(MakeString("other"));
  EXPECT_EQ(StringOf(cursorGetFieldByName(cursor.o, id.s)), "1");
  EXPECT_EQ(StringOf(cursorGetFieldByName(cursor.o, name.s)), "A");
  EXPECT_EQ(cursorGetFieldByName(cursor.o, none.s), nullptr);
}

TEST_F(DatabaseCursor, FieldNamesComeFromTheEngineOrAreNumbered) {
  Owned<DatabaseCursorFieldObject> field(cursorGetFieldByIndex(cursor.o, 2));
  OwnedString given(cursorFieldNameGetter(field.o, 0));
  EXPECT_EQ(BytesOf(given.s), "name");
  // The field was fetched before this, so its name is asked of the record on each call. The
  // fallback number counts from one: the second column becomes "field2".
  record.columnName = nullptr;
  OwnedString numbered(cursorFieldNameGetter(field.o, 0));
  EXPECT_EQ(BytesOf(numbered.s), "field2");
}

TEST_F(DatabaseCursor, EditedValuesReadBackUntilTheNextMove) {
  Owned<DatabaseCursorFieldObject> name(cursorGetFieldByIndex(cursor.o, 2));
  OwnedString changed(MakeString("carl"));
  cursorFieldStringValueSetter(name.o, 0, changed.s);
  // Without a cursorEdit first, the new value is dropped.
  EXPECT_EQ(cursor.o->changes, nullptr) << "set without Edit";
  cursorEdit(cursor.o);
  cursorFieldStringValueSetter(name.o, 0, changed.s);
  cursorFieldIntegerValueSetter(name.o, 0, 7);
  ASSERT_NE(cursor.o->changes, nullptr);
  // Setting 7 replaced the pending "carl" instead of adding a second entry, and it reads back both
  // as text and as a number.
  EXPECT_EQ(cursor.o->changes->next, nullptr) << "one pending value per column";
  OwnedString text(cursorFieldStringValueGetter(name.o, 0));
  EXPECT_EQ(BytesOf(text.s), "7");
  EXPECT_EQ(cursorFieldIntegerValueGetter(name.o, 0), 7);
  // The move discards the pending 7, so the field then reads "bob" from the second row.
  cursorMoveNext(cursor.o);
  EXPECT_EQ(cursor.o->changes, nullptr);
  OwnedString next(cursorFieldStringValueGetter(name.o, 0));
  EXPECT_EQ(BytesOf(next.s), "bob");
}

TEST_F(DatabaseCursor, MovingPastTheLastRowReadsNothing) {
  Owned<DatabaseCursorFieldObject> id(cursorGetFieldByIndex(cursor.o, 1));
  cursorMoveNext(cursor.o);
  cursorMoveNext(cursor.o);
  EXPECT_TRUE(cursorEOFGetter(cursor.o, 0));
  // Positions count from one, so after two moves over two rows the cursor stands at 3, one past
  // the last.
  EXPECT_EQ(cursor.o->position, 3);
  EXPECT_EQ(cursorFieldStringValueGetter(id.o, 0), nullptr);
  EXPECT_EQ(cursorFieldIntegerValueGetter(id.o, 0), 0);
  // Reads past the end give null or 0 and leave nothing to release.
  EXPECT_EQ(rows.released, 0);
}

TEST_F(DatabaseCursor, EveryValueReadIsReleased) {
  Owned<DatabaseCursorFieldObject> id(cursorGetFieldByIndex(cursor.o, 1));
  OwnedString text(cursorFieldStringValueGetter(id.o, 0));
  EXPECT_EQ(cursorFieldIntegerValueGetter(id.o, 0), 1);
  OwnedString raw(cursorFieldNativeValueGetter(id.o, 0));
  // Three reads, as text, as an integer and as the native value, make three releases.
  EXPECT_EQ(rows.released, 3);
}

TEST_F(DatabaseCursor, CountsAndTypesComeFromTheEngineOrAreMinusOne) {
  EXPECT_EQ(RecordSetRecordCount(cursor.o), 2);
  EXPECT_EQ(RecordSetColumnType(cursor.o, 1), kDBText);
  // The entry is still present here, so the -1 comes from the index.
  EXPECT_EQ(RecordSetColumnType(cursor.o, -1), -1);
  record.rowCount = nullptr;
  record.columnType = nullptr;
  EXPECT_EQ(RecordSetRecordCount(cursor.o), -1);
  EXPECT_EQ(RecordSetColumnType(cursor.o, 1), -1);
  EXPECT_EQ(RecordSetRecordCount(nullptr), -1);
}

TEST_F(DatabaseCursor, CursorWithoutRecordReportsSubclassing) {
  Owned<DatabaseCursorObject> bare(ObjectDefinitionNewInstance(RecordSetClassDefinition()));
  EXPECT_EQ(cursorFieldCount(bare.o, 0), 0);
  // Stops the test if nothing was reported, since the next line reads the first report.
  ASSERT_EQ(Asserts().reports.size(), 1u);
  EXPECT_EQ(Asserts().reports[0].message, "Subclassing recordset is not allowed.");
  EXPECT_EQ(cursorGetFieldByIndex(bare.o, 1), nullptr);
  OwnedString name(MakeString("id"));
  EXPECT_EQ(cursorGetFieldByName(bare.o, name.s), nullptr);
}

TEST_F(DatabaseCursor, CloseIsSafeToRepeatAndClosesTheEngineCursorOnce) {
  // The log is shared, so lines from earlier work are removed before counting closes.
  FakeLog().clear();
  cursorClose(cursor.o);
  cursorClose(cursor.o);
  EXPECT_EQ(FakeLog(), std::vector<std::string>{"close cursor"});
  // The first close clears the handle, and the second adds no line to the log.
  EXPECT_EQ(cursor.o->handle, nullptr);
}

}  // namespace
}  // namespace kq::test
