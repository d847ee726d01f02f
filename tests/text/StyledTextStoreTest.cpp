/*
 * Drives a store of styled text runs through its setters, queries and run edits, and compares the
 * runs it then holds. A test fills the store with Append, changes it by character range or run
 * index, and reads it back as one string through Records, while ExpectConsistent checks that the
 * starts add up. Records shows the runs as they stand, whereas RunCount joins equal neighbours
 * first, so the order of these calls decides what a test sees. A new store already holds one empty
 * run, which most tests remove before they append.
 */
#include "text/StyledTextBaseImp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AssertRecorder.h"
#include "support/RaisedExceptions.h"
#include "text/StyledTextTestSupport.h"

namespace kq::test {
namespace {

// The records as "text" or "text*" (bold), joined by "|".
std::string Records(const StyledTextBaseImp& store) {
  std::string out;
  const SimpleVector<StyleRunRecord>& records = store.Records();
  for (uint32_t i = 0; i < records.Count(); ++i) {
    // An empty run still gets its separator, so an empty run followed by "a" reads "|a".
    if (i) out += "|";
    out += TextOfRun(records[i].run) + (records[i].run->bold ? "*" : "");
  }
  return out;
}

// Starts consecutive from 0, lengths matching the texts in characters.
void ExpectConsistent(const StyledTextBaseImp& store) {
  const SimpleVector<StyleRunRecord>& records = store.Records();
  int32_t start = 0;
  for (uint32_t i = 0; i < records.Count(); ++i) {
    EXPECT_EQ(records[i].start, start) << i;
    start += records[i].length;
  }
}

// The local reference is given back on return, so the store has to keep the run by its own means.
void Append(StyledTextBaseImp& store, const std::string& text, bool bold = false) {
  Owned<StyleRunObject> run(NewRunWithText(text, bold));
  store.AppendRun(run.o);
}

TEST(StyledTextStore, NewStoreHoldsOneEmptyRun) {
  StyledTextBaseImp store;
  EXPECT_EQ(store.RunCount(), 1);
  OwnedString text(store.GetAllText());
  EXPECT_EQ(BytesOf(text.s), "");
}

TEST(StyledTextStore, SettingSplitsAndTheNextQueryMerges) {
  StyledTextBaseImp store;
  Append(store, "ab");
  Append(store, "cd");
  // Characters 1 and 2 are b and c, so both appended runs are cut: "ab" into a and b, "cd" into c
  // and d. The empty run of the new store still stands in front.
  store.SetBold(1, 2, 1);
  EXPECT_EQ(Records(store), "|a|b*|c*|d");
  ExpectConsistent(store);
  // Counting merges: the empty run goes and the two bold ones join, which takes five runs to
  // three. The split state therefore has to be read before this call.
  EXPECT_EQ(store.RunCount(), 3);
  EXPECT_EQ(Records(store), "a|bc*|d");
  ExpectConsistent(store);
}

TEST(StyledTextStore, SetsOnlyTheCharactersOfTheRangeThatTheTextHolds) {
  // A range that runs past the end is cut to the text, so 4,10 reaches just e and f. A negative
  // start is refused whole: -1,3 does not set a and b. INT32_MAX with length 1 has an end that
  // does not fit in int32_t, so adding the two without care would wrap.
  const struct Case {
    int32_t start, length;
    std::string records;
  } cases[] = {
      {0, 6, "abcdef*"},    {2, 2, "ab|cd*|ef"},  {0, 1, "a*|bcdef"}, {5, 1, "abcde|f*"},
      {4, 10, "abcd|ef*"},  {6, 1, "abcdef"},     {7, 3, "abcdef"},   {-1, 3, "abcdef"},
      {1, -1, "abcdef"},    {3, 0, "abcdef"},     {0, INT32_MAX, "abcdef*"}, {INT32_MAX, 1, "abcdef"},
  };
  for (const Case& c : cases) {
    StyledTextBaseImp store;
    store.RemoveRun(0);
    Append(store, "abcdef");
    store.SetBold(c.start, c.length, 1);
    EXPECT_EQ(Records(store), c.records) << c.start << "," << c.length;
    ExpectConsistent(store);
  }
}

TEST(StyledTextStore, SettingAValueARunHasChangesNothing) {
  StyledTextBaseImp store;
  store.RemoveRun(0);
  Append(store, "abc", true);
  // Records is read with no query before it, so a needless cut would show as "a*|b*|c*".
  store.SetBold(1, 1, 1);
  EXPECT_EQ(Records(store), "abc*");
}

TEST(StyledTextStore, CountsCharactersNotBytes) {
  StyledTextBaseImp store;
  store.RemoveRun(0);
  // Ten bytes hold four characters, of 2, 3, 1 and 4 bytes. The literal is broken before the a
  // because a hex escape would take that letter as a further digit.
  Append(store, "\xC3\xA9\xE2\x82\xAC" "a\xF0\x9F\x98\x80");  // e acute, euro sign, a, emoji
  store.SetBold(1, 2, 1);
  EXPECT_EQ(Records(store), "\xC3\xA9|\xE2\x82\xAC" "a*|\xF0\x9F\x98\x80");
  ExpectConsistent(store);
  // 9 is neither answer, so the check below fails if the query leaves the flag unwritten.
  uint8_t mixed = 9;
  EXPECT_TRUE(store.GetBold(2, 1, &mixed));
  EXPECT_EQ(mixed, 0);
  EXPECT_FALSE(store.GetBold(3, 1, &mixed));
}

// A lead byte cut short and a stray continuation byte count one character each.
TEST(StyledTextStore, IllFormedUTF8IsCutTheWayItIsCounted) {
  StyledTextBaseImp store;
  store.RemoveRun(0);
  Append(store, "a\xE2\x82" "b");
  // The text counts as four characters: a, E2, 82 and b. Character 1 is the lead byte alone, and
  // the cut falls between it and the continuation byte.
  store.SetBold(1, 1, 1);
  EXPECT_EQ(Records(store), "a|\xE2*|\x82" "b");
  ExpectConsistent(store);
  OwnedString all(store.GetAllText());
  EXPECT_EQ(BytesOf(all.s), "a\xE2\x82" "b");
}

TEST(StyledTextStore, QueriesAnswerTheCommonValueOrTheMixedOne) {
  StyledTextBaseImp store;
  store.RemoveRun(0);
  Append(store, "ab");
  Append(store, "cd", true);
  // The two spellings of Arial count as one font, and the query over both answers with that of the
  // first run.
  OwnedString arial(StringFromLiteral("Arial")), upper(StringFromLiteral("ARIAL")), mono(StringFromLiteral("Mono"));
  store.SetFont(0, 2, arial.s);
  store.SetFont(2, 2, upper.s);
  store.SetColor(0, 2, 0xFF0000);
  store.SetSize(0, 4, 12.0f);
  // The size reads back as 10 below: the fraction is dropped, not rounded.
  store.SetSize(3, 1, 10.9f);
  uint8_t mixed = 9;
  // When the runs differ, the flag becomes 1 and the value is a fixed one: true for bold,
  // 0xFFFFFFFF for colour, an empty font name and -1 for size.
  EXPECT_TRUE(store.GetBold(0, 4, &mixed));
  EXPECT_EQ(mixed, 1);
  EXPECT_FALSE(store.GetBold(0, 2, &mixed));
  EXPECT_EQ(mixed, 0);
  EXPECT_EQ(store.GetColor(0, 4, &mixed), 0xFFFFFFFFu);
  EXPECT_EQ(mixed, 1);
  EXPECT_EQ(store.GetColor(1, 1, &mixed), 0xFF0000u);
  EXPECT_EQ(mixed, 0);
  {
    OwnedString font(store.GetFont(0, 4, &mixed));
    EXPECT_EQ(BytesOf(font.s), "Arial");
    EXPECT_EQ(mixed, 0);
  }
  store.SetFont(3, 1, mono.s);
  {
    OwnedString font(store.GetFont(0, 4, &mixed));
    EXPECT_EQ(BytesOf(font.s), "");
    EXPECT_EQ(mixed, 1);
  }
  EXPECT_EQ(store.GetSize(0, 3, &mixed), 12.0);
  EXPECT_EQ(store.GetSize(3, 1, &mixed), 10.0);
  EXPECT_EQ(store.GetSize(0, 4, &mixed), -1.0);
  // A range that is not valid is not a mixed one: the flag is 0 and the value false or 0. The flag
  // pointer may be null.
  EXPECT_FALSE(store.GetBold(-1, 2, &mixed));
  EXPECT_EQ(mixed, 0);
  EXPECT_EQ(store.GetSize(0, -1, nullptr), 0.0);
}

TEST(StyledTextStore, RunHandsOutCopiesAndRaisesOutsideTheRuns) {
  RecordRaises raises;
  StyledTextBaseImp store;
  store.RemoveRun(0);
  Append(store, "abc");
  {
    Owned<StyleRunObject> run(store.Run(0));
    ASSERT_NE(run.o, nullptr);
    EXPECT_EQ(TextOfRun(run.o), "abc");
    // Changes both a field and the text of the object handed out; the store must show neither.
    run.o->bold = 1;
    OwnedString other(StringFromLiteral("x"));
    StyleRunSetText(run.h(), other.s);
  }
  EXPECT_EQ(Records(store), "abc");
  // Index 1 equals the run count, so it is the first one outside. One exception per pass also
  // shows that Take empties the record.
  for (int32_t index : {1, -1, INT32_MAX}) {
    EXPECT_EQ(store.Run(index), nullptr) << index;
    const std::vector<RaisedException> raised = RecordRaises::Take();
    ASSERT_EQ(raised.size(), 1u) << index;
    EXPECT_EQ(raised[0].className, "OutOfBoundsException");
  }
}

TEST(StyledTextStore, InsertingAndRemovingKeepTheStartsConsecutive) {
  StyledTextBaseImp store;
  store.RemoveRun(0);
  Append(store, "abc");
  Append(store, "defg", true);
  store.RemoveRun(0);
  EXPECT_EQ(Records(store), "defg*");
  ExpectConsistent(store);
  Owned<StyleRunObject> x(NewRunWithText("xy")), z(NewRunWithText("z"));
  store.InsertRun(x.o, 0);
  // Index 2 equals the run count here and appends. Inserting at 9 and removing at 7 lie beyond the
  // runs and leave them alone, so z appears once.
  store.InsertRun(z.o, 2);
  store.InsertRun(z.o, 9);
  store.RemoveRun(7);
  OwnedString changed(StringFromLiteral("changed"));
  // Changing x after its insertion must not reach the store, which holds a copy.
  StyleRunSetText(x.h(), changed.s);
  EXPECT_EQ(Records(store), "xy|defg*|z");
  ExpectConsistent(store);
  Owned<RangeObject> range(store.RunRange(1));
  ASSERT_NE(range.o, nullptr);
  // "xy" takes characters 0 and 1, so the second run starts at 2; its end, 2 + 4 = 6, is the
  // position after its last character.
  EXPECT_EQ(range.o->startPos, 2);
  EXPECT_EQ(range.o->length, 4);
  EXPECT_EQ(range.o->end, 6);
  EXPECT_EQ(store.RunRange(3), nullptr);
}

TEST(StyledTextStore, NilRunIsReportedAndChangesNothing) {
  StyledTextBaseImp store;
  store.InsertRun(nullptr, 0);
  ASSERT_EQ(Asserts().reports.size(), 1u);
  EXPECT_EQ(Asserts().reports[0].condition, "sr");
  EXPECT_EQ(Asserts().reports[0].sourcePath, "../Common/StyledTextBaseImp");
  EXPECT_EQ(store.RunCount(), 1);
}

TEST(StyledTextStore, AlignmentGoesOnTheRunsARangeTouchesAndSurvivesSplits) {
  StyledTextBaseImp store;
  store.RemoveRun(0);
  Append(store, "ab\r");
  Append(store, "cd", true);
  store.SetParagraphAlignment(3, 2, 2);
  EXPECT_EQ(store.GetParagraphAlignment(0, 3), 0);
  EXPECT_EQ(store.GetParagraphAlignment(3, 2), 2);
  // Cuts "cd" in two; both halves must keep alignment 2.
  store.SetItalic(4, 1, 1);
  // The range covers just the a, yet the whole run "ab\r" takes the alignment, as alignment does
  // not cut runs.
  store.SetParagraphAlignment(0, 1, 1);
  const int32_t expected[] = {1, 1, 1, 2, 2};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(store.GetParagraphAlignment(i, 1), expected[i]) << i;
  // Runs that look alike but are aligned apart stay apart.
  store.SetBold(0, 5, 1);
  // Now all five characters are bold and not italic, so alignment alone keeps the two runs apart.
  store.SetItalic(0, 5, 0);
  EXPECT_EQ(store.RunCount(), 2);
}

TEST(StyledTextStore, RunsWhoseTextsWouldJoinIntoOtherCharactersStayApart) {
  StyledTextBaseImp store;
  store.RemoveRun(0);
  // Apart, the runs count 2 and 3 characters. Joined, E2 82 AC would become one euro sign and the
  // total would fall from 5 to 3, moving the positions after it.
  Append(store, "a\xE2");
  Append(store, "\x82\xAC" "b");
  EXPECT_EQ(store.RunCount(), 2);
  ExpectConsistent(store);
  // Appending c shows that the second run can still merge where no characters change.
  Append(store, "c");
  EXPECT_EQ(store.RunCount(), 2);
  EXPECT_EQ(Records(store), "a\xE2|\x82\xAC" "bc");
}

TEST(StyledTextStore, TextOfRunsInOtherEncodingsIsJoinedAndCutByTheirOwnCharacters) {
  StyledTextBaseImp store;
  store.RemoveRun(0);
  Owned<StyleRunObject> latin(NewRunWithText("\xE9t\xE9", false, kEncodingLatin1));
  store.AppendRun(latin.o);
  Append(store, "\xE2\x82\xAC", true);
  // In Latin-1 each of the three characters is one byte, so character 1 is the t. The cut gives
  // three runs, and the bold euro sign is the fourth.
  store.SetItalic(1, 1, 1);
  OwnedString all(store.GetAllText());
  OwnedString utf8(StringToUTF8(all.s));
  EXPECT_EQ(BytesOf(utf8.s), "\xC3\xA9t\xC3\xA9\xE2\x82\xAC");
  EXPECT_EQ(store.RunCount(), 4);
  EXPECT_TRUE(store.GetItalic(1, 1, nullptr));
  EXPECT_FALSE(store.GetItalic(2, 1, nullptr));
}

}  // namespace
}  // namespace kq::test
