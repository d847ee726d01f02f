// The pop-up menu and the combo box on a real GtkComboBox: rows that wait
// for the pane, Change counts for the user's and the program's changes, the
// entry's typing, bad row indexes, row tags and the ways of binding.
#include <climits>

#include "ControlsTestSupport.h"
#include "controls/PopupMenu.h"
#include "controls/PopupMenuPane.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/strings/StringUTF8Text.h"
#include "graphics/GtkSymbolLookupHiding.h"
#include "lang/Variant.h"
#include "lang/VariantConvert.h"
#include "support/RaisedExceptions.h"

namespace kq::test {
namespace {

// Slots of the events in the class's event table, counted on from the events that rect controls
// share. NewSubclass takes each handler as a void*, so the compiler can't tell when a slot and a
// signature disagree: an index off by one would have a handler called with another event's
// arguments.
constexpr int32_t kChange = kRectControlEventCount;
constexpr int32_t kMouseDown = kRectControlEventCount + 1;
constexpr int32_t kTextChanged = kRectControlEventCount + 5;
constexpr int32_t kKeyDown = kRectControlEventCount + 6;

// Set by the window-closing test just before it raises the event, and read only by CloseIfNamed
// when a control's name equals the event. The other tests name their controls Popup, Combo or
// Many, so they never get as far as this pointer.
RuntimeObjectHeader* gClosingWindow = nullptr;

// A control named for an event closes the window from that event's handler.
void CloseIfNamed(RuntimeObjectHeader* control, const char* event) {
  // The handlers trace first and call this last, because the control may have lost its pane once
  // it returns.
  if (ControlName(control) == event) RuntimeCloseWindow(gClosingWindow);
}

void OnChange(RuntimeObjectHeader* popup) {
  // ListIndex is read inside the handler, so the trace shows what a program would see at the
  // moment of the event, not afterwards. Trace adds the control's name, which gives lines such as
  // "Change 1 Popup".
  Trace(popup, "Change " + std::to_string(RuntimeComboBoxSelectionGetter(popup, 0)));
  CloseIfNamed(popup, "Change");
}
int32_t OnMouseDown(RuntimeObjectHeader* popup, int32_t x, int32_t y) {
  Trace(popup, "MouseDown " + std::to_string(x) + "," + std::to_string(y));
  CloseIfNamed(popup, "MouseDown");
  // With 0 the click goes on to the widget: PickNextRow relies on the list still opening after
  // this handler has run.
  return 0;
}
void OnTextChanged(RuntimeObjectHeader* combo) {
  OwnedString text(RuntimeComboBoxTextGetter(combo, 0));
  // An empty text leaves two spaces in the trace line, "TextChanged  Combo", one from here and one
  // before the name.
  Trace(combo, "TextChanged " + TextOf(text.s));
  CloseIfNamed(combo, "TextChanged");
}
// Printable keys only: the editing keys are of no interest here.
int32_t OnKeyDown(RuntimeObjectHeader* combo, TULOstring key) {
  // The length test comes first so that byte 0 is there to read. The cast keeps the bytes of
  // non-ASCII text, negative where char is signed, from passing as control characters. BackSpace,
  // 0x08, leaves here untraced and with 0, so the entry still gets it.
  if (StringLength(key) == 1 && static_cast<uint8_t>(TextOf(key)[0]) < 0x20) return 0;
  Trace(combo, "KeyDown " + TextOf(key));
  // A result of 1 takes the key away from the entry. The typing test uses x to show that such a
  // key is traced as KeyDown but brings no TextChanged.
  return TextOf(key) == "x" ? 1 : 0;
}

RuntimeClass* PopupClass() {
  // Built at the first call and kept for the whole run, so all tests share one class. There is no
  // TextChanged or KeyDown slot here, since only the combo box is tested for typing.
  static RuntimeClass* const c = NewSubclass(PopupMenuClassDefinition(), "TestPopupMenu",
                                             {{kChange, reinterpret_cast<void*>(&OnChange)},
                                              {kMouseDown, reinterpret_cast<void*>(&OnMouseDown)}});
  return c;
}

RuntimeClass* ComboClass() {
  static RuntimeClass* const c = NewSubclass(ComboBoxClassDefinition(), "TestComboBox",
                                             {{kChange, reinterpret_cast<void*>(&OnChange)},
                                              {kTextChanged, reinterpret_cast<void*>(&OnTextChanged)},
                                              {kKeyDown, reinterpret_cast<void*>(&OnKeyDown)}});
  return c;
}

void AddRows(RuntimeObjectHeader* popup, std::initializer_list<const char*> texts) {
  for (const char* text : texts) {
    OwnedString row(StringFromLiteral(text));
    RuntimeComboBoxAddRow(popup, row.s);
  }
}

std::vector<std::string> Rows(RuntimeObjectHeader* popup) {
  std::vector<std::string> rows;
  // Goes through the public getters, so it sees the rows as a program does. While the window is
  // not open ListCount is 0 and the result is empty, even if rows are waiting in initialValue.
  for (int32_t i = 0; i < RuntimeComboBoxCountGetter(popup, 0); ++i) {
    OwnedString row(RuntimeComboBoxGetRow(popup, i));
    rows.push_back(TextOf(row.s));
  }
  return rows;
}

class PopupMenuTest : public StandardControlTest {
 protected:
  RuntimeObjectHeader* Popup(const char* name, int16_t top = 20) {
    // The arguments of MakeRect are left, top, right and bottom: 160 wide and 28 high. With the
    // default tops a pop-up covers 20 to 48 and a combo box 60 to 88, so one window can hold both
    // without overlap.
    return Add(PopupClass(), name, MakeRect(20, top, 180, static_cast<int16_t>(top + 28)));
  }
  RuntimeObjectHeader* Combo(const char* name, int16_t top = 60) {
    return Add(ComboClass(), name, MakeRect(20, top, 180, static_cast<int16_t>(top + 28)));
  }
  static PopupMenu* PaneOf(RuntimeObjectHeader* popup) {
    // An unchecked cast, used only after OpenShown, when the control has its pane.
    return static_cast<PopupMenu*>(AsPopupMenu(popup)->combo);
  }
  static GtkEntry* EntryOf(RuntimeObjectHeader* combo) {
    // In a GtkComboBox with an entry, the entry is the bin's only child. The old GtkCombo keeps
    // its entry in a struct field instead, so this must not be used on it.
    return GTK_ENTRY(gtk_bin_get_child(GTK_BIN(AsControlObject(combo)->pane->GetWidget())));
  }
  // Opens the list with a click and takes the row below the selected one.
  void PickNextRow(RuntimeObjectHeader* popup) {
    // The point is relative to the control, as the trace "MouseDown 20,12" shows. Down starts from
    // the selected row: with row 0 selected, Return takes row 1. A row must exist below the
    // selection.
    Click(popup, 20, 12);
    Key("Down");
    Key("Return");
  }
};

TEST(PopupMenuClass, DefinitionsKeepTheirSizesAndNames) {
  EXPECT_EQ(PopupMenuClassDefinition()->objectSize, 172u);
  EXPECT_EQ(TextOf(PopupMenuClassDefinition()->className), "PopupMenu");
  // The same size as its superclass: the combo box adds no fields of its own, which is why the
  // tests can read either kind through AsPopupMenu.
  EXPECT_EQ(ComboBoxClassDefinition()->objectSize, 172u);
  EXPECT_EQ(TextOf(ComboBoxClassDefinition()->className), "ComboBox");
  EXPECT_EQ(ComboBoxClassDefinition()->super, PopupMenuClassDefinition());
  EXPECT_EQ(PopupRowTagClassDefinition()->objectSize, 32u);
  EXPECT_EQ(TextOf(PopupRowTagClassDefinition()->className), "sys$popupRowTag");
}

TEST_F(PopupMenuTest, RowsAddedBeforeTheWindowOpensWaitInInitialValue) {
  RuntimeObjectHeader* popup = Popup("Popup");
  // The rows are joined with a carriage return between them, so the empty third row shows only as
  // the trailing one in "a\rb\r". At opening a trailing line end closes the last row and starts no
  // new one, so that empty row is lost and two rows remain.
  AddRows(popup, {"a", "b", ""});
  OwnedString initial(stringGetter(popup, offsetof(PopupMenuObject, initialValue)));
  EXPECT_EQ(TextOf(initial.s), "a\rb\r");
  EXPECT_EQ(RuntimeComboBoxCountGetter(popup, 0), 0);
  EXPECT_EQ(RuntimeComboBoxSelectionGetter(popup, 0), -1);
  OpenShown();
  EXPECT_EQ(Rows(popup), (std::vector<std::string>{"a", "b"}));
  // The waiting text is used up when the pane takes the rows over.
  EXPECT_EQ(AsPopupMenu(popup)->initialValue, nullptr);
  // The ListIndex never set is 0: the first row, without Change.
  EXPECT_EQ(RuntimeComboBoxSelectionGetter(popup, 0), 0);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Open window"}));
  // The window closes with the pointer over the pop-up, whose widget leaves
  // from under it.
  MoveTo(popup, 10, 10);
}

TEST_F(PopupMenuTest, InitialValueSplitsAtEveryLineEnd) {
  struct Case {
    const char* initial;
    std::vector<std::string> rows;
  };
  // A line end closes a row, and CR LF counts as one end, not two. So "\ra\r\rb\r" gives an empty
  // row, a, an empty row and b, with nothing after the last end, while "\r" alone gives one empty
  // row.
  const Case cases[] = {
      {"a\rb", {"a", "b"}},          {"a\nb\n", {"a", "b"}},     {"a\r\nb\r\n", {"a", "b"}},
      {"\ra\r\rb\r", {"", "a", "", "b"}}, {"\r", {""}},          {"a&b", {"ab"}},
  };
  for (const Case& c : cases) {
    for (RuntimeClass* cls : {PopupClass(), ComboClass()}) {
      RuntimeObjectHeader* popup = Add(cls, "Popup", MakeRect(20, 20, 180, 48));
      OwnedString initial(StringFromLiteral(c.initial));
      // Written straight into the field, since adding rows would put in carriage returns only and
      // could not produce the other line ends. It has to happen before OpenShown, which is when
      // the text is split.
      stringSetter(popup, offsetof(PopupMenuObject, initialValue), initial.s);
      OpenShown();
      std::vector<std::string> expected = c.rows;
      // Only the pop-up menu shows ampersands as accelerator marks.
      if (cls == ComboClass() && std::string(c.initial) == "a&b") expected = {"a&b"};
      EXPECT_EQ(Rows(popup), expected) << c.initial;
      Restart();
    }
  }
}

TEST_F(PopupMenuTest, AListIndexSetBeforeCreationSelectsWithoutChangeAndAfterwardsWithOne) {
  RuntimeObjectHeader* popup = Popup("Popup");
  AddRows(popup, {"zero", "one", "two"});
  // There is no widget to select in yet: the index is kept and applied when the window opens, in
  // place of the default 0.
  RuntimeComboBoxSelectionSetter(popup, 0, 2);
  OpenShown();
  EXPECT_EQ(RuntimeComboBoxSelectionGetter(popup, 0), 2);
  OwnedString text(RuntimeComboBoxTextGetter(popup, 0));
  EXPECT_EQ(TextOf(text.s), "two");
  // Drops the "Open window" line, so that what follows holds only the events of the next step.
  WindowTrace().clear();
  RuntimeComboBoxSelectionSetter(popup, 0, 1);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Change 1 Popup"}));
}

TEST_F(PopupMenuTest, AListIndexThatChangesNothingFiresNoChange) {
  RuntimeObjectHeader* popup = Popup("Popup");
  AddRows(popup, {"zero", "one", "two"});
  OpenShown();
  RuntimeComboBoxSelectionSetter(popup, 0, 1);
  WindowTrace().clear();
  // 3 is the first index past the end, and the last value, 1, is the row already selected. Indexes
  // below -1 are ignored, not taken as "no row".
  for (int32_t index : {3, 99, -2, INT32_MIN, INT32_MAX, 1}) {
    RuntimeComboBoxSelectionSetter(popup, 0, index);
    EXPECT_EQ(RuntimeComboBoxSelectionGetter(popup, 0), 1) << index;
    EXPECT_EQ(WindowTrace(), std::vector<std::string>{}) << index;
  }
  // -1 is a real value, unlike the other negative ones: it clears the selection, and that counts
  // as a change.
  RuntimeComboBoxSelectionSetter(popup, 0, -1);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Change -1 Popup"}));
}

TEST_F(PopupMenuTest, ChangeRunsOncePerChangeOfTheSelectionAndNeverForRowOperations) {
  RuntimeObjectHeader* popup = Popup("Popup");
  AddRows(popup, {"zero", "one", "two"});
  OpenShown();
  WindowTrace().clear();
  // Opening selected row 0, so the next row is 1.
  PickNextRow(popup);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"MouseDown 20,12 Popup", "Change 1 Popup"}));
  WindowTrace().clear();
  OwnedString text(StringFromLiteral("new"));
  RuntimeComboBoxAddRow(popup, text.s);
  // Takes out the row just added: with zero, one and two before it, "new" stood at 3. The
  // separator then goes to that place, below the selection, which stays untouched throughout.
  RuntimeComboBoxRemoveRow(popup, 3);
  RuntimeComboBoxAddSeparator(popup);
  EXPECT_EQ(WindowTrace(), std::vector<std::string>{});
  // Inserting before the selection keeps its index: the row there now is new.
  RuntimeComboBoxInsertRow(popup, 0, text.s);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Change 1 Popup"}));
  OwnedString selected(RuntimeComboBoxTextGetter(popup, 0));
  // The rows were zero, one, two and now begin new, zero, one. Index 1 therefore names another row
  // than before, and that is what the Change reports although the number is the same.
  EXPECT_EQ(TextOf(selected.s), "zero");
  WindowTrace().clear();
  // A selection that moved unreported is reported when the window asks.
  RuntimeComboBoxRemoveRow(popup, 0);
  PaneOf(popup)->BroadcastState(kComboStateSyncSelection);
  // The second broadcast finds the selection already reported, so the two together give a single
  // Change.
  PaneOf(popup)->BroadcastState(kComboStateSyncSelection);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Change 0 Popup"}));
  WindowTrace().clear();
  // The selection drops from 0 to -1 here, but emptying the list reports no Change, unlike setting
  // ListIndex to -1.
  RuntimeComboBoxEmpty(popup);
  EXPECT_EQ(RuntimeComboBoxCountGetter(popup, 0), 0);
  EXPECT_EQ(RuntimeComboBoxSelectionGetter(popup, 0), -1);
  EXPECT_EQ(WindowTrace(), std::vector<std::string>{});
}

TEST_F(PopupMenuTest, BadRowIndexesRaiseAndChangeNothing) {
  RuntimeObjectHeader* popup = Popup("Popup");
  AddRows(popup, {"zero", "one"});
  OpenShown();
  RuntimeObjectHeader* tag = Keep(CStringToVariant("tag"));
  setPopupRowTag(popup, 1, tag);
  WindowTrace().clear();
  RecordRaises raises;
  OwnedString text(StringFromLiteral("x"));
  for (int32_t index : {-1, 2, 3, INT_MIN, INT_MAX}) {
    EXPECT_EQ(RuntimeComboBoxGetRow(popup, index), nullptr) << index;
    RuntimeComboBoxRemoveRow(popup, index);
    EXPECT_EQ(getPopupRowTag(popup, index), nullptr) << index;
    setPopupRowTag(popup, index, tag);
    // Four calls raise for each index: reading a row, removing it, and reading and setting its
    // tag. Inserting is the fifth, except at 2, which equals ListCount and is a valid place to
    // insert. So index 2 expects 4 raises and the others 5.
    const size_t raised = 4 + (index == 2 ? 0 : 1);
    if (index != 2) RuntimeComboBoxInsertRow(popup, index, text.s);
    // Take hands over the raises and empties the record, so each pass counts only its own.
    const auto taken = RecordRaises::Take();
    ASSERT_EQ(taken.size(), raised) << index;
    for (const RaisedException& e : taken) EXPECT_EQ(e.className, "OutOfBoundsException");
    EXPECT_EQ(Rows(popup), (std::vector<std::string>{"zero", "one"})) << index;
  }
  // A row may be inserted at ListCount; the selection is set again.
  RuntimeComboBoxInsertRow(popup, 2, text.s);
  EXPECT_EQ(Rows(popup), (std::vector<std::string>{"zero", "one", "x"}));
  EXPECT_TRUE(RecordRaises::Take().empty());
  // ListIndex passes on unchecked: nothing is selected anew, nothing breaks.
  for (int32_t index : {INT_MIN, -2, 3, 4, INT_MAX}) {
    RuntimeComboBoxSelectionSetter(popup, 0, index);
    EXPECT_EQ(RuntimeComboBoxSelectionGetter(popup, 0), 0) << index;
  }
  // The tag survives both the refused calls and the insertion after its row. The getter returns a
  // reference that the caller has to release.
  RuntimeObjectHeader* kept = getPopupRowTag(popup, 1);
  EXPECT_EQ(kept, tag);
  RuntimeUnlockObject(kept);
}

TEST_F(PopupMenuTest, RowTagsAreHeldUntilTheirRowsGo) {
  RuntimeObjectHeader* popup = Popup("Popup");
  AddRows(popup, {"zero", "one"});
  OpenShown();
  RuntimeObjectHeader* tag = Keep(CStringToVariant("tag"));
  const int32_t before = tag->refCount;
  setPopupRowTag(popup, 0, tag);
  setPopupRowTag(popup, 1, tag);
  // Each row holds a reference of its own, even when two rows share one tag. Setting null gives
  // one back, and emptying the list gives back the rest.
  EXPECT_EQ(tag->refCount, before + 2);
  setPopupRowTag(popup, 1, nullptr);
  EXPECT_EQ(tag->refCount, before + 1);
  RuntimeComboBoxEmpty(popup);
  EXPECT_EQ(tag->refCount, before);
}

TEST_F(PopupMenuTest, TheRowTagProviderGivesTheSelectedRowsTagAndOutlivesItsControl) {
  RuntimeObjectHeader* popup = Popup("Popup");
  AddRows(popup, {"zero", "one"});
  // The odd case is deliberate: the part's name is matched without regard to case, and an unknown
  // name gives null.
  OwnedString name(StringFromLiteral("rowTAGprovider"));
  OwnedString other(StringFromLiteral("Something"));
  EXPECT_EQ(popupGetBoundPart(popup, other.s), nullptr);
  // Asked for before the window opens, so the provider must work without a pane and pick up the
  // control's rows later. The reference belongs to the test, which releases it on the last line.
  RuntimeObjectHeader* provider = popupGetBoundPart(popup, name.s);
  ASSERT_NE(provider, nullptr);
  popupRowTagAddDNR(provider, Keep(NewReceiver(7)));
  OpenShown();
  RuntimeObjectHeader* tag = CStringToVariant("forty-two");
  setPopupRowTag(popup, 1, tag);
  // From here the row's own reference keeps the tag alive.
  RuntimeUnlockObject(tag);
  RuntimeComboBoxSelectionSetter(popup, 0, -1);
  EXPECT_EQ(popupRowTagGetString(provider), nullptr);
  EXPECT_FALSE(popupRowTagDataAvailable(provider));
  WindowTrace().clear();
  RuntimeComboBoxSelectionSetter(popup, 0, 1);
  // The order matters: the program's Change handler runs first, then the bound receivers are told.
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Change 1 Popup", "dataChanged 7"}));
  OwnedString shown(popupRowTagGetString(provider));
  EXPECT_EQ(TextOf(shown.s), "forty-two");
  EXPECT_TRUE(popupRowTagDataAvailable(provider));
  // Takes the window and its control away while the test still holds the provider, which must then
  // answer as if no row were selected and not reach for the old control.
  Restart();
  EXPECT_EQ(popupRowTagGetString(provider), nullptr);
  EXPECT_FALSE(popupRowTagDataAvailable(provider));
  RuntimeUnlockObject(provider);
}

TEST_F(PopupMenuTest, TypingFiresTextChangedAndChangeOnlyForARowsText) {
  RuntimeObjectHeader* combo = Combo("Combo");
  AddRows(combo, {"Alpha", "Beta", "beta"});
  // Without this the first row would be selected at opening and "Alpha" would stand in the entry
  // before the typed keys.
  RuntimeComboBoxSelectionSetter(combo, 0, -1);
  OpenShown();
  Click(combo, 10, 12);
  WindowTrace().clear();
  // Neither "z" nor "zb" is the text of a row, and ListIndex is already -1, so no Change appears.
  XDoTool("type zb");
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"KeyDown z Combo", "TextChanged z Combo", "KeyDown b Combo",
                                                     "TextChanged zb Combo"}));
  WindowTrace().clear();
  Key("BackSpace");
  // Two presses for the two letters left by the first step. The entry must be empty, or BETA would
  // be added to the old text and match no row.
  Key("BackSpace");
  XDoTool("type xBETA");
  // x is taken by the handler; the first of two rows equal but for case counts.
  EXPECT_EQ(WindowTrace(),
            (std::vector<std::string>{"TextChanged z Combo", "TextChanged  Combo", "KeyDown x Combo",
                                      "KeyDown B Combo", "TextChanged B Combo", "KeyDown E Combo",
                                      "TextChanged BE Combo", "KeyDown T Combo", "TextChanged BET Combo",
                                      "KeyDown A Combo", "Change 1 Combo", "TextChanged BETA Combo"}));
  // Matching a row by typing leaves the letters as typed: the entry is not rewritten to the row's
  // "Beta".
  EXPECT_STREQ(gtk_entry_get_text(EntryOf(combo)), "BETA");
}

TEST_F(PopupMenuTest, TheComboBoxEntryTakesTextSelectionAndAnEmptyListIndex) {
  RuntimeObjectHeader* combo = Combo("Combo");
  AddRows(combo, {"Alpha", "Beta"});
  OpenShown();
  EXPECT_STREQ(gtk_entry_get_text(EntryOf(combo)), "Alpha");
  OwnedString text(StringFromLiteral("Hello world"));
  RuntimeComboBoxTextSetter(combo, 0, text.s);
  // The new text is not that of a row, so the selection that came with "Alpha" is dropped.
  EXPECT_EQ(RuntimeComboBoxSelectionGetter(combo, 0), -1);
  // Offset 6 and length 5 mark "world" in the 11 characters of "Hello world".
  RuntimeComboBoxSelStartSetter(combo, 0, 6);
  RuntimeComboBoxSelLengthSetter(combo, 0, 5);
  EXPECT_EQ(RuntimeComboBoxSelStartGetter(combo, 0), 6);
  EXPECT_EQ(RuntimeComboBoxSelLengthGetter(combo, 0), 5);
  // The length is cut to what is left after the start, 11 - 6 = 5. Adding INT_MAX to the start
  // unchecked would overflow.
  RuntimeComboBoxSelLengthSetter(combo, 0, INT_MAX);
  EXPECT_EQ(RuntimeComboBoxSelLengthGetter(combo, 0), 5);
  RuntimeComboBoxSelStartSetter(combo, 0, INT_MIN);
  EXPECT_EQ(RuntimeComboBoxSelStartGetter(combo, 0), 0);
  RuntimeComboBoxSelectionSetter(combo, 0, 1);
  EXPECT_STREQ(gtk_entry_get_text(EntryOf(combo)), "Beta");
  RuntimeComboBoxSelectionSetter(combo, 0, -1);
  EXPECT_STREQ(gtk_entry_get_text(EntryOf(combo)), "");
  // A pop-up menu has no entry: its text is the selected row's.
  RuntimeComboBoxAutoCompleteSetter(combo, 0, true);
  EXPECT_NE(gtk_entry_get_completion(EntryOf(combo)), nullptr);
  RuntimeComboBoxAutoCompleteSetter(combo, 0, false);
  EXPECT_EQ(gtk_entry_get_completion(EntryOf(combo)), nullptr);
}

TEST_F(PopupMenuTest, TextSizesAreWholePoints) {
  struct Case {
    float size;
    float kept;
  };
  // The fraction is cut towards zero, so -3.5 becomes -3 and not -4. Sizes outside the 16-bit
  // range stop at its ends, 32767 and -32768.
  const Case cases[] = {{12.9f, 12.0f}, {0.0f, 0.0f}, {-3.5f, -3.0f}, {1e9f, 32767.0f}, {-1e9f, -32768.0f}};
  RuntimeObjectHeader* popup = Popup("Popup");
  for (const Case& c : cases) {
    RuntimeComboBoxTextSizeSetter(popup, 0, c.size);
    EXPECT_EQ(RuntimeComboBoxTextSizeGetter(popup, 0), c.kept) << c.size;
  }
  // The same cases run once without a pane and once with one, because the size has to read back
  // alike in both states.
  OpenShown();
  for (const Case& c : cases) {
    RuntimeComboBoxTextSizeSetter(popup, 0, c.size);
    EXPECT_EQ(RuntimeComboBoxTextSizeGetter(popup, 0), c.kept) << c.size;
  }
}

TEST_F(PopupMenuTest, BindsAsPartThreeOfItsDataControl) {
  DataSourceInstall(&kFakeServices);
  Add(ObjectDefinitionConvert(FakeDataControlClass()), "Records", MakeRect(0, 0, 1, 1));
  RuntimeObjectHeader* popup = Popup("Popup");
  OwnedString records(StringFromLiteral("Records"));
  OwnedString nowhere(StringFromLiteral("Nowhere"));
  OwnedString field(StringFromLiteral("Name"));
  // Only the name is stored here. The trace shows the binding happening at opening, before the
  // window's own Open event.
  PopupDataSourceSetter(popup, 0, records.s);
  OpenShown();
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"add Records Popup 3", "reload Records", "Open window"}));
  WindowTrace().clear();
  // A bound control has to be taken off its source and added again for a new field to count, which
  // gives remove, add and reload. The following change to a name that no control has ends with the
  // remove alone.
  PopupDataFieldSetter(popup, 0, field.s);
  PopupDataSourceSetter(popup, 0, nowhere.s);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"remove Records Popup 3", "add Records Popup 3", "reload Records",
                                                     "remove Records Popup 3"}));
}

// A list provider of the tests' own: row i has i + 1 fields "r<i>f<j>".
struct TestRow {
  // Must stay the first member: the row functions receive a pointer to the header and cast it to
  // TestRow.
  RuntimeObjectHeader header;
  int32_t index;
};
int32_t RowFieldCount(RuntimeObjectHeader* row) { return reinterpret_cast<TestRow*>(row)->index + 1; }
TULOstring RowField(RuntimeObjectHeader* row, int32_t field) {
  // Row 2, field 1 gives "r2f1", so a text shows at once which row and field it came from.
  const std::string text = "r" + std::to_string(reinterpret_cast<TestRow*>(row)->index) + "f" + std::to_string(field);
  return StringFromUTF8Text(text);
}
int32_t ListCount(RuntimeObjectHeader*) { return 3; }
RuntimeObjectHeader* ListRow(RuntimeObjectHeader*, int32_t index) {
  static RuntimeClass* const c =
      NewClass(nullptr, "TestTuple", sizeof(TestRow),
               {{"FieldCount", CodeAddress(&RowFieldCount)}, {"getIndString", CodeAddress(&RowField)}},
               {TupleInterface()});
  RuntimeObjectHeader* row = RuntimeNewObject(c);
  reinterpret_cast<TestRow*>(row)->index = index;
  return row;
}

TEST_F(PopupMenuTest, BindListMakesARowOfEachTupleAndTagsItWithTheSecondField) {
  RuntimeObjectHeader* popup = Popup("Popup");
  OpenShown();
  // A row from before, to show that binding replaces the list and does not add to it.
  AddRows(popup, {"old"});
  static RuntimeClass* const listClass =
      NewClass(nullptr, "TestList", sizeof(RuntimeObjectHeader),
               {{"GetCount", CodeAddress(&ListCount)}, {"GetRow", CodeAddress(&ListRow)}}, {ListDataProviderInterface()});
  RuntimeObjectHeader* list = Keep(RuntimeNewObject(listClass));
  popupBindList(popup, list);
  EXPECT_EQ(Rows(popup), (std::vector<std::string>{"r0f0", "r1f0", "r2f0"}));
  // Row 0 has one field only, and that is its text: with no second field it gets no tag. Rows 1
  // and 2 do have one, and the third field of row 2 goes unused.
  EXPECT_EQ(getPopupRowTag(popup, 0), nullptr);
  for (int32_t row : {1, 2}) {
    RuntimeObjectHeader* tag = getPopupRowTag(popup, row);
    OwnedString text(VariantToString(tag));
    EXPECT_EQ(TextOf(text.s), "r" + std::to_string(row) + "f1");
    RuntimeUnlockObject(tag);
  }
}

TEST_F(PopupMenuTest, HandlersThatCloseTheWindowTouchNoFreedPane) {
  struct Case {
    const char* event;
    const char* what;
  };
  // The window goes away at a different depth each time: inside a GTK signal after a pick, inside
  // the ListIndex setter itself, during a mouse press, and during a key's change to the entry. The
  // code that called the handler has to notice in each case that its pane is gone.
  for (const Case& c : {Case{"Change", "pick"}, Case{"Change", "ListIndex"}, Case{"MouseDown", "click"},
                        Case{"TextChanged", "type"}}) {
    const std::string what = c.what;
    // The control is named for its event, which is what makes CloseIfNamed act. TextChanged needs
    // a combo box, as the pop-up class has no handler for it.
    RuntimeObjectHeader* closer = what == "type" ? Combo(c.event) : Popup(c.event);
    AddRows(closer, {"zero", "one"});
    OpenShown();
    // Set anew in each pass, after OpenShown, because Restart replaces the window.
    gClosingWindow = window_;
    if (what == "pick") PickNextRow(closer);
    if (what == "ListIndex") RuntimeComboBoxSelectionSetter(closer, 0, 1);
    if (what == "click") Click(closer, 20, 12);
    if (what == "type") {
      Click(closer, 10, 12);
      XDoTool("type q");
    }
    Settle();
    EXPECT_EQ(WindowTrace().back(), "Close window") << what;
    // The control object outlives its window and must have forgotten its pane, or a later call
    // would reach a freed one.
    EXPECT_EQ(AsControlObject(closer)->pane, nullptr) << what;
    Restart();
  }
}

void CountInsertsWhileShown(GtkTreeModel* model, GtkTreePath*, GtkTreeIter*, gpointer seam) {
  auto* count = static_cast<std::pair<GtkComboBox*, int32_t>*>(seam);
  // Only inserts made while the combo box shows this very model count. While the model is
  // detached, the box returns something else and the insert goes uncounted.
  if (gtk_combo_box_get_model(count->first) == model) ++count->second;
}

// A row that goes into the model while the combo box shows it makes the box
// walk every item of its menu: rows added one at a time go in together, with
// the model let go of meanwhile, so that adding rows is linear in their number.
TEST_F(PopupMenuTest, RowsAddedOneByOneReachTheWidgetTogether) {
  constexpr int32_t kRows = 2000;
  RuntimeObjectHeader* popup = Popup("Many");
  OpenShown();
  WindowTrace().clear();
  GtkComboBox* widget = GTK_COMBO_BOX(AsControlObject(popup)->pane->GetWidget());
  GtkTreeModel* model = gtk_combo_box_get_model(widget);
  std::pair<GtkComboBox*, int32_t> seam{widget, 0};
  // Connected to the model, not to the box, so the handler keeps hearing inserts while the two are
  // apart.
  const gulong handler = g_signal_connect(model, "row-inserted", G_CALLBACK(&CountInsertsWhileShown), &seam);
  for (int32_t i = 0; i < kRows; ++i) {
    OwnedString row(StringFromUTF8Text(std::to_string(i)));
    RuntimeComboBoxAddRow(popup, row.s);
  }
  // Selecting the last row needs all 2000 in the model, so the waiting rows go in now without a
  // turn of the main loop.
  RuntimeComboBoxSelectionSetter(popup, 0, kRows - 1);
  // seam lives on this function's stack and later rows are not meant to be counted, so the handler
  // goes before the next ones are added.
  g_signal_handler_disconnect(model, handler);
  EXPECT_EQ(seam.second, 0);
  // Asked of GTK's own model, not through ListCount, to show what has really reached the widget.
  ASSERT_EQ(gtk_tree_model_iter_n_children(model, nullptr), kRows);
  GtkTreeIter iter;
  ASSERT_TRUE(gtk_combo_box_get_active_iter(widget, &iter));
  gchar* text = nullptr;
  gtk_tree_model_get(model, &iter, 0, &text, -1);
  EXPECT_STREQ(text, std::to_string(kRows - 1).c_str());
  // gtk_tree_model_get returns a copy of a string column, which the caller frees.
  g_free(text);
  // A single Change: taking the model from the box and giving it back is not reported as a
  // selection of its own.
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Change " + std::to_string(kRows - 1) + " Many"}));
  // A few more go in one by one; the main loop puts them in unasked.
  AddRows(popup, {"a", "b"});
  ASSERT_TRUE(RunMainLoopUntil([&] { return gtk_tree_model_iter_n_children(model, nullptr) == kRows + 2; }));
  EXPECT_EQ(RuntimeComboBoxSelectionGetter(popup, 0), kRows - 1);
}

TEST_F(PopupMenuTest, WithoutGtkComboBoxTheOldComboServes) {
  // Has to come before OpenShown, since the kind of widget is chosen when the pane is made. The
  // symbol is hidden only for the scope of this test.
  ScopedGtkSymbolHiding hidden{"gtk_combo_box_new_text"};
  RuntimeObjectHeader* popup = Popup("Popup");
  RuntimeObjectHeader* combo = Combo("Combo");
  AddRows(popup, {"zero", "one", "two"});
  AddRows(combo, {"Alpha", "Beta"});
  OpenShown();
  EXPECT_TRUE(GTK_IS_COMBO(AsControlObject(popup)->pane->GetWidget()));
  EXPECT_EQ(PaneOf(popup)->WidgetKind(), PopupMenu::Kind::kOldCombo);
  EXPECT_EQ(Rows(popup), (std::vector<std::string>{"zero", "one", "two"}));
  EXPECT_EQ(RuntimeComboBoxSelectionGetter(popup, 0), 0);
  WindowTrace().clear();
  RuntimeComboBoxSelectionSetter(popup, 0, 2);
  EXPECT_EQ(RuntimeComboBoxSelectionGetter(popup, 0), 2);
  RuntimeComboBoxRemoveRow(popup, 0);
  EXPECT_EQ(Rows(popup), (std::vector<std::string>{"one", "two"}));
  // Removing row 0 has added nothing: the one Change is from setting ListIndex to 2.
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Change 2 Popup"}));
  GtkEntry* entry = GTK_ENTRY(GTK_COMBO(AsControlObject(combo)->pane->GetWidget())->entry);
  OwnedString beta(StringFromLiteral("beta"));
  RuntimeComboBoxTextSetter(combo, 0, beta.s);
  // "beta" finds "Beta" at index 1, so text set by the program is matched without regard to case
  // as well.
  EXPECT_EQ(RuntimeComboBoxSelectionGetter(combo, 0), 1);
  // The old combo shows the row's own text once it matches.
  EXPECT_STREQ(gtk_entry_get_text(entry), "Beta");
  RuntimeComboBoxEmpty(popup);
  EXPECT_EQ(RuntimeComboBoxCountGetter(popup, 0), 0);
}

}  // namespace
}  // namespace kq::test
