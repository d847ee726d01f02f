/*
 * Builds records column by column, then checks the insert statement made from them and what the
 * getters read back. The setters keep a text and a type for each column in a linked list with new
 * columns at its head, and databaseInsertRecord walks that list, choosing the form of each literal
 * by type and content. The Inserted helper returns the statement the recording engine received.
 * Two tests also run the statement in a real SQLite file, to show that the literals mean the
 * values that went in.
 */
#include "database/DatabaseRecord.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cmath>

#include "database/DatabaseClass.h"
#include "database/FakeEngine.h"
#include "database/SQLiteFiles.h"
#include "database/SQLChangeText.h"
#include "database/DatabaseValueTexts.h"
#include "lang/Variant.h"
#include "graphics/Picture.h"

namespace kq::test {
namespace {

class DatabaseRecordColumns : public testing::Test {
 protected:
  Owned<DatabaseRecordObject> record{ObjectDefinitionNewInstance(DatabaseRecordClassDefinition())};
  FakeDatabase executed;
  DatabaseEngineRecord engine = RecordingEngineRecord();
  Owned<DatabaseObject> database{TULOdbDatabaseFromDBDatabase(&executed, &engine)};

  void Set(const char* name, const char* value) {
    // Both strings are let go when this returns, so the record must hold on to whatever it keeps
    // of them.
    OwnedString n(MakeString(name)), v(MakeString(value));
    setDatabaseRecordColumn(record.o, n.s, v.s);
  }
  std::string Inserted() {
    // Earlier statements are dropped so that the result belongs to this insert; an empty result
    // means that nothing was sent.
    executed.executed.clear();
    OwnedString table(MakeString("t"));
    databaseInsertRecord(database.o, table.s, record.o);
    return executed.executed.empty() ? "" : executed.executed.back();
  }
};

TEST_F(DatabaseRecordColumns, ColumnsSetTwiceKeepOneNodeAndListNewestFirst) {
  Set("b", "1");
  Set("a", "2");
  // Names match without regard to case: "B" changes the value of the existing "b", which keeps its
  // place in the list and its spelling.
  Set("B", "3");
  EXPECT_EQ(getDatabaseRecordFieldCount(record.o), 2);
  EXPECT_EQ(Inserted(), "insert into t(a,b) values ('2','3')");
  // Values are indexed from one but names and types from zero. With the list a, b, index 1 gives
  // the value of a, "2", and the name of the second column, "b".
  OwnedString first(getDatabaseRecordIndString(record.o, 1)), name(GetDatabaseRecordFieldName(record.o, 1));
  EXPECT_EQ(BytesOf(first.s), "2");
  EXPECT_EQ(BytesOf(name.s), "b");
  EXPECT_EQ(getDatabaseRecordIndString(record.o, 0), nullptr);
  EXPECT_EQ(getDatabaseRecordIndString(record.o, 3), nullptr);
  EXPECT_EQ(GetDatabaseRecordFieldName(record.o, 2), nullptr);
  EXPECT_EQ(GetDatabaseRecordFieldType(record.o, -1), -1);
}

TEST_F(DatabaseRecordColumns, NumbersGoUnquotedAndTextsQuoted) {
  OwnedString n(MakeString("n")), d(MakeString("d")), i(MakeString("i")), s(MakeString("s"));
  setDatabaseRecordIntegerColumn(record.o, n.s, -4);
  // Too large for 32 bits, whose unsigned limit is 4294967295, so any narrowing on the way in or
  // out would show.
  SetDatabaseRecordInt64Column(record.o, i.s, 5000000000LL);
  setDatabaseRecordDoubleColumn(record.o, d.s, 0.5);
  SetDatabaseRecordBooleanColumn(record.o, s.s, true);
  // Columns come out in the reverse of the order they were set. The Boolean is written as a quoted
  // word, not as a number.
  EXPECT_EQ(Inserted(), "insert into t(s,d,i,n) values ('true',0.5,5000000000,-4)");
  EXPECT_EQ(getDatabaseRecordIntegerColumn(record.o, n.s), -4);
  EXPECT_EQ(GetDatabaseRecordInt64Column(record.o, i.s), 5000000000LL);
  EXPECT_EQ(getDatabaseRecordDoubleColumn(record.o, d.s), 0.5);
  EXPECT_TRUE(GetDatabaseRecordBooleanColumn(record.o, s.s));
  EXPECT_EQ(GetDatabaseRecordFieldType(record.o, 0), kDBBoolean);
}

TEST_F(DatabaseRecordColumns, TextSetOverANumberColumnIsQuoted) {
  OwnedString a(MakeString("a"));
  setDatabaseRecordIntegerColumn(record.o, a.s, 1);
  // The column's type must change along with its value. If it stayed an integer, this text would
  // go in unquoted and its semicolon would end the insert.
  Set("a", "1); drop table t; --");
  EXPECT_EQ(Inserted(), "insert into t(a) values ('1); drop table t; --')");
  EXPECT_EQ(GetDatabaseRecordFieldType(record.o, 0), kDBText);
}

TEST_F(DatabaseRecordColumns, ApostrophesAreDoubledAndEmptyNumbersLeaveAGap) {
  Set("s", "o'k");
  // The node is built by hand and linked in directly, to get an integer column whose text is empty
  // without going through a setter.
  DatabaseColumnNode empty{nullptr, MakeString("n"), MakeString(""), kDBInt32};
  record.o->columns->next = &empty;
  EXPECT_EQ(Inserted(), "insert into t(s,n) values ('o''k',)");
  // The node lives on the stack, so it must be unlinked before the record is released with its
  // list, and its two strings are let go by hand.
  record.o->columns->next = nullptr;
  StringRelease(empty.name);
  StringRelease(empty.value);
  // A nil string gives an empty literal of two apostrophes, so the statement around it stays
  // complete.
  OwnedString quoted(SQLQuoteLiteral(nullptr));
  EXPECT_EQ(BytesOf(quoted.s), "''");
}

TEST_F(DatabaseRecordColumns, PicturesOfTheOldFormatStoreAnEmptyText) {
  OwnedString p(MakeString("p"));
  setDatabaseRecordMacPictColumn(record.o, p.s, nullptr);
  EXPECT_EQ(getDatabaseRecordFieldCount(record.o), 0);
  // The record itself is passed as the picture: it only has to be non-nil, since no picture data
  // is stored. The nil passed before added no column at all.
  setDatabaseRecordMacPictColumn(record.o, p.s, &record.o->header);
  OwnedString text(getDatabaseRecordColumn(record.o, p.s));
  EXPECT_EQ(BytesOf(text.s), "");
  EXPECT_EQ(getDatabaseRecordMacPictColumn(record.o, p.s), nullptr);
}

TEST_F(DatabaseRecordColumns, JPEGColumnsHoldThePicturesJPEGBytes) {
  // GTK can't be initialised without a display, so the test is skipped there instead of failing.
  if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  OwnedString p(MakeString("p"));
  setDatabaseRecordJPEGColumn(record.o, p.s, nullptr);
  EXPECT_EQ(getDatabaseRecordFieldCount(record.o), 0);
  Owned<PictureObject> picture(newPicture(5, 3, 32));
  setDatabaseRecordJPEGColumn(record.o, p.s, &picture.o->header);
  OwnedString bytes(getDatabaseRecordColumn(record.o, p.s));
  // JPEG data begins with FF D8 FF. Only the size is compared after reading back, because JPEG
  // compression doesn't preserve exact pixels.
  EXPECT_EQ(BytesOf(bytes.s).substr(0, 3), "\xff\xd8\xff");
  Owned<PictureObject> read(getDatabaseRecordJPEGColumn(record.o, p.s));
  ASSERT_NE(read.o, nullptr);
  EXPECT_EQ(pictureWidthGetter(&read.o->header, 0), 5);
  EXPECT_EQ(pictureHeightGetter(&read.o->header, 0), 3);
}

// Values of several encodings reach the text in UTF-8, a blob's bytes in hex;
// names that are not plain words go between brackets; infinities and NaN go
// as SQL reads them. SQLite then finds every value in its file.
TEST_F(DatabaseRecordColumns, InsertTextIsUTF8ThatSQLiteReadsBack) {
  OwnedString named(MakeString("my col")), wide(MakeString("wide one")), up(MakeString("up")), down(MakeString("down")),
      none(MakeString("none")), raw(MakeString("raw")), table(MakeString("my table"));
  OwnedString latin(MakeString("caf\xE9", kEncodingLatin1)), rawByte(MakeString("\xE9", kEncodingLatin1));
  const char16_t units[] = u"\u00F1x";
  // Two UTF-16 units make four bytes, in the machine's own byte order. The explicit length is
  // needed because the second unit, the letter x, contains a zero byte.
  OwnedString utf16(MakeString(std::string(reinterpret_cast<const char*>(units), 4), kEncodingUTF16));
  setDatabaseRecordColumn(record.o, named.s, latin.s);
  setDatabaseRecordColumn(record.o, wide.s, utf16.s);
  setDatabaseRecordDoubleColumn(record.o, up.s, HUGE_VAL);
  setDatabaseRecordDoubleColumn(record.o, down.s, -HUGE_VAL);
  setDatabaseRecordDoubleColumn(record.o, none.s, std::nan(""));
  // The blob holds the same byte E9 that ends the Latin-1 text. As a blob it stays X'E9', whatever
  // its encoding label says, while the text becomes C3 A9.
  SetDatabaseRecordBlobColumn(record.o, raw.s, rawByte.s);
  databaseInsertRecord(database.o, table.s, record.o);
  ASSERT_EQ(executed.executed.size(), 1u);
  const std::string text = executed.executed[0];
  // A double ends near 1.8e308, so SQLite reads 9.0e+999 as infinity. NaN has no literal and
  // becomes NULL. Just the names with a space get brackets.
  EXPECT_EQ(text,
            "insert into [my table](raw,none,down,up,[wide one],[my col]) "
            "values (X'E9',NULL,-9.0e+999,9.0e+999,'\xC3\xB1x','caf\xC3\xA9')");
  TempFolder folder;
  DirectSQLite direct(folder.path + "/insert.db");
  direct.Execute("create table [my table] ([my col] text, [wide one] text, up real, down real, none real, raw blob)");
  direct.Execute(text);
  EXPECT_EQ(direct.Select("select [my col], [wide one], up, down, none is null, hex(raw) from [my table]"),
            (Rows{{"caf\xC3\xA9", "\xC3\xB1x", "Inf", "-Inf", "1", "E9"}}));
  // Quoting alone keeps Latin-1 as it is and turns only the UTF-16 text into UTF-8, so the
  // conversion of Latin-1 seen above belongs to building the insert.
  OwnedString quoted(SQLQuoteLiteral(latin.s)), quotedWide(SQLQuoteLiteral(utf16.s));
  EXPECT_EQ(BytesOf(quoted.s), "'caf\xE9'");
  EXPECT_EQ(StringEncoding(quoted.s), kEncodingLatin1);
  EXPECT_EQ(BytesOf(quotedWide.s), "'\xC3\xB1x'");
  EXPECT_EQ(StringEncoding(quotedWide.s), kEncodingUTF8);
}

// Negative zero keeps its sign into the text, in a form engines read as a real.
TEST_F(DatabaseRecordColumns, NegativeZeroIsWrittenWithItsSign) {
  OwnedString negative(MakeString("m")), positive(MakeString("p")), variant(MakeString("v"));
  setDatabaseRecordDoubleColumn(record.o, negative.s, -0.0);
  setDatabaseRecordDoubleColumn(record.o, positive.s, 0.0);
  const std::string inserted = Inserted();
  // A plain -0 would be read as an integer, which has no negative zero; the decimal point keeps it
  // a real. Positive zero needs no such care and stays 0.
  EXPECT_EQ(inserted, "insert into t(p,m) values (0,-0.0)");
  // The variant's text follows the same rule, so the sign isn't lost on that route either.
  RuntimeObjectHeader* value = DoubleToVariant(-0.0);
  OwnedString text(VariantValueText(value));
  RuntimeUnlockObject(value);
  EXPECT_EQ(BytesOf(text.s), "-0.0");
}

// Bytes that would end the statement at their NUL reach the engine whole in
// hex: a blob's as a blob literal, a text's cast back to the text it is.
TEST_F(DatabaseRecordColumns, BinaryBytesGoInWholeAsHexBlobs) {
  OwnedString blob(MakeString("b")), text(MakeString("t")), number(MakeString("n")), empty(MakeString("e"));
  // A NUL, an apostrophe and FF, a byte that never occurs in UTF-8. The length is given because a
  // C string would end at the NUL, and the label must not cause a conversion.
  OwnedString bytes(MakeString(std::string("\x00\x27\xFF", 3), kEncodingUTF8));
  OwnedString withNul(MakeString(std::string("a\x00z", 3))), nothing(MakeString(""));
  SetDatabaseRecordBlobColumn(record.o, blob.s, bytes.s);
  setDatabaseRecordColumn(record.o, text.s, withNul.s);
  SetDatabaseRecordBlobColumn(record.o, empty.s, nothing.s);
  SetDatabaseRecordInt64Column(record.o, number.s, 7);
  const std::string inserted = Inserted();
  // The cast is used for the text that holds a NUL; the texts without one in the other tests are
  // plainly quoted. An empty blob still gets a literal, X'', and doesn't turn into NULL.
  EXPECT_EQ(inserted, "insert into t(n,e,t,b) values (7,X'',CAST(X'61007A' AS TEXT),X'0027FF')");
  TempFolder folder;
  DirectSQLite direct(folder.path + "/blob.db");
  direct.Execute("create table t (b blob, t text, n integer, e blob)");
  direct.Execute(inserted);
  // SQLite's length of a text stops at the first NUL and would give 1 here, so the text is cast to
  // a blob to count all three bytes.
  EXPECT_EQ(direct.Select("select hex(b), typeof(b), hex(t), typeof(t), length(cast(t as blob)), n, length(e) from t"),
            (Rows{{"0027FF", "blob", "61007A", "text", "3", "7", "0"}}));
}

}  // namespace
}  // namespace kq::test
