// The DataControl driven by its methods: geometry, button states, loading
// and saving bound controls, inserting and deleting, events and vetoes,
// ReadOnly, engine errors, and bad input.
#include <gtest/gtest.h>

#include "database/DataControlRecord.h"
#include "database/DataControlTestSupport.h"
#include "graphics/Graphics.h"
#include "lang/TextEncodingClass.h"

namespace kq::test {
namespace {

using Trace = std::vector<std::string>;

// Both ends of the event table are checked: index 0 gives event 15 and index 8 gives 23, which
// fits a number of 15 plus the index.
TEST(DataControlClass, InstancesKeepTheirSizesAndEventRows) {
  EXPECT_EQ(DataControlClassDefinition()->objectSize, 176u);
  EXPECT_EQ(DataControlActionClassDefinition()->objectSize, 32u);
  EXPECT_EQ(DataControlEventHook(0)->eventNumber, 15);
  EXPECT_EQ(DataControlEventHook(8)->eventNumber, 23);
}

// The width is the smallest of the height, a fifth of the width and 35. A pane of 60x20 gives 60 /
// 5 = 12, one of 1000x100 gives 35, and 1x1 gives 0 because the division drops the fraction.
TEST(DataControlGeometry, ButtonsAreAsHighAsThePaneUpToAFifthOfItsWidthAndNeverOver35) {
  const struct Case {
    int16_t width, height;
    int32_t button;
  } cases[] = {{200, 20, 20}, {60, 20, 12}, {1000, 100, 35}, {400, 50, 35}, {0, 0, 0},
               {1, 1, 0},     {20, 5, 4},   {10000, 20, 20}};
  for (const Case& c : cases) {
    // The pane starts at 10,5 and not at the origin, so a rectangle that forgets to add the left
    // edge fails.
    const Rect bounds = MakeRect(10, 5, static_cast<int16_t>(10 + c.width), static_cast<int16_t>(5 + c.height));
    const int32_t b = DataControlButtonWidth(bounds);
    EXPECT_EQ(b, c.button) << c.width << "x" << c.height;
    EXPECT_EQ(DataControlButtonRect(bounds, kFirstButton).right, 10 + b);
    EXPECT_EQ(DataControlButtonRect(bounds, kPreviousButton).left, 10 + b);
    // Next and last are placed from the right edge: in a pane 200 wide with buttons of 20, next
    // starts at 210 - 40 = 170 and last at 190.
    EXPECT_EQ(DataControlButtonRect(bounds, kNextButton).left, 10 + c.width - 2 * b);
    EXPECT_EQ(DataControlButtonRect(bounds, kLastButton).left, 10 + c.width - b);
    // The caption box reaches two pixels over the previous button: with buttons of 20 it starts at
    // 10 + 40 - 2 = 48.
    EXPECT_EQ(DataControlCaptionBox(bounds).left, 10 + 2 * b - 2);
  }
}

TEST(DataControlGeometry, CaptionAlignsInItsBoxAndOtherAlignmentsGoLeft) {
  const Rect bounds = MakeRect(0, 0, 200, 20);  // buttons 20 wide: text from 45 to 155
  EXPECT_EQ(DataControlCaptionLeft(bounds, 0, 30), 45);
  // Centred text starts at 45 + (110 - 30) / 2 = 85, and right-aligned text at 155 - 30 = 125.
  EXPECT_EQ(DataControlCaptionLeft(bounds, 1, 30), 85);
  EXPECT_EQ(DataControlCaptionLeft(bounds, 2, 30), 125);
  for (int32_t odd : {-1, 3, 0x7FFF}) EXPECT_EQ(DataControlCaptionLeft(bounds, odd, 30), 45) << odd;
  // Aligned to the right, a text 500 wide would start at 155 - 500 = -345. The start is held at 45
  // so that the beginning of the text stays in view.
  EXPECT_EQ(DataControlCaptionLeft(bounds, 2, 500), 45);
}

// The text is matched whole: a trailing blank spoils "true ", and a sign without digits is no
// number. Ten thousand sevens fit no integer type and must still count as non-zero, so the check
// may not depend on a conversion that overflows.
TEST(DataControlCheckText, TrueTAndNonZeroIntegersCheck) {
  const struct Case {
    std::string text;
    bool checked;
  } cases[] = {{"T", true},     {"t", true},     {"1", true},         {"-5", true},
               {"TRUE", true},  {"0", false},    {"yes", false},      {"", false},
               {"true ", false}, {"-", false},   {std::string(10000, '7'), true},
               {std::string(10000, 'x'), false}};
  for (const Case& c : cases) {
    OwnedString text(MakeString(c.text));
    EXPECT_EQ(DataControlTextChecks(text.s), c.checked) << c.text.substr(0, 12);
  }
}

TEST_F(DataControlTest, OpensOnTheFirstRowAndLoadsEveryKindOfBoundControl) {
  Data();
  RuntimeObjectHeader* edit = Edit();
  RuntimeObjectHeader* label = Label();
  RuntimeObjectHeader* check = Check();
  RuntimeObjectHeader* popup = Popup();
  RuntimeObjectHeader* list = List();
  OpenShown();
  FillList(list);
  EXPECT_EQ(EditText(edit), "Ann");
  EXPECT_EQ(BytesOf(AsStaticText(label)->text), "Oslo");
  EXPECT_TRUE(checkBoxGetBoolean(check));
  OwnedString city(RuntimeComboBoxTextGetter(popup, 0));
  EXPECT_EQ(BytesOf(city.s), "Oslo");
  OwnedString name(listTextGetter(list, 0));
  EXPECT_EQ(BytesOf(name.s), "Ann");
  EXPECT_EQ(DataControlRow(data_), 1);
  EXPECT_EQ(DataControlRowCount(data_), 3);
  // The states run first, previous, next, last. On the first row the two that go back are off, on
  // the last row the two that go forward are.
  EXPECT_EQ(States(), (std::vector<GtkStateType>{kOff, kOff, kOn, kOn}));
  DataControlMoveNext(data_);
  EXPECT_EQ(EditText(edit), "Bob");
  EXPECT_FALSE(checkBoxGetBoolean(check));
  OwnedString rome(RuntimeComboBoxTextGetter(popup, 0));
  EXPECT_EQ(BytesOf(rome.s), "Rome");
  EXPECT_EQ(States(), (std::vector<GtkStateType>{kOn, kOn, kOn, kOn}));
  DataControlMoveLast(data_);
  EXPECT_EQ(EditText(edit), "Cid");
  EXPECT_EQ(States(), (std::vector<GtkStateType>{kOn, kOn, kOff, kOff}));
  DataControlMoveFirst(data_);
  EXPECT_EQ(EditText(edit), "Ann");
  EXPECT_TRUE(Written().empty()) << "unchanged rows are not written";
}

// Two rows are the fewest that give a button something to do. Rows that resize adds are empty,
// which does not matter as just the count and the states are compared.
TEST_F(DataControlTest, FewRowsLeaveOnlyTheButtonsThatCanMove) {
  const struct Case {
    size_t rows;
    std::vector<GtkStateType> states;
  } cases[] = {{0, {kOff, kOff, kOff, kOff}}, {1, {kOff, kOff, kOff, kOff}}, {2, {kOff, kOff, kOn, kOn}}};
  for (const Case& c : cases) {
    engine_.rows.resize(c.rows);
    Data();
    OpenShown();
    EXPECT_EQ(States(), c.states) << c.rows;
    EXPECT_EQ(DataControlRowCount(data_), static_cast<int32_t>(c.rows));
    Restart();
  }
}

// The number after Validate tells the kind of change: 1 for an update, 0 for an insert and 2 for a
// delete, as the tests below show. Validate comes before the write, Update after the engine took
// it, and Reposition carries the new row.
TEST_F(DataControlTest, MovingFromAnEditedRowValidatesUpdatesAndWritesOneUpdate) {
  Data();
  RuntimeObjectHeader* edit = Edit();
  RuntimeObjectHeader* check = Check();
  OpenShown();
  WindowTrace().clear();
  Type(edit, "Anna");
  DataControlMoveNext(data_);
  EXPECT_EQ(WindowTrace(), (Trace{"Validate 1", "Update", "Reposition 2"}));
  EXPECT_EQ(Written(), (Trace{"UPDATE [people] SET [name] = 'Anna' WHERE rowid=1"}));
  // Cleared so that the next comparison sees the second write alone.
  engine_.log.clear();
  checkBoxValueSetter(check, 0, true);  // "false" unchecked: now a change
  EXPECT_TRUE(DataControlUpdateRecord(data_));
  EXPECT_EQ(Written(), (Trace{"UPDATE [people] SET [paid] = 'true' WHERE rowid=2"}));
}

// What counts is whether the box differs from what the stored text would check, not the text
// itself. "yes" loads unchecked and "-5" loads checked, and neither may be rewritten as "false" or
// "true" when the user changed nothing.
TEST_F(DataControlTest, AnUncheckedOrStillCheckedBoxWritesNothing) {
  engine_.rows = {{"Ann", "yes", "Oslo"}, {"Bob", "-5", "Rome"}};
  Data();
  RuntimeObjectHeader* check = Check();
  OpenShown();
  EXPECT_FALSE(checkBoxGetBoolean(check));
  EXPECT_FALSE(DataControlUpdateRecord(data_));
  DataControlMoveNext(data_);
  EXPECT_TRUE(checkBoxGetBoolean(check));
  EXPECT_FALSE(DataControlUpdateRecord(data_));
  EXPECT_TRUE(Written().empty());
}

TEST_F(DataControlTest, VetoesKeepTheRowAndTheTypedValues) {
  Data();
  RuntimeObjectHeader* edit = Edit();
  OpenShown();
  // An answer of true is a veto. For Validate it stops the change before the engine hears of it.
  EventAnswers()["Validate 2"] = true;
  DataControlDeleteRecord(data_);
  EXPECT_EQ(DataControlRowCount(data_), 3);
  EXPECT_TRUE(Written().empty());
  // Insert fires after the row was written, so a veto here cannot take the row back: the statement
  // is in the log, and the veto just keeps the typed text in the controls.
  EventAnswers()["Insert"] = true;
  Type(edit, "Dan");
  WindowTrace().clear();
  DataControlAddNewRecord(data_);
  EXPECT_EQ(WindowTrace(), (Trace{"Validate 0", "Insert"}));
  EXPECT_EQ(EditText(edit), "Dan");
  EXPECT_EQ(Written(), (Trace{"insert into people(name) values ('Dan')"}));
  EventAnswers()["Insert"] = false;
  DataControlAddNewRecord(data_);
  EXPECT_EQ(EditText(edit), "") << "an insert that the handler leaves clears the controls";
}

TEST_F(DataControlTest, AnEngineErrorKeepsWhatWasTypedAndFiresNoInsertOrUpdate) {
  Data();
  RuntimeObjectHeader* edit = Edit();
  OpenShown();
  // With this set the engine refuses the write, so Validate is seen but neither Update nor Insert.
  engine_.failWith = 19;
  Type(edit, "Anna");
  WindowTrace().clear();
  EXPECT_FALSE(DataControlUpdateRecord(data_));
  EXPECT_EQ(WindowTrace(), (Trace{"Validate 1"}));
  EXPECT_EQ(EditText(edit), "Anna");
  // A move saves the edited row first. When that fails the control stays on the row, as loading
  // the next one would overwrite the typed text.
  DataControlMoveNext(data_);
  EXPECT_EQ(EditText(edit), "Anna") << "a move does not drop a row the engine refused";
  WindowTrace().clear();
  DataControlAddNewRecord(data_);
  EXPECT_EQ(WindowTrace(), (Trace{"Validate 0"}));
  EXPECT_EQ(EditText(edit), "Anna");
}

TEST_F(DataControlTest, DeletingMovesToTheRowInItsPlaceOrTheNewLastAndEmptiesTheLast) {
  Data();
  RuntimeObjectHeader* edit = Edit();
  OpenShown();
  DataControlMoveLast(data_);
  WindowTrace().clear();
  DataControlDeleteRecord(data_);
  // Row 3 of 3 was deleted, so the control lands on the new last row, 2. The new row is shown
  // before the Delete event fires.
  EXPECT_EQ(WindowTrace(), (Trace{"Validate 2", "Reposition 2", "Delete"}));
  EXPECT_EQ(EditText(edit), "Bob");
  EXPECT_EQ(DataControlRow(data_), 2);
  DataControlMoveFirst(data_);
  // Ann is deleted from row 1 and Bob moves up into it, so the row number stays while the text
  // changes.
  DataControlDeleteRecord(data_);
  EXPECT_EQ(EditText(edit), "Bob");
  EXPECT_EQ(DataControlRowCount(data_), 1);
  DataControlDeleteRecord(data_);
  EXPECT_EQ(DataControlRowCount(data_), 0);
  EXPECT_EQ(EditText(edit), "");
  EXPECT_EQ(States(), (std::vector<GtkStateType>{kOff, kOff, kOff, kOff}));
  EXPECT_TRUE(engine_.rows.empty());
}

TEST_F(DataControlTest, MoveToCountsFromOneAndZeroDoesNothing) {
  Data();
  RuntimeObjectHeader* edit = Edit();
  OpenShown();
  DataControlMoveTo(data_, 3);
  EXPECT_EQ(EditText(edit), "Cid");
  WindowTrace().clear();
  // The last value is the smallest int32_t, which would overflow if it were negated or had one
  // subtracted. Numbers below one must be dropped before such arithmetic, and without an event.
  for (int32_t nothing : {0, -1, static_cast<int32_t>(0x80000000u)}) DataControlMoveTo(data_, nothing);
  EXPECT_TRUE(WindowTrace().empty());
  DataControlMoveTo(data_, 1);
  EXPECT_EQ(EditText(edit), "Ann");
  // A single Reposition in the trace also shows that the three ignored calls fired nothing.
  EXPECT_EQ(WindowTrace(), (Trace{"Reposition 1"}));
  DataControlMoveTo(data_, 99);
  EXPECT_EQ(EditText(edit), "Cid") << "past the end is the last row";
}

TEST_F(DataControlTest, ReadOnlyMakesChangesDoNothingAndEditFieldsReadOnly) {
  Data();
  RuntimeObjectHeader* edit = Edit();
  OpenShown();
  DataControlReadOnlySetter(data_, 0, true);
  EXPECT_TRUE(AsEditField(edit)->readOnly);
  // Setting the text from code works on a read-only field, so there is a pending change that
  // Update has to refuse.
  Type(edit, "Zed");
  WindowTrace().clear();
  DataControlAddNewRecord(data_);
  DataControlDeleteRecord(data_);
  EXPECT_FALSE(DataControlUpdateRecord(data_));
  // A new record would clear the bound controls. That "Zed" is still there below shows that
  // ReadOnly stops this too.
  DataControlNewRecord(data_);
  EXPECT_TRUE(WindowTrace().empty());
  EXPECT_TRUE(Written().empty());
  EXPECT_EQ(EditText(edit), "Zed");
  DataControlReadOnlySetter(data_, 0, false);
  EXPECT_FALSE(AsEditField(edit)->readOnly);
}

// Case is ignored but the name must match in full: a trailing blank or a shortened name gives
// null.
TEST_F(DataControlTest, BoundPartsAreActionsByNameInAnyCase) {
  Data();
  RuntimeObjectHeader* edit = Edit();
  OpenShown();
  const struct Case {
    const char* name;
    int32_t action;
  } cases[] = {{"GETUPDATEACTION", 1}, {"getAddNewAction", 0}, {"getdeleteaction", 2}, {"getNewRecordAction", 3},
               {"getUpdateAction ", -1}, {"", -1}, {"getUpdate", -1}};
  for (const Case& c : cases) {
    OwnedString name(StringFromLiteral(c.name));
    RuntimeObjectHeader* part = DataControlGetBoundPart(data_, name.s);
    if (c.action < 0) {
      EXPECT_EQ(part, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(part, nullptr) << c.name;
    EXPECT_EQ(reinterpret_cast<DataControlActionObject*>(part)->action, c.action);
    // The part comes with a reference that belongs to the caller and has to be released, as for
    // the action at the end.
    RuntimeUnlockObject(part);
  }
  OwnedString newRecord(StringFromLiteral("getNewRecordAction"));
  RuntimeObjectHeader* action = DataControlGetBoundPart(data_, newRecord.s);
  DataControlActionPerformAction(action);
  EXPECT_EQ(EditText(edit), "");
  // A new record is no position in the table, so there is nowhere to move from and the four
  // buttons are off even with three rows.
  EXPECT_EQ(States(), (std::vector<GtkStateType>{kOff, kOff, kOff, kOff}));
  RuntimeUnlockObject(action);
}

// Neither "nickname" nor an empty name is a column here. Typing into such controls counts as no
// change, so Update answers false and the move goes on without a statement.
TEST_F(DataControlTest, FieldsTheRowLacksLoadEmptyAndAreNeverWritten) {
  Data();
  RuntimeObjectHeader* edit = Edit("nickname");
  RuntimeObjectHeader* check = Check("");
  OpenShown();
  EXPECT_EQ(EditText(edit), "");
  EXPECT_FALSE(checkBoxGetBoolean(check));
  Type(edit, "Annie");
  checkBoxValueSetter(check, 0, true);
  EXPECT_FALSE(DataControlUpdateRecord(data_));
  DataControlMoveNext(data_);
  EXPECT_TRUE(Written().empty());
}

// A table name without a query and a query without a table name both leave the control without a
// cursor. No row is loaded then, so text typed before the opening survives, and the moves must
// cope with having nothing to move over.
TEST_F(DataControlTest, AQueryOrTableTheEngineLacksLeavesNoCursorAndNothingUsable) {
  const struct Case {
    const char* table;
    const char* query;
  } cases[] = {{"people", ""}, {"", "select * from people"}};
  for (const Case& c : cases) {
    Data();
    SetText(&DataControlTableNameSetter, c.table);
    SetText(&DataControlQuerySetter, c.query);
    RuntimeObjectHeader* edit = Edit();
    Type(edit, "kept");
    OpenShown();
    EXPECT_EQ(DataControlGetCursor(data_), nullptr) << c.table << "/" << c.query;
    EXPECT_EQ(States(), (std::vector<GtkStateType>{kOff, kOff, kOff, kOff}));
    EXPECT_EQ(EditText(edit), "kept");
    for (auto move : {&DataControlMoveNext, &DataControlMoveLast, &DataControlMoveFirst, &DataControlMovePrev}) move(data_);
    EXPECT_EQ(DataControlRow(data_), 0);
    EXPECT_EQ(DataControlRowCount(data_), 0);
    Restart();
  }
}

TEST_F(DataControlTest, RowsWithoutACountEntryAreWalkedOnceThenAnsweredFromTheCache) {
  engine_.countsRows = false;
  Data();
  RuntimeObjectHeader* edit = Edit();
  OpenShown();
  const size_t selects = engine_.log.size();
  EXPECT_EQ(DataControlRowCount(data_), 3);
  EXPECT_EQ(DataControlRowCount(data_), 3);
  // The log has not grown since the opening, so neither count sent another select.
  EXPECT_EQ(engine_.log.size(), selects);
  DataControlMoveLast(data_);
  DataControlMovePrev(data_);
  EXPECT_EQ(EditText(edit), "Bob");
  EXPECT_EQ(DataControlRow(data_), 2);
}

TEST_F(DataControlTest, FieldNamesComeFromTheTablesSchema) {
  Data();
  OpenShown();
  EXPECT_EQ(DataControlFieldCount(data_), 3);
  // Field numbers start at zero here, unlike the index of cursorGetFieldByIndex, so with three
  // fields 3 is already out of range and gives null, as -1 does.
  for (int32_t i = 0; i < 3; ++i) {
    OwnedString name(DataControlGetField(data_, i));
    EXPECT_EQ(BytesOf(name.s), engine_.names[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(DataControlGetField(data_, 3), nullptr);
  EXPECT_EQ(DataControlGetField(data_, -1), nullptr);
}

// The field takes the text in the DataControl's encoding; the statement
// that writes it reaches the engine in UTF-8, as every statement does.
TEST_F(DataControlTest, TextIsSavedInTheDataControlsEncoding) {
  Data();
  RuntimeObjectHeader* edit = Edit();
  OpenShown();
  TextEncodingObject* latin1 = TextEncodingObjectForCode(kEncodingLatin1);
  DataControlEncodingSetter(data_, 0, &latin1->header);
  // The test gives up its own reference at once, so the encoding must stay usable through the
  // DataControl alone.
  RuntimeUnlockObject(&latin1->header);
  OwnedString typed(MakeString("Ren\xC3\xA9", kEncodingUTF8));
  editTextSetter(edit, 0, typed.s);
  EXPECT_TRUE(DataControlUpdateRecord(data_));
  // The change is still attached to the cursor after the update, which lets the test look at the
  // value as the field took it: the two UTF-8 bytes C3 A9 have become the single Latin-1 byte E9.
  DatabaseCursorObject* cursor = DataControlPaneOf(data_)->Cursor();
  ASSERT_NE(cursor, nullptr);
  ASSERT_NE(cursor->changes, nullptr);
  EXPECT_EQ(BytesOf(cursor->changes->value), "Ren\xE9");
  EXPECT_EQ(StringEncoding(cursor->changes->value), kEncodingLatin1);
  EXPECT_EQ(Written(), (Trace{"UPDATE [people] SET [name] = 'Ren\xC3\xA9' WHERE rowid=1"}));
}

// Records what the pane draws: six pixels a byte.
class RecordingGraphics : public Graphics {
 public:
  // The base gets no real drawing target. The two overrides answer without one, so the caption can
  // be laid out and recorded with widths that do not depend on a font.
  RecordingGraphics() : Graphics(nullptr) {}
  void DrawText(TULOstring text, int32_t x, int32_t y) override {
    drawn.push_back(BytesOf(text) + " @" + std::to_string(x) + "," + std::to_string(y));
  }
  double StringWidth(TULOstring text) override { return 6.0 * StringLength(text); }
  std::vector<std::string> drawn;
};

TEST_F(DataControlTest, ALongCaptionEndsInAnEllipsisAndOddSettingsDrawAtTheLeft) {
  Data();
  OpenShown();
  const std::string longCaption(10000, 'w');
  SetText(&DataControlCaptionSetter, longCaption);
  RecordingGraphics graphics;
  Pane()->Draw(&graphics);
  ASSERT_EQ(graphics.drawn.size(), 1u);
  const std::string& shown = graphics.drawn[0];
  EXPECT_LT(shown.size(), 60u);
  // The caption starts at 55, which fits a pane whose left edge is 10 and whose buttons are 20
  // wide: 10 + 45, as in the geometry test.
  EXPECT_NE(shown.find("w... @55,"), std::string::npos) << shown;
  SetText(&DataControlCaptionSetter, "Row");
  // The known alignments are 0 to 2, and anything else draws at the left. A text size of zero or
  // below must still draw the caption once.
  for (int32_t align : {-3, 3, 40000}) {
    DataControlAlignSetter(data_, 0, align);
    for (int32_t size : {0, -12}) {
      DataControlSizeSetter(data_, 0, size);
      RecordingGraphics odd;
      Pane()->Draw(&odd);
      ASSERT_EQ(odd.drawn.size(), 1u);
      EXPECT_EQ(odd.drawn[0].substr(0, 8), "Row @55,") << align << " " << size;
    }
  }
}

// Counts the warnings and criticals of a library's log domain while it lives.
class Complaints {
 public:
  // GLib is given the address of mCount, so the count must be declared before the handler to be
  // set up first. The domain pointer is kept for the destructor, so its string has to outlive the
  // object.
  explicit Complaints(const char* domain)
      : mDomain(domain),
        mHandler(g_log_set_handler(domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
                                   &Count, &mCount)) {}
  // A copy would remove the same handler a second time, while the messages would still be counted
  // in the first object.
  Complaints(const Complaints&) = delete;
  Complaints& operator=(const Complaints&) = delete;
  ~Complaints() { g_log_remove_handler(mDomain, mHandler); }
  int count() const { return mCount; }

 private:
  static void Count(const gchar*, GLogLevelFlags, const gchar*, gpointer count) { ++*static_cast<int*>(count); }
  const char* mDomain;
  int mCount = 0;
  guint mHandler;
};

TEST_F(DataControlTest, PanesOfAnySizeDrawWithoutIconsBelowAPixel) {
  const Complaints complaints("GdkPixbuf");
  // The panes are empty, 1x1, 20x5, 10000x20 and 29x6, which by the button rule gives widths of 0,
  // 0, 4, 20 and 5.
  const Rect sizes[] = {MakeRect(10, 10, 10, 10), MakeRect(10, 10, 11, 11), MakeRect(10, 10, 30, 15),
                        MakeRect(-5000, 10, 5000, 30), MakeRect(10, 10, 39, 16)};
  for (const Rect& bounds : sizes) {
    Data(bounds);
    Edit();
    OpenShown();
    SetText(&DataControlCaptionSetter, "Caption");
    Graphics* graphics = Pane()->NewGraphics();
    ASSERT_NE(graphics, nullptr);
    Pane()->Draw(graphics);
    GraphicsDelete(graphics);
    EXPECT_EQ(DataControlRowCount(data_), 3);
    Restart();
  }
  EXPECT_EQ(complaints.count(), 0) << "no icon is scaled into an empty picture";
}

TEST_F(DataControlTest, HandlersMayUnbindDestroyOrCloseInAnyOrder) {
  const Complaints complaints("Gtk");
  Data();
  RuntimeObjectHeader* edit = Edit();
  Label();
  Check();
  OpenShown();
  // The handler takes a control out of the bindings while the DataControl is in the middle of a
  // move, so the move must stand its list of bound controls changing under it.
  EventAction() = [edit](RuntimeObjectHeader*) {
    OwnedString none(StringFromLiteral(""));
    EditDataSourceSetter(edit, 0, none.s);
  };
  DataControlMoveNext(data_);
  EventAction() = nullptr;
  DataControlMoveNext(data_);
  EXPECT_EQ(EditText(edit), "Bob") << "unbound in Reposition: no longer loaded";
  // Now the window is closed from inside the move. The pane goes later, while the main loop runs,
  // so the test has to wait for it.
  EventAction() = [this](RuntimeObjectHeader*) { RuntimeCloseWindow(window_); };
  Type(edit, "Anna");
  DataControlMovePrev(data_);
  ASSERT_TRUE(RunMainLoopUntil([this] { return DataControlPaneOf(data_) == nullptr; }));
  EventAction() = nullptr;
  // The object is still alive but has no pane. Its methods must do nothing then, and the row reads
  // 0.
  DataControlMoveNext(data_);
  DataControlDeleteRecord(data_);
  EXPECT_EQ(DataControlRow(data_), 0);
  EXPECT_EQ(complaints.count(), 0) << "the pane that outlived its window let its widget go once";
}

// Under the sanitizers a pane touched after it went is a failure.
TEST_F(DataControlTest, ADyingDataControlLetsItsBoundControlsGoWithoutTouchingTheirPanes) {
  for (bool dataControlFirst : {true, false}) {
    Data();
    RuntimeObjectHeader* edit = Edit();
    RuntimeObjectHeader* dataControl = data_;
    OpenShown();
    // The test's own references keep both objects past the closing of the window, so the loop at
    // the end decides which is released first.
    RuntimeLockObject(dataControl);
    RuntimeLockObject(edit);
    const auto before = edit->refCount;
    DataSourceAddBinding(dataControl, edit, 0);
    // A binding holds a reference to its control. A dying DataControl has to give it back, and
    // must not reach for the control's pane, which has gone with the window.
    EXPECT_EQ(edit->refCount, before + 1);
    Restart();  // closes the window: every pane goes, the objects stay
    for (RuntimeObjectHeader* object : dataControlFirst ? std::vector{dataControl, edit} : std::vector{edit, dataControl}) {
      RuntimeUnlockObject(object);
    }
  }
}

}  // namespace
}  // namespace kq::test
