/*
 * Checks what becomes of edited cursor fields when the cursor is updated: they turn into UPDATE
 * statements, or go as a linked list to an engine entry where one is set. The fixture joins a fake
 * one-row cursor to a fake database that records the statements it is given. A test calls
 * cursorEdit, sets fields, calls cursorUpdate and then reads what was recorded. The two engine
 * entries record into globals, which their tests clear first.
 */
#include <gtest/gtest.h>

#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"
#include "database/DatabaseCursorField.h"
#include "database/FakeEngine.h"
#include "database/SQLChangeText.h"

namespace kq::test {
namespace {

FakeValue Text(const std::string& text) { return {kDBText, text}; }

// Global because the entry is a plain function pointer and gets no pointer to the test.
std::vector<DatabaseChangeNode> gSentChanges;

void RecordChanges(EngineHandle, DatabaseChangeNode* changes) {
  // Copies each node by itself; the copy's next still points into the list that was passed in, so
  // go through the vector and not through next.
  for (DatabaseChangeNode* change = changes; change; change = change->next) gSentChanges.push_back(*change);
}

class SQLUpdateText : public testing::Test {
 protected:
  // One row of four columns, each with its "table!column" origin. t and T differ only in case and
  // must end up in one statement; the fourth column has no origin, so no statement can name it.
  FakeCursor rows{{"a", "b", "c", "d"},
                  {{Text("1"), Text("2"), Text("3"), Text("4")}},
                  {"t!a", "T!b", "u!c", ""}};
  // The order of these members matters: the objects below are given the addresses of the records
  // and fakes, which must be built before them and outlive them. Tests also set entries in the
  // records after the objects exist.
  DatabaseCursorRecord record = FakeCursorRecord();
  FakeDatabase executed;
  DatabaseEngineRecord engine = RecordingEngineRecord();
  Owned<DatabaseObject> database{TULOdbDatabaseFromDBDatabase(&executed, &engine)};
  Owned<DatabaseCursorObject> cursor{TULOdbCursorFromDBCursor(&rows, &record)};

  void SetUp() override {
    OwnedString sql(MakeString("select * from t"));
    // Ties the cursor to the database that its updates are sent to.
    CursorSetOrigin(cursor.o, database.o, sql.s);
  }
  // The index counts from 1. A null value passes a null string, which is written as NULL in the
  // statement.
  void Set(int32_t index, const char* value) {
    Owned<DatabaseCursorFieldObject> field(cursorGetFieldByIndex(cursor.o, index));
    OwnedString text(value ? MakeString(value) : nullptr);
    cursorFieldStringValueSetter(field.o, 0, text.s);
  }
};

TEST_F(SQLUpdateText, OneStatementPerTableAndRowNewestGroupFirst) {
  // Setting a, c, b, d opens the group of t first and that of u second, so u is sent first. Within
  // t the fields keep the order they were set in, and d is dropped for want of a table.
  cursorEdit(cursor.o);
  Set(1, "x'y");
  Set(3, "z");
  Set(2, nullptr);
  Set(4, "lost");
  cursorUpdate(cursor.o);
  EXPECT_EQ(executed.executed, (std::vector<std::string>{
                                   "UPDATE [u] SET [c] = 'z' WHERE rowid=1",
                                   "UPDATE [t] SET [a] = 'x''y', [b] = NULL WHERE rowid=1",
                               }));
  EXPECT_EQ(cursor.o->editing, 0);
  ASSERT_NE(cursor.o->changes, nullptr) << "sent values stay readable until a move";
}

// A value that holds a NUL would end the statement there: it goes whole, in hex.
TEST_F(SQLUpdateText, ValuesHoldingNulGoWholeInHex) {
  cursorEdit(cursor.o);
  Owned<DatabaseCursorFieldObject> field(cursorGetFieldByIndex(cursor.o, 1));
  // The length is given because the first byte is NUL. The byte 27 is a quote, which needs no
  // doubling in hex, while the other value of the statement stays quoted text.
  OwnedString bytes(MakeString(std::string("\x00\x27\xFF", 3)));
  cursorFieldStringValueSetter(field.o, 0, bytes.s);
  Set(2, "it's");
  cursorUpdate(cursor.o);
  EXPECT_EQ(executed.executed, (std::vector<std::string>{"UPDATE [t] SET [a] = X'0027FF', [b] = 'it''s' WHERE rowid=1"}));
}

TEST_F(SQLUpdateText, NothingIsSentWithoutEditOrChanges) {
  // A value set before cursorEdit is not kept for later either: the second update finds no
  // changes, sends nothing and still ends the editing.
  Set(1, "x");
  cursorUpdate(cursor.o);
  cursorEdit(cursor.o);
  cursorUpdate(cursor.o);
  EXPECT_TRUE(executed.executed.empty());
  EXPECT_EQ(cursor.o->editing, 0);
}

TEST_F(SQLUpdateText, TheCursorsOwnUpdateEntryTakesTheChanges) {
  gSentChanges.clear();
  record.update = &RecordChanges;
  cursorEdit(cursor.o);
  Set(2, "b2");
  cursorUpdate(cursor.o);
  ASSERT_EQ(gSentChanges.size(), 1u);
  // Nodes count columns from 0, so field 2 arrives as column 1.
  EXPECT_EQ(gSentChanges[0].column, 1);
  EXPECT_TRUE(executed.executed.empty());
}

std::vector<std::string> gUpdateRows;

void RecordUpdateRows(EngineHandle, DatabaseUpdateNode* updates) {
  // Name and condition are read by their given lengths, not up to a NUL.
  for (DatabaseUpdateNode* node = updates; node; node = node->next)
    gUpdateRows.push_back(std::string(node->qualifiedName, node->qualifiedNameLength) + " " +
                          std::string(node->condition, node->conditionLength) + " " + BytesOf(node->value));
}

TEST_F(SQLUpdateText, TheDatabasesUpdateRowsEntryTakesTheChangesOldestFirst) {
  gUpdateRows.clear();
  engine.updateRows = &RecordUpdateRows;
  cursorEdit(cursor.o);
  Set(1, "first");
  Set(3, "second");
  cursorUpdate(cursor.o);
  // Each field gets its own node here, in the order set, where the statements above put the newest
  // group first.
  EXPECT_EQ(gUpdateRows, (std::vector<std::string>{"t!a rowid=1 first", "u!c rowid=1 second"}));
  EXPECT_TRUE(executed.executed.empty());
}

TEST_F(SQLUpdateText, SettersOfOldPicturesChangeNothing) {
  cursorEdit(cursor.o);
  Owned<DatabaseCursorFieldObject> field(cursorGetFieldByIndex(cursor.o, 1));
  // The field itself serves as the picture, since the setter is expected to record no change.
  cursorFieldMactPictSetter(field.o, 0, &field.o->header);
  cursorUpdate(cursor.o);
  EXPECT_TRUE(executed.executed.empty());
}

// Values of several encodings in one statement go in UTF-8; names between
// brackets with a "]" inside doubled, so that no name ends early.
TEST(SQLUpdateTextEncoding, ValuesAreUTF8AndNamesStayWhole) {
  FakeCursor rows{{"a", "b"}, {{Text("1"), Text("2")}}, {"my table!my col", "my table!wide]one"}};
  DatabaseCursorRecord record = FakeCursorRecord();
  FakeDatabase executed;
  DatabaseEngineRecord engine = RecordingEngineRecord();
  Owned<DatabaseObject> database(TULOdbDatabaseFromDBDatabase(&executed, &engine));
  Owned<DatabaseCursorObject> cursor(TULOdbCursorFromDBCursor(&rows, &record));
  OwnedString sql(MakeString("select * from t"));
  CursorSetOrigin(cursor.o, database.o, sql.s);
  cursorEdit(cursor.o);
  const char16_t units[] = u"\u00F1x";
  OwnedString latin(MakeString("caf\xE9", kEncodingLatin1));
  // Two UTF-16 units make 4 bytes; the length leaves out the terminator.
  OwnedString utf16(MakeString(std::string(reinterpret_cast<const char*>(units), 4), kEncodingUTF16));
  Owned<DatabaseCursorFieldObject> first(cursorGetFieldByIndex(cursor.o, 1)), second(cursorGetFieldByIndex(cursor.o, 2));
  cursorFieldStringValueSetter(first.o, 0, latin.s);
  cursorFieldStringValueSetter(second.o, 0, utf16.s);
  cursorUpdate(cursor.o);
  // E9 in Latin-1 becomes C3 A9, and the unit 00F1 becomes C3 B1.
  EXPECT_EQ(executed.executed,
            std::vector<std::string>{"UPDATE [my table] SET [my col] = 'caf\xC3\xA9', [wide]]one] = '\xC3\xB1x' WHERE rowid=1"});
}

}  // namespace
}  // namespace kq::test
