// The GTK edit pane on real GtkEntry and GtkTextView widgets: text,
// selection, positions out of range, the cue text, alignment and keys.
#include <climits>
#include <cstring>

#include "support/AssertRecorder.h"
#include "text/EditPaneTestSupport.h"

namespace kq::test {
namespace {

// One kind for each widget: the first is backed by a GtkTextView, the second by a GtkEntry. Tests
// looping over both call Restart at the end of each turn, before Open makes the next pane.
constexpr EditKind kBothKinds[] = {EditKind::kStyledMultiLine, EditKind::kPlainSingleLine};

TEST_F(EditPaneTest, TextRoundTripsInUTF8AndOtherEncodings) {
  for (EditKind kind : kBothKinds) {
    EditControlGTK* pane = Open(kind);
    Set(pane, "h\xC3\xA9llo");
    EXPECT_EQ(Text(pane), "h\xC3\xA9llo");
    // Lengths count characters: the text is six bytes of UTF-8 but five characters.
    EXPECT_EQ(pane->TextLength(), 5);
    OwnedString latin1(pane->GetText(kEncodingLatin1));
    EXPECT_EQ(BytesOf(latin1.s), "h\xE9llo");
    // SetText has to go by the encoding the string carries: the single byte E9 must come back as
    // C3 A9.
    OwnedString fromLatin1(MakeString("caf\xE9", kEncodingLatin1));
    pane->SetText(fromLatin1.s);
    EXPECT_EQ(Text(pane), "caf\xC3\xA9");
    Restart();
  }
}

// Positions count characters and clamp to the text; none of these crashes.
TEST_F(EditPaneTest, PositionsOutsideTheTextClamp) {
  for (EditKind kind : kBothKinds) {
    EditControlGTK* pane = Open(kind);
    Set(pane, "a\xC3\xA9z");
    // The text has three characters in four bytes, so the end is 3, not 4. SetSelection takes a
    // start and an end, while the getters give a start and a length: {1, INT_MAX} clamps to 1 and
    // 3 and reads back as 1 and 2.
    const struct {
      int32_t start, end, selStart, selLength;
    } selections[] = {{-1, 2, 0, 2}, {1, INT_MAX, 1, 2}, {INT_MAX, INT_MAX, 3, 0}, {-1, -1, 0, 0}, {INT_MIN, 1, 0, 1}};
    for (const auto& s : selections) {
      pane->SetSelection(s.start, s.end);
      EXPECT_EQ(pane->SelStart(), s.selStart) << s.start << "," << s.end;
      EXPECT_EQ(pane->SelLength(), s.selLength) << s.start << "," << s.end;
    }
    for (int32_t position : {-1, 4, INT_MAX, INT_MIN}) {
      pane->SetSelStart(position);
      EXPECT_EQ(pane->SelStart(), position < 0 ? 0 : 3) << position;
      // From caret 3 the sum 3 + INT_MAX does not fit an int32_t, so the length has to be limited
      // to the characters left, here none. From caret 0 it selects all three.
      pane->SetSelLength(INT_MAX);
      EXPECT_EQ(pane->SelLength(), position < 0 ? 3 : 0) << position;
    }
    // These answers are not compared; the calls only have to return, for both kinds and for values
    // far outside the text. The range text is held in an OwnedString because the caller has to
    // release it.
    for (int32_t value : {-1, INT_MAX, INT_MIN}) {
      pane->LineNumAtCharPos(value);
      pane->CharPosAtLineNum(value);
      pane->CharPosAtXY(value, value);
      pane->SetScrollPosition(value);
      pane->SetScrollPositionX(value);
      pane->SetRangeBold(value, value, true);
      pane->SetParagraphAlignment(value, INT_MAX, kEditAlignCenter);
      OwnedString text(pane->TextOfRange(value, INT_MAX));
    }
    Restart();
  }
}

TEST_F(EditPaneTest, SingleLineInsertionPutsTheCaretAfterTheInsertedCharacters) {
  EditControlGTK* pane = Open(EditKind::kPlainSingleLine);
  Set(pane, "ab");
  pane->SetSelStart(1);
  OwnedString inserted(MakeString("\xC3\xA9\xE2\x82\xAC", kEncodingUTF8));
  pane->InsertText(inserted.s);
  EXPECT_EQ(Text(pane), "a\xC3\xA9\xE2\x82\xAC" "b");
  // The insertion is two characters in five bytes, so the caret moves from 1 to 3; counting bytes
  // would give 6.
  EXPECT_EQ(pane->SelStart(), 3);
  EXPECT_EQ(pane->SelLength(), 0);
}

TEST_F(EditPaneTest, InsertionReplacesTheSelectionInBothKinds) {
  for (EditKind kind : kBothKinds) {
    EditControlGTK* pane = Open(kind);
    Set(pane, "abcd");
    // The end is exclusive: 1 to 3 covers "bc". Three characters take their place, which leaves
    // the caret at 1 + 3 = 4.
    pane->SetSelection(1, 3);
    OwnedString x(MakeString("XYZ"));
    pane->InsertText(x.s);
    EXPECT_EQ(Text(pane), "aXYZd");
    EXPECT_EQ(pane->SelStart(), 4);
    Restart();
  }
}

TEST_F(EditPaneTest, CollapsedSelectionReportsTheCaret) {
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  Set(pane, "abcdef");
  pane->SetSelection(1, 4);
  EXPECT_TRUE(pane->HasSelection());
  OwnedString selected(pane->GetSelText(kEncodingUTF8));
  EXPECT_EQ(BytesOf(selected.s), "bcd");
  // Setting the start alone drops the selection and leaves a caret there, rather than moving the
  // start of the old range.
  pane->SetSelStart(2);
  EXPECT_FALSE(pane->HasSelection());
  EXPECT_EQ(pane->SelStart(), 2);
  EXPECT_EQ(pane->SelLength(), 0);
}

TEST_F(EditPaneTest, CharPosAtLineNumCountsUnwrappedLinesFromOne) {
  EditControlGTK* pane = Open(EditKind::kPlainMultiLine, Rect{10, 10, 110, 210}, true);
  Set(pane, "one\ntwo\nthree");
  EXPECT_EQ(pane->CharPosAtLineNum(0), 1);
  EXPECT_EQ(pane->CharPosAtLineNum(2), 9);
  EXPECT_EQ(pane->CharPosAtLineNum(3), 14);
  EXPECT_EQ(pane->LineNumAtCharPos(9), 2);
  // A position past the end belongs to the last line.
  EXPECT_EQ(pane->LineNumAtCharPos(INT_MAX), 2);
}

TEST_F(EditPaneTest, SingleLinePanesAnswerTheNeutralLineValues) {
  // A pane with one line still has to answer line queries: the line number and scroll position are
  // 0, the two character positions 1, and IsEndVisible is false even for three characters.
  EditControlGTK* pane = Open(EditKind::kPlainSingleLine);
  Set(pane, "abc");
  EXPECT_EQ(pane->ScrollPosition(), 0);
  EXPECT_EQ(pane->LineNumAtCharPos(2), 0);
  EXPECT_EQ(pane->CharPosAtLineNum(2), 1);
  EXPECT_EQ(pane->CharPosAtXY(5, 5), 1);
  EXPECT_EQ(pane->SelAlignment(), kEditAlignLeft);
  EXPECT_FALSE(pane->SelBold());
  EXPECT_FALSE(pane->IsEndVisible());
}

TEST_F(EditPaneTest, WrappedLineQueriesCountDisplayRows) {
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  Set(pane, "one\ntwo\nthree");
  // GtkTextView works out its row heights in idle handlers, so the main loop has to run before
  // rows can be asked for. Row 1 then starts after "one" and its break, at offset 4, answered as
  // 5.
  Pump();
  EXPECT_EQ(pane->LineNumAtCharPos(0), 0);
  EXPECT_EQ(pane->LineNumAtCharPos(9), 2);
  EXPECT_EQ(pane->CharPosAtLineNum(1), 5);
  EXPECT_TRUE(Asserts().reports.empty());
}

// A first row with no height (text scaled to nothing) is reported; the
// queries answer 0 instead of dividing by it.
TEST_F(EditPaneTest, WrappedLineQueriesOnARowWithoutHeightAnswerZero) {
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  Set(pane, "one\ntwo\nthree");
  // The tag covers the whole buffer, so the first row, which the pane measures, loses its height
  // too. Pump then lets the view lay the text out again with the tag applied.
  GtkTextTag* nothing = gtk_text_buffer_create_tag(pane->Buffer(), "test scale", "scale", 0.00001, nullptr);
  GtkTextIter first, last;
  gtk_text_buffer_get_bounds(pane->Buffer(), &first, &last);
  gtk_text_buffer_apply_tag(pane->Buffer(), nothing, &first, &last);
  Pump();
  EXPECT_EQ(pane->LineNumAtCharPos(9), 0);
  EXPECT_EQ(pane->CharPosAtLineNum(2), 0);
  EXPECT_EQ(pane->ScrollPosition(), 0);
  pane->SetScrollPosition(2);
  // This stops the test before an empty list is indexed. The next line compares the asserted
  // expression as text, so renaming iterLocation in the pane means changing the string here as
  // well.
  ASSERT_FALSE(Asserts().reports.empty());
  EXPECT_EQ(Asserts().reports[0].condition, "iterLocation.height > 0");
}

TEST_F(EditPaneTest, EmptySingleLineFieldShowsItsCueTextInGrey) {
  EditControlGTK* pane = Open(EditKind::kPlainSingleLine);
  OwnedString cue(MakeString("Search"));
  pane->SetCueText(cue.s);
  GtkEntry* entry = GTK_ENTRY(pane->Entry());
  // The cue is put into the GtkEntry as its real text, so the widget and the pane disagree on
  // purpose: the pane has to answer an empty text and length 0 while the entry holds "Search".
  EXPECT_STREQ(gtk_entry_get_text(entry), "Search");
  EXPECT_EQ(Text(pane), "");
  EXPECT_EQ(pane->TextLength(), 0);
  EXPECT_EQ(gtk_widget_get_modifier_style(pane->Entry())->text[GTK_STATE_NORMAL].red, 0x8888);
  // Setting an empty text while the cue is showing must keep the cue, not blank the entry.
  Set(pane, "");
  EXPECT_STREQ(gtk_entry_get_text(entry), "Search");
  Set(pane, "typed");
  EXPECT_STREQ(gtk_entry_get_text(entry), "typed");
  EXPECT_EQ(Text(pane), "typed");
  Set(pane, "");
  EXPECT_STREQ(gtk_entry_get_text(entry), "Search");
  EXPECT_TRUE(EditEvents().events.empty() || EditEvents().events == std::vector<std::string>{"TextChange"});
}

TEST_F(EditPaneTest, FocusRemovesTheCueTextWithoutATextChange) {
  EditControlGTK* pane = Open(EditKind::kPlainSingleLine);
  OwnedString cue(MakeString("Search"));
  pane->SetCueText(cue.s);
  // What was recorded during the setup is dropped, so the lists below hold only focus events.
  // Taking the cue out and putting it back does change the entry's text, and that must not surface
  // as a TextChange.
  EditEvents().events.clear();
  pane->GotFocus();
  EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(pane->Entry())), "");
  EXPECT_EQ(EditEvents().events, std::vector<std::string>{"GotFocus"});
  pane->LostFocus();
  EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(pane->Entry())), "Search");
  EXPECT_EQ(EditEvents().events, (std::vector<std::string>{"GotFocus", "LostFocus"}));
}

TEST_F(EditPaneTest, SettingTheCurrentAlignmentChangesNothing) {
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  pane->SetAlignment(kEditAlignCenter);
  EXPECT_EQ(gtk_text_view_get_justification(pane->TextView()), GTK_JUSTIFY_CENTER);
  Set(pane, "ab");
  // RunCount is called for its side effect of bringing the run cache up to date. Setting the same
  // alignment again must then leave the cache valid, which shows that the call returned without
  // touching the text.
  pane->RunCount();
  ASSERT_FALSE(pane->RunCacheStale());
  pane->SetAlignment(kEditAlignCenter);
  EXPECT_FALSE(pane->RunCacheStale());
  // A value that names no alignment is ignored, so the view stays centred.
  pane->SetAlignment(5);
  EXPECT_EQ(gtk_text_view_get_justification(pane->TextView()), GTK_JUSTIFY_CENTER);
  pane->SetAlignment(kEditAlignRight);
  EXPECT_EQ(gtk_text_view_get_justification(pane->TextView()), GTK_JUSTIFY_RIGHT);
}

TEST_F(EditPaneTest, LimitTextBindsOnlyTheSingleLinePane) {
  for (EditKind kind : kBothKinds) {
    EditControlGTK* pane = Open(kind);
    pane->SetLimitText(3);
    OwnedString text(MakeString("abcdef"));
    pane->InsertText(text.s);
    // The limit cuts an insertion down to what fits instead of refusing it: "abcdef" leaves "abc".
    // The multi-line pane takes the same call and ignores it.
    EXPECT_EQ(Text(pane), kind == EditKind::kPlainSingleLine ? "abc" : "abcdef");
    Restart();
  }
}

TEST_F(EditPaneTest, ColoursReachGTKAsSixteenBitComponents) {
  EditControlGTK* pane = Open(EditKind::kPlainSingleLine);
  // Multiplying by 257 spreads an 8-bit component over 16 bits: 255 becomes 65535 and 128 becomes
  // 32896. The text colour goes to the style's text entry and the back colour to base, which
  // GtkEntry paints behind its text.
  pane->SetTextColor(Rgb16{128 * 257, 128 * 257, 128 * 257});
  pane->SetBackColor(Rgb16{128 * 257, 0, 65535});
  GtkRcStyle* style = gtk_widget_get_modifier_style(pane->Entry());
  EXPECT_EQ(style->text[GTK_STATE_NORMAL].red, 128 * 257);
  EXPECT_EQ(style->base[GTK_STATE_NORMAL].red, 128 * 257);
  EXPECT_EQ(style->base[GTK_STATE_NORMAL].blue, 65535);
}

TEST_F(EditPaneTest, ReadOnlyAndPasswordReachTheWidgets) {
  EditControlGTK* single = Open(EditKind::kPlainSingleLine);
  single->SetReadOnly(true);
  EXPECT_TRUE(single->IsReadOnly());
  single->SetPassword(true);
  EXPECT_FALSE(gtk_entry_get_visibility(GTK_ENTRY(single->Entry())));
  Restart();
  EditControlGTK* multi = Open(EditKind::kStyledMultiLine);
  multi->SetReadOnly(true);
  EXPECT_TRUE(multi->IsReadOnly());
  EXPECT_FALSE(gtk_text_view_get_editable(multi->TextView()));
  multi->SetReadOnly(false);
  EXPECT_FALSE(multi->IsReadOnly());
}

// Keys reach the delegate first; the edits they would make are offered to it.
TEST_F(EditPaneTest, KeysAskTheDelegateAboutTheirEdits) {
  EditControlGTK* pane = Open(EditKind::kPlainSingleLine);
  RecordingEditDelegate& events = EditEvents();
  Set(pane, "abc");
  pane->SetSelStart(0);
  events.events.clear();
  // KeyDown answers false when the key may go on to the widget and true when it is used up.
  // Backspace at caret 0 is offered as start -1 and length 1: the start is the caret less one and
  // is not clamped.
  EXPECT_FALSE(pane->KeyDown(8, 0, 0));
  EXPECT_EQ(events.events, (std::vector<std::string>{"KeyDown 8", "ProcessEdit -1,1,-1 nil"}));
  pane->SetSelection(1, 3);
  events.events.clear();
  // This stays set to the end of the test. A refused edit uses up the key, so the text stays as it
  // was; the offer for 'x' carries the selection as start 1 and length 2.
  events.refuseEdits = true;
  EXPECT_TRUE(pane->KeyDown('x', 0, 0));
  EXPECT_EQ(events.events.back(), "ProcessEdit 1,2,1 \"x\"");
  EXPECT_EQ(Text(pane), "abc");
  pane->SetSelStart(1);
  EXPECT_TRUE(pane->KeyDown(127, 0, 0));
  EXPECT_EQ(events.events.back(), "ProcessEdit 1,1,1 nil");
  events.events.clear();
  // Return and an unaccepted Tab are reported as keys but never offered as edits, so even a
  // delegate that refuses edits lets them pass.
  EXPECT_FALSE(pane->KeyDown(13, 0, 0));
  EXPECT_FALSE(pane->KeyDown(9, 0, 0));
  EXPECT_EQ(events.events, (std::vector<std::string>{"KeyDown 13", "KeyDown 9"}));
  // A delegate that consumes the key ends the handling there: the last event is the KeyDown
  // itself, with no ProcessEdit after it.
  events.consumeKeys = true;
  EXPECT_TRUE(pane->KeyDown('y', 0, 0));
  EXPECT_EQ(events.events.back(), "KeyDown 121");
}

TEST_F(EditPaneTest, AcceptedTabsAndMultiLineReturnsAreInsertedByThePane) {
  for (EditKind kind : kBothKinds) {
    EditControlGTK* pane = Open(kind);
    Set(pane, "abcd");
    pane->SetSelection(1, 3);
    pane->SetAcceptTabs(true);
    EXPECT_TRUE(pane->WantsTabCharacters());
    // The pane puts the tab in itself, over the selected "bc", and answers true so that the widget
    // does not act on the key as well.
    EXPECT_TRUE(pane->KeyDown(9, 0, 0));
    EXPECT_EQ(Text(pane), "a\td");
    EXPECT_EQ(pane->SelStart(), 2);
    // The events of the tab are dropped here, so the loop below looks only at Return, which must
    // not be offered as an edit in either kind.
    EditEvents().events.clear();
    const bool multi = kind == EditKind::kStyledMultiLine;
    EXPECT_EQ(pane->KeyDown(13, 0, 0), multi);
    EXPECT_EQ(Text(pane), multi ? "a\t\nd" : "a\td");
    for (const std::string& event : EditEvents().events) EXPECT_EQ(event.find("ProcessEdit"), std::string::npos);
    Restart();
  }
}

TEST_F(EditPaneTest, KeysAboveASCIIAreOfferedAsUTF8) {
  EditControlGTK* pane = Open(EditKind::kPlainSingleLine);
  EditEvents().refuseEdits = true;
  // KeyDownCode takes a character code, and U+00E9 has to be offered as the two bytes C3 A9. The
  // pane is empty, so the edit starts at 0 and replaces nothing.
  EXPECT_TRUE(pane->KeyDownCode(0xE9, 0, 0));
  EXPECT_EQ(EditEvents().events.back(), "ProcessEdit 0,0,0 \"\xC3\xA9\"");
}

TEST_F(EditPaneTest, SelectionChangesAreReportedOnceAfterEnableMenuItems) {
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  Set(pane, "abcdef");
  pane->GotFocus();
  EditEvents().events.clear();
  pane->CheckSelChange();
  EXPECT_TRUE(EditEvents().events.empty());
  pane->SetSelection(1, 3);
  // Only the first check finds a difference from the selection last reported; the second must stay
  // silent. SelChange carries start and length, so 1 to 3 is reported as 1,2.
  pane->CheckSelChange();
  pane->CheckSelChange();
  EXPECT_EQ(EditEvents().events, (std::vector<std::string>{"EnableMenuItems", "SelChange 1,2"}));
}

TEST_F(EditPaneTest, EachTextChangeReachesTheDelegateOnce) {
  for (EditKind kind : kBothKinds) {
    EditControlGTK* pane = Open(kind);
    Set(pane, "abc");
    // Replacing text is a deletion and an insertion inside GTK, yet the delegate may hear of it
    // only once. The caret move to the end adds no event either.
    Set(pane, "replaced");
    OwnedString more(MakeString("d"));
    pane->SetSelStart(INT_MAX);
    pane->InsertText(more.s);
    EXPECT_EQ(EditEvents().events, (std::vector<std::string>{"TextChange", "TextChange", "TextChange"}));
    Restart();
  }
}

TEST_F(EditPaneTest, FocusIsRefusedWhileSuppressedOrDisabled) {
  EditControlGTK* pane = Open(EditKind::kPlainSingleLine);
  EXPECT_TRUE(pane->AcceptsFocus());
  pane->mFocusSuppressed = 1;
  EXPECT_FALSE(pane->AcceptsFocus());
  // The suppression is lifted again first, so that the refusal below can come only from the pane
  // being disabled.
  pane->mFocusSuppressed = 0;
  pane->SetEnabled(false, false);
  EXPECT_FALSE(pane->AcceptsFocus());
}

// The lookup is a plain function pointer and carries no data of its own, so the test hands it the
// object through this variable.
StyledTextObject* gStyledOfOwner = nullptr;
StyledTextObject* StyledOfOwner(RuntimeObjectHeader*) { return gStyledOfOwner; }

TEST_F(EditPaneTest, ClosingUnlinksTheOwnersStyledText) {
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  StyledTextObject styled{};
  styled.delegate = pane;
  gStyledOfOwner = &styled;
  EditControlSetStyledTextLookup(&StyledOfOwner);
  // Closing the pane has to find the styled text through the lookup and clear its delegate, which
  // would otherwise point to a pane that is gone.
  Restart();
  // The lookup is withdrawn before styled goes out of scope, because gStyledOfOwner keeps the
  // address of that local object.
  EditControlSetStyledTextLookup(nullptr);
  EXPECT_EQ(styled.delegate, nullptr);
}

}  // namespace
}  // namespace kq::test
