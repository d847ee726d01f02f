// Character styles of the styled multi-line edit pane as buffer tags, its
// style runs, and its style data, on a real GtkTextView.
#include <locale.h>

#include <climits>
#include <string>

#include "support/RaisedExceptions.h"
#include "support/TempFolder.h"
#include "text/EditPaneTestSupport.h"
#include "text/StyleRun.h"

namespace kq::test {
namespace {

// Looks the name up in the buffer's tag table. A hit proves that a tag of that name was created,
// not that any text carries it, so the tests read the style back as well.
bool HasTag(EditControlGTK* pane, const char* name) {
  return gtk_text_tag_table_lookup(gtk_text_buffer_get_tag_table(pane->Buffer()), name) != nullptr;
}

std::string Font(TULOstring taken) {
  OwnedString font(taken);
  return BytesOf(font.s);
}

// Covers the whole text whatever is selected: the tests call it with part of the text selected and
// still expect a record for the last character.
std::string StyleData(EditControl* pane) {
  OwnedString data(pane->GetStyleData());
  return BytesOf(data.s);
}

// The style data is raw bytes, zeros included, so it is made without an encoding while the text is
// marked as UTF-8.
void SetTextAndStyle(EditControl* pane, const std::string& text, const std::string& data) {
  OwnedString t(MakeString(text, kEncodingUTF8)), d(MakeString(data, kEncodingUnspecified));
  pane->SetTextAndStyle(t.s, d.s);
}

const Rgb16 kRed{0xFFFF, 0, 0};

TEST_F(EditPaneTest, ColourTagsAreNamedByTheirSixteenBitComponents) {
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  Set(pane, "abc");
  // Each 8-bit component is widened by multiplying it by 257, so 0x80 becomes 0x8080 and the tag
  // name carries FFFF, 8080 and 0000.
  pane->SetColor(0, 3, 0xFF8000);
  EXPECT_TRUE(HasTag(pane, "foregroundColorFFFF80800000"));
  EXPECT_EQ(pane->ColorOfRange(0, 3), 0xFF8000u);
  pane->SetSelection(0, 1);
  pane->SetSelTextColor(Rgb16{0xFFFF, 0, 128 * 257});
  EXPECT_TRUE(HasTag(pane, "foregroundColorFFFF00008080"));
  const Rgb16 first = pane->SelTextColor();
  EXPECT_EQ(first.blue, 128 * 257);
  // SetSelection takes a start and an end, while the range calls take a start and a length. Here
  // both reach over "a" and "b", which now differ in colour.
  pane->SetSelection(0, 2);
  const Rgb16 mixed = pane->SelTextColor();
  EXPECT_EQ(mixed.red + mixed.green + mixed.blue, 0);
  // A mixed range reads as 0, the same value as real black, so only this flag tells the two apart.
  uint8_t isMixed = 0;
  EXPECT_EQ(pane->ColorOfRange(0, 2, &isMixed), 0u);
  EXPECT_EQ(isMixed, 1);
}

// Size tags are named and read with a decimal point whatever the locale.
TEST_F(EditPaneTest, SizeTagsAreNamedInTheCLocale) {
  // German writes the decimal separator as a comma, so a size formatted by the rules of the
  // current locale would give "10,5" in the tag name.
  TempFolder locales;
  const bool built = Shell("localedef -i de_DE -f UTF-8 " + locales.path + "/de_DE.UTF-8 >/dev/null 2>&1");
  setenv("LOCPATH", locales.path.c_str(), 1);
  const bool commaLocale = built && setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  Set(pane, "abc");
  pane->SetSelection(0, 2);
  pane->SetSelTextSize(10.5f);
  EXPECT_TRUE(HasTag(pane, "fontSize10.5"));
  EXPECT_FLOAT_EQ(pane->SelTextSize(), 10.5f);
  pane->SetSize(2, 1, 12.0f);
  EXPECT_TRUE(HasTag(pane, "fontSize12"));
  // Reading a size by range drops the fraction, 10.5 to 10, whereas SelTextSize above returns it
  // whole.
  EXPECT_FLOAT_EQ(pane->SizeOfRange(0, 1), 10.0f);
  // The selection holds "b" at 10.5 and "c" at 12, and a mixed size reads as 0.
  pane->SetSelection(1, 3);
  EXPECT_FLOAT_EQ(pane->SelTextSize(), 0.0f);
  // The locale and LOCPATH belong to the whole process, so both are put back before later tests
  // run.
  setlocale(LC_NUMERIC, "C");
  unsetenv("LOCPATH");
  // GTEST_SKIP leaves the test at once. It stands last so that the checks above run even without
  // the comma locale, and the result still shows that the real case was not covered.
  if (!commaLocale) GTEST_SKIP() << "no de_DE locale could be built";
}

TEST_F(EditPaneTest, OneValuePerStyleAndCharacter) {
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  Set(pane, "abcd");
  OwnedString a(MakeString("Alpha")), b(MakeString("Beta"));
  pane->SetFont(0, 4, a.s);
  // Beta replaces Alpha on "b" and "c" rather than lying over it. The repeated call must neither
  // change the answer nor create another tag.
  pane->SetFont(1, 2, b.s);
  pane->SetFont(1, 2, b.s);
  EXPECT_EQ(Font(pane->FontOfRange(0, 1)), "Alpha");
  EXPECT_EQ(Font(pane->FontOfRange(1, 2)), "Beta");
  EXPECT_EQ(Font(pane->FontOfRange(0, 4)), "");
  EXPECT_EQ(Font(pane->FontOfRange(3, 1)), "Alpha");
  int fontTags = 0;
  gtk_text_tag_table_foreach(
      gtk_text_buffer_get_tag_table(pane->Buffer()),
      [](GtkTextTag* tag, gpointer count) {
        gchar* name = nullptr;
        // g_object_get hands out a copy of the name, which has to be freed for each tag visited.
        g_object_get(tag, "name", &name, nullptr);
        if (g_str_has_prefix(name, "fontName")) ++*static_cast<int*>(count);
        g_free(name);
      },
      &fontTags);
  // Three SetFont calls used two names, so a tag is shared by every use of the same font.
  EXPECT_EQ(fontTags, 2);
}

TEST_F(EditPaneTest, TextWithoutAFontTagReportsTheSystemFont) {
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  Set(pane, "ab");
  pane->SetSelection(0, 2);
  EXPECT_EQ(Font(pane->SelTextFont()), "System");
  EXPECT_EQ(Font(pane->FontOfRange(0, 2)), "System");
  OwnedString a(MakeString("Alpha"));
  // Only "a" gets a tag. "b" still counts as System, so the selection is mixed and its font reads
  // as empty.
  pane->SetFont(0, 1, a.s);
  EXPECT_EQ(Font(pane->SelTextFont()), "");
}

TEST_F(EditPaneTest, ToggleMakesAHalfBoldSelectionBold) {
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  Set(pane, "abcd");
  pane->SetRangeBold(0, 2, true);
  pane->SetSelection(0, 4);
  // A selection counts as bold only when all of it is. With "c" and "d" still light the toggle
  // therefore switches bold on for all four characters instead of off for the first two.
  EXPECT_FALSE(pane->SelBold());
  pane->ToggleSelectionBold();
  EXPECT_TRUE(pane->SelBold());
  EXPECT_TRUE(pane->RangeBold(0, 4));
  pane->SetSelPlain(true);
  EXPECT_FALSE(pane->RangeBold(0, 1));
  // An empty selection is a caret, and it too must answer without a style.
  pane->SetSelection(2, 2);
  EXPECT_FALSE(pane->SelBold());
  // SelPlain stays false even though SetSelPlain(true) was called above, so it cannot be used to
  // ask whether the text has no styles.
  EXPECT_FALSE(pane->SelOutline() || pane->SelShadow() || pane->SelCondense() || pane->SelExtend() ||
               pane->SelPlain());
}

TEST_F(EditPaneTest, PlainKeepsFontSizeAndColour) {
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  Set(pane, "ab");
  pane->SetSelection(0, 2);
  pane->SetSelBold(true);
  pane->SetSelItalic(true);
  pane->SetSelUnderline(true);
  pane->SetSelTextColor(kRed);
  pane->SetSelTextSize(20);
  // The argument makes no difference to the clearing: false removes bold, italic and underline
  // here, just as true removes bold in the toggle test.
  pane->SetSelPlain(false);
  EXPECT_FALSE(pane->SelBold() || pane->SelItalic() || pane->SelUnderline());
  EXPECT_EQ(pane->SelTextColor().red, 0xFFFF);
  EXPECT_FLOAT_EQ(pane->SelTextSize(), 20.0f);
}

// Through StyledTextDelegate the pane's own range operations do the work.
TEST_F(EditPaneTest, StyledTextDelegateReachesTheRangeOperations) {
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  Set(pane, "abcd");
  StyledTextDelegate* delegate = pane;
  delegate->SetBold(1, 2, 1);
  delegate->SetItalic(0, 1, 1);
  delegate->SetUnderline(3, 1, 1);
  // Starts at a value that is neither 0 nor 1, so the check for 0 proves that the call wrote to
  // it.
  uint8_t mixed = 9;
  EXPECT_TRUE(delegate->GetBold(1, 2, &mixed));
  EXPECT_EQ(mixed, 0);
  // The range takes in "a", which is not bold, and "b" and "c", which are: the answer is false and
  // the flag is set.
  EXPECT_FALSE(delegate->GetBold(0, 3, &mixed));
  EXPECT_EQ(mixed, 1);
  // The flag is optional, and callers that do not need it pass null.
  EXPECT_TRUE(delegate->GetItalic(0, 1, nullptr));
  EXPECT_TRUE(delegate->GetUnderline(3, 1, nullptr));
  delegate->SetSize(0, 4, 14);
  EXPECT_EQ(delegate->GetSize(0, 4, nullptr), 14.0);
  delegate->SetColor(0, 4, 0x102030);
  EXPECT_EQ(delegate->GetColor(0, 4, nullptr), 0x102030u);
  OwnedString all(delegate->GetAllText());
  EXPECT_EQ(BytesOf(all.s), "abcd");
}

TEST_F(EditPaneTest, UnstyledPanesKeepNoStyles) {
  // Only the styled multi-line kind keeps styles. Setters on the other kinds are accepted without
  // effect, and there are no runs even when there is text.
  for (EditKind kind : {EditKind::kPlainMultiLine, EditKind::kStyledSingleLine}) {
    EditControlGTK* pane = Open(kind);
    Set(pane, "abcd");
    pane->SetSelection(0, 4);
    pane->SetSelBold(true);
    pane->SetSelTextColor(kRed);
    pane->SetRangeItalic(0, 4, true);
    EXPECT_FALSE(pane->SelBold());
    EXPECT_FALSE(pane->RangeItalic(0, 4));
    EXPECT_EQ(pane->SelTextColor().red, 0);
    EXPECT_EQ(pane->RunCount(), 0);
    Restart();
  }
}

TEST_F(EditPaneTest, ParagraphAlignmentUsesTheJustificationTags) {
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  Set(pane, "one\ntwo");
  pane->SetSelection(0, 3);
  pane->SetSelAlignment(kEditAlignCenter);
  EXPECT_EQ(pane->SelAlignment(), kEditAlignCenter);
  pane->SetSelAlignment(kEditAlignRight);
  EXPECT_EQ(pane->SelAlignment(), kEditAlignRight);
  // Values outside the known alignments are ignored, so the paragraph stays right aligned.
  pane->SetSelAlignment(4);
  pane->SetSelAlignment(-1);
  EXPECT_EQ(pane->SelAlignment(), kEditAlignRight);
  // Position 4 is the start of "two", just after the line break. Alignment belongs to the
  // paragraph, so the second one is still at the left.
  pane->SetSelection(4, 4);
  EXPECT_EQ(pane->SelAlignment(), kEditAlignLeft);
  EXPECT_EQ(pane->GetParagraphAlignment(0, 3), 0);
}

// Each call of Run hands over a reference that the caller must unlock, which is done only after
// the text has been copied out.
std::vector<std::string> RunTexts(EditControl* pane) {
  std::vector<std::string> texts;
  for (int32_t i = 0; i < pane->RunCount(); ++i) {
    StyleRunObject* run = pane->Run(i);
    texts.push_back(BytesOf(StyleRunTextOf(run)));
    RuntimeUnlockObject(&run->header);
  }
  return texts;
}

TEST_F(EditPaneTest, RunsJoinAdjacentCharactersOfOneStyle) {
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  EXPECT_EQ(pane->RunCount(), 0);
  Set(pane, "ab");
  EXPECT_EQ(RunTexts(pane), std::vector<std::string>{"ab"});
  // Making "b" bold splits the single run in two, at position 1.
  pane->SetRangeBold(1, 1, true);
  EXPECT_EQ(RunTexts(pane), (std::vector<std::string>{"a", "b"}));
  RangeObject* range = pane->RunRange(1);
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->startPos, 1);
  EXPECT_EQ(range->length, 1);
  // The end is exclusive: start 1 plus length 1 gives 2.
  EXPECT_EQ(range->end, 2);
  RuntimeUnlockObject(&range->header);
  StyleRunObject* bold = pane->Run(1);
  EXPECT_TRUE(bold->bold);
  // Untagged text reports the pane's defaults, 12 and System, in its runs.
  EXPECT_EQ(bold->size, 12);
  EXPECT_EQ(BytesOf(StyleRunFont(bold)), "System");
  RuntimeUnlockObject(&bold->header);
  // Tags that toggle without changing the style start no run.
  OwnedString font(MakeString("System"));
  pane->SetFont(0, 1, font.s);
  EXPECT_EQ(RunTexts(pane), (std::vector<std::string>{"a", "b"}));
  // Valid indexes are 0 and 1 here. Anything else gives null, up to INT_MAX, where adding one to
  // the index would overflow.
  EXPECT_EQ(pane->Run(-1), nullptr);
  EXPECT_EQ(pane->Run(2), nullptr);
  EXPECT_EQ(pane->RunRange(INT_MAX), nullptr);
}

// The caller owns the returned run and must unlock it. The size is fixed at 12, so runs from here
// differ only in text, bold and colour.
StyleRunObject* NewRun(const std::string& text, bool bold, uint32_t color) {
  StyleRunObject* run = NewStyleRun();
  OwnedString t(MakeString(text, kEncodingUTF8));
  StyleRunSetText(&run->header, t.s);
  run->bold = bold;
  run->size = 12;
  run->textColor = color;
  return run;
}

TEST_F(EditPaneTest, InsertedRunsKeepTheirStyles) {
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  Set(pane, "middle");
  // This text is four characters in six bytes. Positions count characters, so "middle" starts at 4
  // and " end" at 10 in the checks below.
  StyleRunObject* first = NewRun("\xC3\xA9t\xC3\xA9 ", true, 0xFF0000);
  StyleRunObject* last = NewRun(" end", false, 0x0000FF);
  pane->InsertRun(first, 0);
  // An index past the last run appends.
  pane->InsertRun(last, 99);
  EXPECT_EQ(Text(pane), "\xC3\xA9t\xC3\xA9 middle end");
  EXPECT_EQ(RunTexts(pane), (std::vector<std::string>{"\xC3\xA9t\xC3\xA9 ", "middle", " end"}));
  EXPECT_TRUE(pane->RangeBold(0, 4));
  EXPECT_EQ(pane->ColorOfRange(0, 4), 0xFF0000u);
  EXPECT_EQ(pane->ColorOfRange(10, 4), 0x0000FFu);
  // Removing a run takes its text out as well, which leaves the space that ends the first run next
  // to the one that starts the last.
  pane->RemoveRun(1);
  EXPECT_EQ(Text(pane), "\xC3\xA9t\xC3\xA9  end");
  // Inserting leaves the run object usable, so the same one can go in twice. Its reference remains
  // with the test until the unlock below.
  pane->AppendRun(first);
  EXPECT_EQ(RunTexts(pane).back(), "\xC3\xA9t\xC3\xA9 ");
  RuntimeUnlockObject(&first->header);
  RuntimeUnlockObject(&last->header);
}

TEST_F(EditPaneTest, NilRunsRaiseAndChangeNothing) {
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  Set(pane, "ab");
  RecordRaises raises;
  pane->InsertRun(nullptr, 0);
  pane->AppendRun(nullptr);
  // Asserted rather than expected, because the next line indexes the list.
  ASSERT_EQ(RaisedExceptions().size(), 2u);
  EXPECT_EQ(RaisedExceptions()[0].className, "NilObjectException");
  EXPECT_EQ(Text(pane), "ab");
}

// The byte examples of the stored format, written and read by the real control.
TEST_F(EditPaneTest, StyleDataOfTheRealControl) {
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  Set(pane, "abc");
  // One two-byte record for each character, with the size 12 in its second byte. The explicit
  // length is needed because the data contains zero bytes.
  EXPECT_EQ(StyleData(pane), std::string("\x00\x0C\x00\x0C\x00\x0C", 6));
  Set(pane, "");
  EXPECT_EQ(StyleData(pane), "");
  // The font name is written once, in the first record, and holds until another is named: the last
  // record has none, yet "d" reads as Arial below. Colour does not carry over and is repeated for
  // each red character. The literal is split before "Arial" because a hex escape would take the
  // "A" as one more digit.
  const std::string boldRed("\x19\x05" "Arial" "\xFF\x00\x00\x0C" "\x11\xFF\x00\x00\x0C" "\x11\xFF\x00\x00\x0C"
                            "\x00\x0C",
                            23);
  SetTextAndStyle(pane, "abcd", boldRed);
  EXPECT_TRUE(pane->RangeBold(0, 3));
  EXPECT_FALSE(pane->RangeBold(3, 1));
  EXPECT_EQ(Font(pane->FontOfRange(0, 4)), "Arial");
  EXPECT_EQ(pane->ColorOfRange(0, 3), 0xFF0000u);
  // Reading style data leaves the caret after the last character.
  EXPECT_EQ(pane->SelStart(), 4);
  pane->SetSelection(1, 2);
  EXPECT_EQ(StyleData(pane), boldRed);
  EXPECT_EQ(pane->SelStart(), 1);
  EXPECT_EQ(pane->SelLength(), 1);
}

// The walk over the text keeps the selection in the pane: GTK's selection
// marks stay where they were while the data is written and move once, to
// the caret the reader leaves, when it is read.
TEST_F(EditPaneTest, StyleDataMovesGtkSelectionOnlyWhereItEnds) {
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  Set(pane, "abcdefgh");
  pane->SetRangeBold(2, 3, true);
  // Bold covers positions 2 to 4 and red 4 to 6, so "e" has both and the data must change at each
  // of these borders.
  pane->SetColor(4, 3, 0xFF0000);
  pane->SetSelection(1, 3);
  int moves = 0;
  // The swapped connection passes the counter as the first argument, which is the only one the
  // lambda takes.
  const gulong watch = g_signal_connect_swapped(pane->Buffer(), "mark-set",
                                                G_CALLBACK(+[](int* count) { ++*count; }), &moves);
  const std::string data = StyleData(pane);
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(pane->SelStart(), 1);
  EXPECT_EQ(pane->SelLength(), 2);
  SetTextAndStyle(pane, "abcdefgh", data);
  EXPECT_LE(moves, 2);  // the caret and the selection bound, once each
  EXPECT_EQ(pane->SelStart(), 8);
  EXPECT_EQ(pane->SelLength(), 0);
  // The handler writes to a local variable, so it must be gone before the test returns.
  g_signal_handler_disconnect(pane->Buffer(), watch);
  EXPECT_TRUE(pane->RangeBold(2, 3));
  EXPECT_FALSE(pane->RangeBold(5, 1));
  EXPECT_EQ(pane->ColorOfRange(4, 3), 0xFF0000u);
  EXPECT_EQ(StyleData(pane), data);
}

// Each position answers its own styles, whether its tags repeat the last
// position's or not.
TEST_F(EditPaneTest, StyleDataFollowsEveryChangeFromPositionToPosition) {
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  Set(pane, "abcdefg");
  pane->SetSize(0, 2, 20.0f);
  pane->SetColor(3, 1, 0xFF0000);
  OwnedString mono(StringFromLiteral("Mono"));
  pane->SetFont(4, 1, mono.s);
  pane->SetRangeBold(5, 2, true);
  // Seven records, 2 + 2 + 2 + 5 + 7 + 9 + 2 = 29 bytes. After "e" in Mono, the record of "f" has
  // to name System again, since a font holds until the next name; "g" then needs none.
  const std::string expected("\x00\x14" "\x00\x14" "\x00\x0C" "\x10\xFF\x00\x00\x0C" "\x08\x04" "Mono\x0C"
                             "\x09\x06" "System\x0C" "\x01\x0C",
                             29);
  EXPECT_EQ(StyleData(pane), expected);
  SetTextAndStyle(pane, "abcdefg", expected);
  EXPECT_EQ(StyleData(pane), expected);
}

TEST_F(EditPaneTest, StyleDataOfNonASCIITextHasOneRecordPerByte) {
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  // The two characters take three bytes in UTF-8, hence three records of two bytes. The literal is
  // split because "a" is a hex digit and would join the escape before it.
  Set(pane, "\xC3\xA9" "a");
  pane->SetRangeItalic(0, 1, true);
  const std::string data = StyleData(pane);
  ASSERT_EQ(data.size(), 6u);
  EXPECT_EQ(data[0], '\x02');
  SetTextAndStyle(pane, "\xC3\xA9" "a", data);
  EXPECT_TRUE(pane->RangeItalic(0, 1));
  EXPECT_EQ(StyleData(pane), data);
}

TEST_F(EditPaneTest, MalformedStyleDataKeepsTheCompleteRecords) {
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  // The first record is complete. The second announces a font name of 127 bytes, but only two
  // follow, so reading stops there: "a" is bold, "b" and "c" keep the defaults, and the text goes
  // in whole.
  SetTextAndStyle(pane, "abc", std::string("\x01\x0C\x08\x7F" "Ar", 6));
  EXPECT_EQ(Text(pane), "abc");
  EXPECT_TRUE(pane->RangeBold(0, 1));
  EXPECT_EQ(Font(pane->FontOfRange(1, 2)), "System");
}

// Unstyled panes take the text and report their own font and size.
TEST_F(EditPaneTest, PlainPanesWriteDefaultRecords) {
  for (EditKind kind : {EditKind::kPlainMultiLine, EditKind::kPlainSingleLine}) {
    EditControlGTK* pane = Open(kind);
    // Both records ask for bold, which these kinds drop, so the data written back holds only
    // defaults.
    SetTextAndStyle(pane, "ab", std::string("\x01\x0C\x01\x0C", 4));
    EXPECT_EQ(Text(pane), "ab");
    EXPECT_EQ(StyleData(pane), std::string("\x00\x0C\x00\x0C", 4));
    Restart();
  }
}

}  // namespace
}  // namespace kq::test
