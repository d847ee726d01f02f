// The SQLite engine plug-in over real files: the run-time's database classes
// work through its entries as through any third party's, and what they do
// is what SQLite finds in the file afterwards.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "database/DatabaseCursorField.h"
#include "database/DatabaseRecord.h"
#include "database/SQLChangeText.h"
#include "database/SQLSelectStatement.h"
#include "database/SQLiteFiles.h"
#include "graphics/Picture.h"
#include "kernel/strings/TextEncoding.h"
#include "support/LoadDivisor.h"

namespace kq::test {
namespace {

// Runs a set of tests over a small people table in a new temporary file, once for each of the
// plug-in's two data sources. A test opens the file through the run-time with Open(), changes or
// reads it through cursors, records and statements, and then asks `direct`, a second connection to
// the same file, what is stored there. Both connections are open at once, so a transaction or lock
// left on one side shows on the other. Tests that concern just one source are plain TESTs with a
// folder and a file of their own.
class SQLitePlugin : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // Loading registers the data source names, so it has to come before the first Open().
    LoadSQLitePlugin();
    // The tests count on these rows: ids 1 to 3 in this order, an apostrophe in the third name,
    // NULL score and photo in row 2, and one photo of two bytes in row 1.
    direct.Execute(
        "create table people (id integer, name text, score real, photo blob);"
        "insert into people values (1, 'ann', 1.5, x'00ff'), (2, 'bob', null, null), (3, 'it''s', 2.25, null);");
  }
  // The caller's Owned holds the connection, so it closes with the test's scope, ahead of `direct`
  // and the folder.
  Owned<DatabaseObject> Open() { return Owned<DatabaseObject>(OpenSQLiteFile(GetParam(), path)); }
  // Selects, sets the column (from 1) of the first row to the value and
  // writes it back; the record set, on that row, with one reference.
  RuntimeObjectHeader* Edited(DatabaseObject* database, const std::string& sql, int32_t column, TULOstring value) {
    OwnedString text(MakeString(sql));
    auto* cursor = reinterpret_cast<DatabaseCursorObject*>(databaseSQLSelect(database, text.s));
    // EXPECT and a plain return instead of ASSERT, which gtest allows only in functions that
    // return void.
    EXPECT_NE(cursor, nullptr) << sql;
    if (!cursor) return nullptr;
    // The order is fixed: cursorEdit opens the current row for changes, the setter changes the
    // field, and cursorUpdate sends the change to the table. Field indexes count from 1 here,
    // while CursorColumnText and the engine's columnValue count from 0.
    cursorEdit(cursor);
    Owned<DatabaseCursorFieldObject> field(cursorGetFieldByIndex(cursor, column));
    cursorFieldStringValueSetter(field.o, 0, value);
    cursorUpdate(cursor);
    // The reference from the SELECT passes to the caller, who either drops it with
    // RuntimeUnlockObject or puts the result in an Owned.
    return &cursor->header;
  }

  // The order of these three members matters: path is built from folder and direct opens path.
  // They are destroyed in reverse, so the connection closes before the folder object goes.
  TempFolder folder;
  std::string path = folder.path + "/people.db";
  DirectSQLite direct{path};
};

// "SQLite" hands the SQL text to SQLite; "SQLiteTables" has the run-time's own SQL engine work
// over tables the plug-in opens. Each TEST_P must hold for both, and the few that differ compare
// GetParam().
INSTANTIATE_TEST_SUITE_P(BothSources, SQLitePlugin, testing::Values("SQLite", "SQLiteTables"));

TEST_P(SQLitePlugin, SelectsReadTheFileInItsOrder) {
  Owned<DatabaseObject> database = Open();
  ASSERT_NE(database.o, nullptr);
  // The statement names the columns in another order than the table does, so the result has to
  // follow the statement. Without an ORDER BY the rows come as the file holds them, 2 before 3.
  EXPECT_EQ(SelectRows(database.o, "select name, id from people where id >= 2"),
            (Rows{{"bob", "2"}, {"it's", "3"}}));
  // The doubled quote in the SQL is one apostrophe in the value, so the text looked for is it's.
  EXPECT_EQ(SelectRows(database.o, "select id from people where name = 'it''s'"), (Rows{{"3"}}));
}

TEST_P(SQLitePlugin, ValuesArriveWithTheirTypeCodes) {
  // 4294967296 is 2 to the 32nd, one past what 32 unsigned bits hold, so this id needs the 8-byte
  // integer form. The empty blob x'' must stay distinct from NULL: both have no bytes, and only
  // the type code tells them apart.
  direct.Execute("insert into people values (4294967296, 'big', 0, x'')");
  Owned<DatabaseObject> database = Open();
  // The condition leaves out row 3, so the three rows read are 1, 2 and the new one, matching the
  // three lists below.
  OwnedString sql(MakeString("select id, name, score, photo from people where id <= 2 or id > 9"));
  Owned<DatabaseCursorObject> cursor(databaseSQLSelect(database.o, sql.s));
  ASSERT_NE(cursor.o, nullptr);
  struct Expected {
    int32_t column;
    uint8_t type;
    std::string bytes;
  };
  const int64_t big = 4294967296LL;
  const int32_t one = 1;
  const double score = 1.5;
  // A row lists just the columns worth checking. The id 1 comes as type 3 in 4 bytes and
  // 4294967296 as type 19 in 8 bytes; NULL is type 0, the empty blob type 14 with length 0.
  // Strings that hold a zero byte get an explicit length, or they would end at it.
  const std::vector<std::vector<Expected>> rows = {
      {{0, 3, std::string(reinterpret_cast<const char*>(&one), 4)},
       {1, 5, "ann"},
       {2, 7, std::string(reinterpret_cast<const char*>(&score), 8)},
       {3, 14, std::string("\0\xff", 2)}},
      {{2, 0, ""}, {3, 0, ""}},
      {{0, 19, std::string(reinterpret_cast<const char*>(&big), 8)}, {3, 14, ""}},
  };
  for (const std::vector<Expected>& row : rows) {
    for (const Expected& expected : row) {
      const void* bytes = nullptr;
      // 255 is none of the expected codes, so an entry that leaves the type unset fails the
      // comparison, even for NULL, whose code is 0.
      uint8_t type = 255;
      uint32_t length = 0;
      cursor.o->cursor->columnValue(cursor.o->handle, expected.column, &bytes, &type, &length);
      EXPECT_EQ(type, expected.type) << "column " << expected.column;
      // A null pointer is read as no bytes, because std::string must not be built from one.
      EXPECT_EQ(bytes ? std::string(static_cast<const char*>(bytes), length) : "", expected.bytes)
          << "column " << expected.column;
      // The entry may be absent from an engine's table, hence the test. It comes after the
      // comparison, since the bytes belong to the cursor and are not used past this point.
      if (cursor.o->cursor->releaseValue) cursor.o->cursor->releaseValue(cursor.o->handle);
    }
    cursorMoveNext(cursor.o);
  }
  // Three moves for three rows must end exactly here; an extra row would leave the cursor on it.
  EXPECT_TRUE(cursorEOFGetter(cursor.o, 0));
}

TEST_P(SQLitePlugin, InsertedRecordsLandInTheFileQuotesAndAll) {
  Owned<DatabaseObject> database = Open();
  Owned<DatabaseRecordObject> record(ObjectDefinitionNewInstance(DatabaseRecordClassDefinition()));
  // The value holds both kinds of SQL quote: a single one would end a text literal and a double
  // one an identifier if it were put into a statement as it stands.
  OwnedString id(MakeString("id")), name(MakeString("name")), value(MakeString("o'hara \"x\"")),
      table(MakeString("people"));
  setDatabaseRecordIntegerColumn(record.o, id.s, 7);
  setDatabaseRecordColumn(record.o, name.s, value.s);
  databaseInsertRecord(database.o, table.s, record.o);
  EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), 0);
  // The file is read over the other connection, so the row must have been committed and not just
  // be visible to the one that inserted it.
  EXPECT_EQ(direct.Select("select id, typeof(id), name from people where id = 7"),
            (Rows{{"7", "integer", "o'hara \"x\""}}));
}

// "xéy" in Latin-1 and in UTF-16 reaches the file as the UTF-8 text 78C3A979
// however it travels: in a DatabaseRecord, in a statement of that encoding,
// as an edited field, and as the value a WHERE looks for. A record's number
// and blob columns arrive as a number and a blob.
TEST_P(SQLitePlugin, TextReachesTheFileInUTF8AndRecordsKeepTheirTypes) {
  Owned<DatabaseObject> database = Open();
  // Three UTF-16 units, so the form below takes 6 bytes; the terminating zero unit is left out.
  const char16_t units[] = u"x\u00E9y";
  const struct {
    std::string bytes;
    TextEncodingCode encoding;
  } forms[] = {{"x\xE9y", kEncodingLatin1}, {std::string(reinterpret_cast<const char*>(units), 6), kEncodingUTF16}};
  // Statements are written once in UTF-8 and converted as a whole, so keywords and names travel in
  // the tested encoding as well as the value. The caller owns the returned string.
  const auto in = [](const std::string& utf8, TextEncodingCode encoding) {
    OwnedString text(MakeString(utf8, kEncodingUTF8));
    return ConvertStringEncoding(text.s, encoding);
  };
  // The counter keeps the ways of writing apart: Latin-1 edits row 1 and inserts 11 (record) and
  // 21 (statement), UTF-16 edits row 2 and inserts 12 and 22.
  int32_t id = 1;
  for (const auto& form : forms) {
    OwnedString value(MakeString(form.bytes, form.encoding));
    Owned<DatabaseRecordObject> record(ObjectDefinitionNewInstance(DatabaseRecordClassDefinition()));
    OwnedString idColumn(MakeString("id")), name(MakeString("name")), photo(MakeString("photo")),
        bytes(MakeString(std::string("\x00\xFF", 2))), table(MakeString("people"));
    setDatabaseRecordIntegerColumn(record.o, idColumn.s, 10 + id);
    setDatabaseRecordColumn(record.o, name.s, value.s);
    SetDatabaseRecordBlobColumn(record.o, photo.s, bytes.s);
    databaseInsertRecord(database.o, table.s, record.o);
    OwnedString insert(in("insert into people (id, name) values (" + std::to_string(20 + id) + ", 'x\xC3\xA9y')", form.encoding));
    databaseSQLExecute(database.o, insert.s);
    // Only the name is changed here, so the photo of row 1 must still read 00FF below, and that of
    // row 2 must still be NULL. The unlock drops the reference that Edited hands over.
    RuntimeUnlockObject(Edited(database.o, "select id, name from people where id = " + std::to_string(id), 2, value.s));
    EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), 0);
    ++id;
  }
  // hex() shows the stored bytes themselves, so a name kept in its original encoding could not
  // pass for the right one. For a NULL photo it gives an empty text, and typeof tells that from an
  // empty blob.
  EXPECT_EQ(direct.Select("select id, hex(name), typeof(name), typeof(id), hex(photo), typeof(photo) from people "
                          "where id in (1, 2, 11, 12, 21, 22) order by id"),
            (Rows{{"1", "78C3A979", "text", "integer", "00FF", "blob"},
                  {"2", "78C3A979", "text", "integer", "", "null"},
                  {"11", "78C3A979", "text", "integer", "00FF", "blob"},
                  {"12", "78C3A979", "text", "integer", "00FF", "blob"},
                  {"21", "78C3A979", "text", "integer", "", "null"},
                  {"22", "78C3A979", "text", "integer", "", "null"}}));
  // Each form must find all six rows, including those written from the other encoding.
  for (const auto& form : forms) {
    OwnedString sql(in("select id from people where name = 'x\xC3\xA9y' order by id", form.encoding));
    Owned<DatabaseCursorObject> rows(databaseSQLSelect(database.o, sql.s));
    Rows ids = RemainingRows(rows.o);
    EXPECT_EQ(ids, (Rows{{"1"}, {"2"}, {"11"}, {"12"}, {"21"}, {"22"}})) << std::hex << form.encoding;
  }
}

TEST_P(SQLitePlugin, EditedRowsAreWrittenBackAndDeletedRowsGo) {
  Owned<DatabaseObject> database = Open();
  {
    // Put into an UPDATE without escaping, this text would end the literal and drop the table. It
    // has to arrive as plain data.
    OwnedString changed(MakeString("robert'); drop table people; --"));
    // The cursor holds rows 2 and 3 and Edited writes row 2. The move then has to reach row 3, so
    // the update must not have lost the cursor's place, and the delete must take that row and no
    // other.
    Owned<DatabaseCursorObject> cursor(Edited(database.o, "select id, name from people where id >= 2", 2, changed.s));
    ASSERT_NE(cursor.o, nullptr);
    cursorMoveNext(cursor.o);
    cursorDeleteRecord(cursor.o);
  }
  EXPECT_EQ(direct.Select("select id, name from people order by id"),
            (Rows{{"1", "ann"}, {"2", "robert'); drop table people; --"}}));
}

// An edited field of a BLOB column stays a blob, its bytes as they were.
TEST_P(SQLitePlugin, EditedBlobFieldsStayBlobs) {
  Owned<DatabaseObject> database = Open();
  // Three bytes that text handling would spoil: a zero that ends a C string, FF, which is never
  // valid in UTF-8, and 27, the apostrophe. The photo of row 2 is NULL beforehand, so the blob
  // type cannot come from the old value.
  OwnedString bytes(MakeString(std::string("\x00\xFF\x27", 3)));
  RuntimeUnlockObject(Edited(database.o, "select id, photo from people where id = 2", 2, bytes.s));
  EXPECT_EQ(direct.Select("select hex(photo), typeof(photo) from people where id = 2"), (Rows{{"00FF27", "blob"}}));
}

// A write whose row is gone, or that has no row of a table to go to, says so
// through the engine's error instead of passing for written. Through the
// run-time's join a joined row's blob column is written, and stays a blob.
TEST_P(SQLitePlugin, WritesWithoutTheirRowReportAnErrorAndJoinsKeepTypes) {
  Owned<DatabaseObject> database = Open();
  const bool ownEngine = std::string(GetParam()) == "SQLiteTables";
  // Code and message in one string, joined by a space; with no error that gives "0 " with the
  // space at its end.
  const auto error = [&] {
    OwnedString message(databaseErrorStringGetter(database.o, 0));
    return std::to_string(databaseErrorCodeGetter(database.o, 0)) + " " + BytesOf(message.s);
  };
  {
    OwnedString sql(MakeString("select id, name from people where id = 3")), gone(MakeString("delete from people where id = 3"));
    // The cursor already stands on row 3 when the next statement deletes that row through the same
    // database, so the edit below starts from a row that was there when it was read.
    Owned<DatabaseCursorObject> cursor(databaseSQLSelect(database.o, sql.s));
    ASSERT_NE(cursor.o, nullptr);
    databaseSQLExecute(database.o, gone.s);
    cursorEdit(cursor.o);
    Owned<DatabaseCursorFieldObject> name(cursorGetFieldByIndex(cursor.o, 2));
    OwnedString value(MakeString("zed"));
    cursorFieldStringValueSetter(name.o, 0, value.s);
    cursorUpdate(cursor.o);
    EXPECT_EQ(error(), "12 the row is no longer in the table");
    // Deleting takes the same path as updating: no row is affected, and that counts as an error.
    cursorDeleteRecord(cursor.o);
    EXPECT_EQ(error(), "12 the row is no longer in the table");
  }
  direct.Execute("create table pets (owner integer, kind text); insert into pets values (2, 'cat')");
  OwnedString bytes(MakeString(std::string("\x00\xFF", 2)));
  // Pets has one row, owned by 2, so the join gives bob's photo and 'cat'. SQLite's own join
  // result offers no table row to write to, so that source reports 21 and the photo stays NULL;
  // the run-time's join knows the row and writes it.
  RuntimeUnlockObject(
      Edited(database.o, "select people.photo, pets.kind from people, pets where people.id = pets.owner", 1, bytes.s));
  EXPECT_EQ(error(), ownEngine ? "0 " : "21 the changed value has no row of a table to go to");
  EXPECT_EQ(direct.Select("select hex(photo), typeof(photo) from people where id = 2"),
            (Rows{ownEngine ? std::vector<std::string>{"00FF", "blob"} : std::vector<std::string>{"", "null"}}));
}

TEST_P(SQLitePlugin, PicturesAreStoredAsJPEGAndReadBack) {
  // The picture calls need GTK, which cannot start without a display, so such a machine skips the
  // test.
  if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  Owned<DatabaseObject> database = Open();
  // Width and height differ, so swapping them would be noticed.
  Owned<PictureObject> picture(newPicture(12, 7, 32));
  OwnedString sql(MakeString("select id, photo from people where id = 2"));
  {
    Owned<DatabaseCursorObject> cursor(databaseSQLSelect(database.o, sql.s));
    ASSERT_NE(cursor.o, nullptr);
    cursorEdit(cursor.o);
    Owned<DatabaseCursorFieldObject> photo(cursorGetFieldByIndex(cursor.o, 2));
    cursorFieldJPEGSetter(photo.o, 0, &picture.o->header);
    cursorUpdate(cursor.o);
  }
  // FF D8 FF are the bytes a JPEG file begins with; six hex digits are three bytes.
  EXPECT_EQ(direct.Select("select substr(hex(photo), 1, 6) from people where id = 2"), (Rows{{"FFD8FF"}}));
  // A second SELECT reads the picture from the file and not from the cursor that was just edited.
  // JPEG is lossy, so the size is compared and not the pixels.
  Owned<DatabaseCursorObject> cursor(databaseSQLSelect(database.o, sql.s));
  ASSERT_NE(cursor.o, nullptr);
  Owned<DatabaseCursorFieldObject> photo(cursorGetFieldByIndex(cursor.o, 2));
  Owned<PictureObject> read(cursorFieldJPEGGetter(photo.o, 0));
  ASSERT_NE(read.o, nullptr);
  EXPECT_EQ(pictureWidthGetter(&read.o->header, 0), 12);
  EXPECT_EQ(pictureHeightGetter(&read.o->header, 0), 7);
  Owned<DatabaseCursorFieldObject> id(cursorGetFieldByIndex(cursor.o, 1));
  EXPECT_EQ(cursorFieldJPEGGetter(id.o, 0), nullptr) << "a number holds no picture";
}

TEST_P(SQLitePlugin, CursorsMoveBothWaysAndCountTheirRows) {
  Owned<DatabaseObject> database = Open();
  OwnedString sql(MakeString("select id from people"));
  Owned<DatabaseCursorObject> cursor(databaseSQLSelect(database.o, sql.s));
  ASSERT_NE(cursor.o, nullptr);
  auto current = [&] {
    OwnedString text(CursorColumnText(cursor.o, 0));
    return BytesOf(text.s);
  };
  // Counting may have to run through the whole result, so the check after it makes sure that the
  // cursor is back on its row.
  EXPECT_EQ(RecordSetRecordCount(cursor.o), 3);
  EXPECT_EQ(current(), "1") << "counting keeps the row";
  CursorMoveLast(cursor.o);
  EXPECT_EQ(current(), "3");
  CursorMovePrev(cursor.o);
  EXPECT_EQ(current(), "2");
  CursorMoveFirst(cursor.o);
  EXPECT_EQ(current(), "1");
  // BOF means before the first row, so it is false on the first row itself.
  EXPECT_FALSE(cursorBOFGetter(cursor.o, 0));
  // From row 1 of 3, two moves reach the last row and the third one passes it.
  cursorMoveNext(cursor.o);
  cursorMoveNext(cursor.o);
  cursorMoveNext(cursor.o);
  EXPECT_TRUE(cursorEOFGetter(cursor.o, 0));
}

// The column-origin entry names each column's table and column and the
// current row's condition. What it keeps between answers follows the row
// that moves and the statement that SQLite prepares again over a changed
// schema.
TEST(SQLitePluginOrigins, OriginsFollowTheRowAndTheSchema) {
  LoadSQLitePlugin();
  TempFolder folder;
  const std::string path = folder.path + "/people.db";
  DirectSQLite direct{path};
  // id is not a primary key, so SQLite keeps a separate rowid; the two rows get rowids 1 and 2,
  // equal to their ids.
  direct.Execute("create table people (id integer, name text); insert into people values (1, 'ann'), (2, 'bob')");
  Owned<DatabaseObject> database(OpenSQLiteFile("SQLite", path));
  ASSERT_NE(database.o, nullptr);
  OwnedString sql(MakeString("select * from people"));
  Owned<DatabaseCursorObject> cursor(databaseSQLSelect(database.o, sql.s));
  ASSERT_NE(cursor.o, nullptr);
  ASSERT_NE(cursor.o->cursor->columnOrigin, nullptr);
  // Gives "table!column condition" for a column counted from 0, or "none" when the entry answers
  // false. The texts come with lengths, so they are copied by length and not up to a zero byte.
  auto origin = [&](int32_t column) {
    const char* name = nullptr;
    const char* condition = nullptr;
    uint32_t nameLength = 0, conditionLength = 0;
    if (!cursor.o->cursor->columnOrigin(cursor.o->handle, column, &name, &nameLength, &condition, &conditionLength))
      return std::string("none");
    return std::string(name, nameLength) + " " + std::string(condition, conditionLength);
  };
  // Column 1 is asked before column 0, so an answer kept for one column must not be given for the
  // other. Column 2 lies past the last one.
  EXPECT_EQ(origin(1), "people!name rowid=1");
  EXPECT_EQ(origin(0), "people!id rowid=1");
  EXPECT_EQ(origin(2), "none");
  cursorMoveNext(cursor.o);
  // The first answer after the move must have dropped rowid=1; the second, which may come from
  // what is kept, must be the same.
  EXPECT_EQ(origin(1), "people!name rowid=2");
  EXPECT_EQ(origin(1), "people!name rowid=2");
  // Before the first row the statement holds no lock, and the schema may change.
  CursorMovePrev(cursor.o);
  // The first step back goes from row 2 to row 1 and this one to before it, where no row is
  // current and so no condition can be given.
  CursorMovePrev(cursor.o);
  EXPECT_EQ(origin(1), "none");
  Execute(database.o, "alter table people rename column name to nick");
  EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), 0);
  CursorMoveFirst(cursor.o);
  // The same cursor, without a new SELECT, must now name the renamed column, so the names kept
  // from before the change may not be used again.
  EXPECT_EQ(origin(1), "people!nick rowid=1");
  EXPECT_EQ(origin(0), "people!id rowid=1");
}

TEST_P(SQLitePlugin, SchemasNameTablesFieldsAndIndexes) {
  direct.Execute("create index people_name on people (name)");
  Owned<DatabaseObject> database = Open();
  // The table was created as people; the schema calls must find it whatever the case of the name.
  OwnedString people(MakeString("PEOPLE")), none(MakeString("nobody"));
  Owned<DatabaseCursorObject> tables(databaseTableSchema(database.o));
  EXPECT_EQ(RemainingRows(tables.o), (Rows{{"people"}}));
  Owned<DatabaseCursorObject> fields(databaseFieldSchema(database.o, people.s));
  EXPECT_EQ(RemainingRows(fields.o),
            (Rows{{"id", "INTEGER"}, {"name", "TEXT"}, {"score", "REAL"}, {"photo", "BLOB"}}));
  // An unknown table gives nil, which a caller can tell from a cursor with no rows.
  EXPECT_EQ(databaseFieldSchema(database.o, none.s), nullptr);
  Owned<DatabaseCursorObject> indexes(databaseIndexSchema(database.o, people.s));
  EXPECT_EQ(RemainingRows(indexes.o), (Rows{{"people_name"}}));
}

TEST_P(SQLitePlugin, ColumnTypesFollowTheDeclaredTypes) {
  Owned<DatabaseObject> database = Open();
  OwnedString sql(MakeString("select id, name, score, photo from people"));
  Owned<DatabaseCursorObject> cursor(databaseSQLSelect(database.o, sql.s));
  ASSERT_NE(cursor.o, nullptr);
  // The codes are those ValuesArriveWithTheirTypeCodes expects of row 1's values. Column 4 is one
  // past the last and gives -1.
  const std::vector<int32_t> expected = {3, 5, 7, 14, -1};
  for (int32_t column = 0; column < 5; ++column) {
    EXPECT_EQ(RecordSetColumnType(cursor.o, column), expected[size_t(column)]) << column;
  }
}

TEST_P(SQLitePlugin, EngineErrorsReachErrorCodeAndMessage) {
  Owned<DatabaseObject> database = Open();
  Execute(database.o, "insert into nowhere values (1)");
  EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), SQLITE_ERROR);
  OwnedString message(databaseErrorStringGetter(database.o, 0));
  EXPECT_EQ(BytesOf(message.s), "no such table: nowhere");
  // A statement that succeeds sets the code back to 0, so the code speaks of the latest call and
  // has to be read before the next one.
  Execute(database.o, "insert into people (id) values (9)");
  EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), 0);
}

TEST_P(SQLitePlugin, CommitAndRollbackEndTheApplicationsTransaction) {
  Owned<DatabaseObject> database = Open();
  Execute(database.o, "begin");
  Execute(database.o, "delete from people");
  // The rollback has to bring back all three rows and end the transaction, since the second
  // "begin" would fail inside an open one. Had it not, the file would end up empty and not with
  // rows 2 and 3.
  databaseRollback(database.o);
  Execute(database.o, "begin");
  Execute(database.o, "delete from people where id = 1");
  databaseCommit(database.o);
  EXPECT_EQ(direct.Select("select id from people"), (Rows{{"2"}, {"3"}}));
}

// Another Database on the file holds it for writing: a SELECT, by a reader
// that has read the file before or by a new one, gives no rows and the
// engine's own error, not a table the file lacks; once the writer commits,
// it reads the new row.
TEST_P(SQLitePlugin, ASelectWhileAnotherDatabaseHoldsTheFileEndsWithTheEnginesError) {
  Owned<DatabaseObject> earlier = Open();
  // This read makes `earlier` a connection that already knows the file's tables; `later` is opened
  // below, while the lock is held, and knows nothing of them yet.
  ASSERT_EQ(SelectRows(earlier.o, "select name from people where id = 1"), (Rows{{"ann"}}));
  // The writer is always the "SQLite" source, whichever source the readers use.
  Owned<DatabaseObject> writer(OpenSQLiteFile("SQLite", path));
  // An exclusive transaction keeps other connections from reading as well as from writing.
  Execute(writer.o, "begin exclusive");
  Execute(writer.o, "insert into people values (4, 'dan', 0, null)");
  ASSERT_EQ(databaseErrorCodeGetter(writer.o, 0), 0);
  Owned<DatabaseObject> later = Open();
  for (DatabaseObject* reader : {earlier.o, later.o}) {
    EXPECT_EQ(SelectRows(reader, "select name from people where id = 4"), Rows{});
    EXPECT_EQ(databaseErrorCodeGetter(reader, 0), SQLITE_BUSY);
    OwnedString message(databaseErrorStringGetter(reader, 0));
    EXPECT_EQ(BytesOf(message.s), "database is locked");
  }
  databaseCommit(writer.o);
  // The same two connections must recover without being reopened, and the busy code must be
  // cleared by the successful read.
  for (DatabaseObject* reader : {earlier.o, later.o}) {
    EXPECT_EQ(SelectRows(reader, "select name from people where id = 4"), (Rows{{"dan"}}));
    EXPECT_EQ(databaseErrorCodeGetter(reader, 0), 0);
  }
}

// A change written at a row the result stepped back to reaches that row of
// the table, and the rows shown after it are the table's.
TEST_P(SQLitePlugin, AChangeAtARowSteppedBackToReachesThatRow) {
  Owned<DatabaseObject> database = Open();
  OwnedString sql(MakeString("select id, name from people"));
  Owned<DatabaseCursorObject> cursor(databaseSQLSelect(database.o, sql.s));
  ASSERT_NE(cursor.o, nullptr);
  while (!cursorEOFGetter(cursor.o, 0)) cursorMoveNext(cursor.o);
  // The loop above has run the result to its end; stepping to the last row and then one back lands
  // on id 2, a row the statement itself has long passed.
  CursorMoveLast(cursor.o);
  CursorMovePrev(cursor.o);
  OwnedString id(CursorColumnText(cursor.o, 0));
  // An ASSERT, because the edit below says nothing if the cursor stands on another row.
  ASSERT_EQ(BytesOf(id.s), "2");
  cursorEdit(cursor.o);
  Owned<DatabaseCursorFieldObject> field(cursorGetFieldByIndex(cursor.o, 2));
  OwnedString name(MakeString("bea"));
  cursorFieldStringValueSetter(field.o, 0, name.s);
  cursorUpdate(cursor.o);
  EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), 0);
  EXPECT_EQ(direct.Select("select id, name from people order by id"), (Rows{{"1", "ann"}, {"2", "bea"}, {"3", "it's"}}));
  // Reading again from the first row must show "bea": the name read before the change may not come
  // back from rows that were kept.
  CursorMoveFirst(cursor.o);
  EXPECT_EQ(RemainingRows(cursor.o), (Rows{{"1", "ann"}, {"2", "bea"}, {"3", "it's"}}));
}

// SQL passed to SQLite: a step back shows the row as the statement gave it,
// without running it again (random() keeps the values it gave); past what
// the plug-in keeps of rows stepped through (rows of a megabyte each here),
// the statement starts over, and the rows are still in their places.
TEST(SQLitePluginSteps, StepsBackShowTheRowsAsTheyWereRead) {
  LoadSQLitePlugin();
  TempFolder folder;
  const std::string path = folder.path + "/steps.db";
  DirectSQLite direct{path};
  // The recursive query counts from 1 to 3000 and fills the table in that order.
  direct.Execute("create table t (id integer); with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000)"
                 " insert into t select i from n");
  Owned<DatabaseObject> database(OpenSQLiteFile("SQLite", path));
  ASSERT_NE(database.o, nullptr);
  OwnedString sql(MakeString("select id, random() from t"));
  Owned<DatabaseCursorObject> cursor(databaseSQLSelect(database.o, sql.s));
  ASSERT_NE(cursor.o, nullptr);
  const Rows forward = RemainingRows(cursor.o);
  ASSERT_EQ(forward.size(), 3000u);
  CursorMoveLast(cursor.o);
  Rows back;
  // One read and one step back for each row, starting at the last. Reversed, the list must equal
  // the forward one, random values included.
  for (int step = 0; step < 3000; ++step) {
    std::vector<std::string>& row = back.emplace_back();
    for (int32_t column = 0; column < 2; ++column) {
      OwnedString text(CursorColumnText(cursor.o, column));
      row.push_back(BytesOf(text.s));
    }
    CursorMovePrev(cursor.o);
  }
  EXPECT_EQ(Rows(back.rbegin(), back.rend()), forward);

  // Twelve rows of 1048576 bytes make 12 MiB. Running the statement again gives other random
  // bytes, so only their length and the ids are compared.
  OwnedString wide(MakeString("select id, randomblob(1048576) from t where id <= 12"));
  Owned<DatabaseCursorObject> large(databaseSQLSelect(database.o, wide.s));
  ASSERT_NE(large.o, nullptr);
  std::vector<std::string> ids;
  while (!cursorEOFGetter(large.o, 0)) cursorMoveNext(large.o);
  // The step back also runs after the twelfth row is read, so the loop leaves the cursor before
  // the first row, where the next check needs it.
  for (CursorMoveLast(large.o); ids.size() < 12; CursorMovePrev(large.o)) {
    OwnedString id(CursorColumnText(large.o, 0));
    OwnedString bytes(CursorColumnText(large.o, 1));
    EXPECT_EQ(StringLength(bytes.s), 1048576u);
    ids.push_back(BytesOf(id.s));
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"12", "11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
  // Before the first row, the next is the first.
  cursorMoveNext(large.o);
  OwnedString first(CursorColumnText(large.o, 0));
  EXPECT_EQ(BytesOf(first.s), "1");
}

// Each of these reached the plug-in with a freed or nil handle.
TEST_P(SQLitePlugin, ClosedRecordSetsAndDatabasesAnswerNeutrally) {
  Owned<DatabaseObject> database = Open();
  OwnedString sql(MakeString("select id, name from people order by id"));
  Owned<DatabaseCursorObject> closed(databaseSQLSelect(database.o, sql.s));
  ASSERT_NE(closed.o, nullptr);
  // Taken before the close and used after it: the field outlives the result it belongs to and must
  // answer nil.
  Owned<DatabaseCursorFieldObject> field(cursorGetFieldByIndex(closed.o, 2));
  cursorClose(closed.o);
  int32_t walked = 0;
  // The limit of 10 keeps a cursor that never reports its end from hanging the test.
  for (; !cursorEOFGetter(closed.o, 0) && walked < 10; cursorMoveNext(closed.o)) ++walked;
  EXPECT_EQ(walked, 0);
  EXPECT_EQ(cursorFieldCount(closed.o, 0), 0);
  EXPECT_EQ(cursorGetFieldByIndex(closed.o, 1), nullptr);
  EXPECT_EQ(cursorFieldStringValueGetter(field.o, 0), nullptr);
  CursorMoveFirst(closed.o);
  EXPECT_TRUE(cursorEOFGetter(closed.o, 0));

  // Both cursors stay open while their database closes, and the transaction begun below is still
  // open then too; commit and rollback after that must do nothing and leave no error.
  Owned<DatabaseCursorObject> open(databaseSQLSelect(database.o, sql.s));
  Owned<DatabaseCursorObject> schema(databaseTableSchema(database.o));
  Execute(database.o, "begin");
  databaseClose(database.o);
  databaseCommit(database.o);
  databaseRollback(database.o);
  EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), 0);
  OwnedString message(databaseErrorStringGetter(database.o, 0));
  EXPECT_EQ(BytesOf(message.s), "");
  for (DatabaseCursorObject* cursor : {open.o, schema.o}) {
    ASSERT_NE(cursor, nullptr);
    EXPECT_TRUE(cursorEOFGetter(cursor, 0));
    cursorMoveNext(cursor);
    EXPECT_EQ(cursorFieldCount(cursor, 0), 0);
    // -1 stands for a count that cannot be given, as opposed to 0 for an empty result.
    EXPECT_EQ(RecordSetRecordCount(cursor), -1);
  }
  EXPECT_EQ(direct.Select("select count(*) from people"), (Rows{{"3"}}));
}

// Long WHEREs: a run of one joiner that SQLite takes is answered alike by
// both sources; 200,000 terms end with nil and the error of whoever refused
// them (SQLite, or the run-time for AND and OR alternating without end),
// and nothing runs out of stack. The sanitizers' build sends a tenth: the
// emulated 32-bit address space holds their shadow too, and twenty thousand
// terms are still twenty times what either refuses.
TEST_P(SQLitePlugin, LongWheresAreAnsweredOrRefusedWithTheirError) {
  Owned<DatabaseObject> database = Open();
  const bool ownEngine = std::string(GetParam()) == "SQLiteTables";
  const int longest = LoadScaled(200000);
  const struct {
    int terms;
    bool alternating;
    std::string outcome;
  } cases[] = {
      {900, false, "it's"},
      {longest, false, "nil 1 Expression tree is too large (maximum depth 1000)"},
      {longest, true, ownEngine ? "nil 201 statement too complex" : "nil 1 Expression tree is too large (maximum depth 1000)"},
  };
  for (const auto& c : cases) {
    std::string sql = "select name from people where id = 3";
    // The first term is id = 3 and the added ones start at id = 4, which no row has; 900 terms end
    // at id = 902. Row 3 is thus the only match. When alternating, odd terms are joined by "and"
    // and even ones by "or".
    for (int i = 1; i < c.terms; ++i) sql += (c.alternating && i % 2 ? " and id = " : " or id = ") + std::to_string(i + 3);
    OwnedString text(MakeString(sql));
    Owned<DatabaseCursorObject> rows(databaseSQLSelect(database.o, text.s));
    // Names are run together without a separator, so "it's" also means that exactly one row came.
    // A nil result becomes "nil", the code and the message.
    std::string outcome;
    if (rows.o) {
      for (const std::vector<std::string>& row : RemainingRows(rows.o)) outcome += row.at(0);
    } else {
      OwnedString message(databaseErrorStringGetter(database.o, 0));
      outcome = "nil " + std::to_string(databaseErrorCodeGetter(database.o, 0)) + " " + BytesOf(message.s);
    }
    EXPECT_EQ(outcome, c.outcome) << c.terms << (c.alternating ? " alternating" : "");
  }
}

TEST(SQLitePluginSources, UnknownFilesAndSourcesGiveNil) {
  LoadSQLitePlugin();
  // In turn: a folder that does not exist, an empty path, which SQLite itself would take as a
  // temporary database, and a source name nobody registered.
  EXPECT_EQ(OpenSQLiteFile("SQLite", "/nonexistent-folder/x.db"), nullptr);
  EXPECT_EQ(OpenSQLiteFile("SQLite", ""), nullptr);
  EXPECT_EQ(OpenSQLiteFile("SQLiteElsewhere", "/tmp/x.db"), nullptr);
}

// The open-table entry as the run-time's own engine calls it, with trees
// built by hand: what each shape admits of ids 1 to 3.
struct TreeCase {
  const char* name;
  std::vector<SQLFilterNode> nodes;  // node 0 is the root; children by index
  // Entry i holds the left and right child of node i as indexes into nodes, -1 for none. Nodes
  // without an entry are leaves.
  std::vector<std::pair<int, int>> children;
  std::vector<std::string> ids;
};

TEST(SQLitePluginTrees, TreesBecomeWhereClauses) {
  LoadSQLitePlugin();
  TempFolder folder;
  const std::string path = folder.path + "/t.db";
  DirectSQLite direct(path);
  direct.Execute("create table t (id integer, name text); insert into t values (1, 'Ann'), (2, 'bob'), (3, null)");
  Owned<DatabaseObject> database(OpenSQLiteFile("SQLiteTables", path));
  ASSERT_NE(database.o, nullptr);
  OwnedString id(MakeString("id")), name(MakeString("name")), two(MakeString("2")), ann(MakeString("ANN")),
      pattern(MakeString("b%")), table(MakeString("t"));
  // Values are passed as text even for the number column, so "2" has to compare with id as a
  // number. A null value goes with the kinds that test for NULL.
  auto comparison = [](int32_t kind, int32_t function, TULOstring column, TULOstring value) {
    return SQLFilterNode{nullptr, nullptr, kind, function, column, value};
  };
  const SQLFilterNode join{nullptr, nullptr, 64, 0, nullptr, nullptr};
  const SQLFilterNode either{nullptr, nullptr, 65, 0, nullptr, nullptr};
  // A missing side or an unknown kind counts as true: "and" then leaves the other side to decide,
  // giving row 2, while "or" admits all three rows. Row 3 has a NULL name, so neither "like" nor
  // "not like" admits it. The function applies to the column: upper makes Ann equal ANN, while
  // lower gives ann, which matches nothing.
  const std::vector<TreeCase> cases = {
      {"none", {}, {}, {"1", "2", "3"}},
      {"equal", {comparison(0, 0, id.s, two.s)}, {}, {"2"}},
      {"less", {comparison(1, 0, id.s, two.s)}, {}, {"1"}},
      {"greater", {comparison(2, 0, id.s, two.s)}, {}, {"3"}},
      {"at most", {comparison(3, 0, id.s, two.s)}, {}, {"1", "2"}},
      {"at least", {comparison(4, 0, id.s, two.s)}, {}, {"2", "3"}},
      {"differs", {comparison(5, 0, id.s, two.s)}, {}, {"1", "3"}},
      {"like", {comparison(6, 0, name.s, pattern.s)}, {}, {"2"}},
      {"not like", {comparison(7, 0, name.s, pattern.s)}, {}, {"1"}},
      {"is null", {comparison(8, 0, name.s, nullptr)}, {}, {"3"}},
      {"is not null", {comparison(9, 0, name.s, nullptr)}, {}, {"1", "2"}},
      {"upper", {comparison(0, 2, name.s, ann.s)}, {}, {"1"}},
      {"lower", {comparison(0, 3, name.s, ann.s)}, {}, {}},
      {"and", {join, comparison(4, 0, id.s, two.s), comparison(9, 0, name.s, nullptr)}, {{1, 2}}, {"2"}},
      {"or", {either, comparison(1, 0, id.s, two.s), comparison(8, 0, name.s, nullptr)}, {{1, 2}}, {"1", "3"}},
      {"and without left", {join, comparison(0, 0, id.s, two.s)}, {{-1, 1}}, {"2"}},
      {"or without right", {either, comparison(0, 0, id.s, two.s)}, {{1, -1}}, {"1", "2", "3"}},
      {"unknown kind", {comparison(40, 0, id.s, two.s)}, {}, {"1", "2", "3"}},
  };
  // Each case is copied because the nodes are linked by pointers: these must point into the very
  // vector handed to the engine, and the list itself is const.
  for (TreeCase c : cases) {
    for (size_t i = 0; i < c.children.size(); ++i) {
      c.nodes[i].left = c.children[i].first < 0 ? nullptr : &c.nodes[size_t(c.children[i].first)];
      c.nodes[i].right = c.children[i].second < 0 ? nullptr : &c.nodes[size_t(c.children[i].second)];
    }
    // No nodes means no filter, passed as a null root, and the whole table comes back.
    SQLFilterNode* root = c.nodes.empty() ? nullptr : c.nodes.data();
    Owned<DatabaseCursorObject> cursor(
        database.o->engine->openTable(database.o->handle, table.s, nullptr, root));
    ASSERT_NE(cursor.o, nullptr) << c.name;
    std::vector<std::string> ids;
    // Only the first column, id, is compared; the order must match too, as the rows come in the
    // file's order.
    for (const std::vector<std::string>& row : RemainingRows(cursor.o)) ids.push_back(row.at(0));
    EXPECT_EQ(ids, c.ids) << c.name;
  }
}

}  // namespace
}  // namespace kq::test
