// Cell editing played by the user: the click that starts an edit, what
// Return, Escape and a claimed key do, handlers that take the edited row
// away, and where the editor sits on the screen as the list scrolls.
#include <map>

#include "RuntimeListTestSupport.h"
#include "listbox/ListCellEditor.h"
#include "listbox/ListCellGeometry.h"

namespace kq::test {
namespace {

using Strings = std::vector<std::string>;

// What the cell handlers do besides recording.
struct CellHandlers {
  // Answering true claims the key: CellKeyDown then returns 0x101 instead of 0x100. An empty
  // function claims nothing.
  std::function<bool(const std::string&)> keyDown;
  // Both row hooks get the row number the event was raised with, so a hook can act on that row,
  // for instance remove it.
  std::function<void(int32_t)> action;
  std::function<void(int32_t)> lostFocus;
};

// The event handlers are plain functions without captures, so a test reaches them through this one
// shared instance. It outlives each test, which is why TearDown resets it.
CellHandlers& Cells() {
  static CellHandlers handlers;
  return handlers;
}

// Builds the log entry the tests compare with: "CellAction", 2 and 1 give "CellAction 2 1".
std::string Cell(const char* event, int32_t row, int32_t column) {
  return std::string(event) + " " + std::to_string(row) + " " + std::to_string(column);
}

// The entry is recorded before the hook runs, so it keeps its place in the log even when the hook
// removes the row and sets off further events.
void CellAction(RuntimeObjectHeader*, int32_t row, int32_t column) {
  Record(Cell("CellAction", row, column));
  if (Cells().action) Cells().action(row);
}
void CellLostFocus(RuntimeObjectHeader*, int32_t row, int32_t column) {
  Record(Cell("CellLostFocus", row, column));
  if (Cells().lostFocus) Cells().lostFocus(row);
}
void CellGotFocus(RuntimeObjectHeader*, int32_t row, int32_t column) { Record(Cell("CellGotFocus", row, column)); }
// One entry for a run of changes: GTK may replace a selection in two steps.
void CellTextChange(RuntimeObjectHeader*, int32_t row, int32_t column) {
  // Only an entry equal to the last one is dropped. Any other event in between starts a new run,
  // so typing "abc" logs one CellTextChange after each of its three CellKeyDown entries.
  const std::string entry = Cell("CellTextChange", row, column);
  if (ListEvents().empty() || ListEvents().back() != entry) Record(entry);
}
int32_t CellKeyDown(RuntimeObjectHeader*, int32_t row, int32_t column, TULOstring key) {
  const std::string text = Text(key);
  // The two control characters get names, so that expectations and keyDown hooks can compare
  // readable text.
  const std::string name = text == "\r" ? "Return" : text == "\x1B" ? "Escape" : text;
  Record(Cell("CellKeyDown", row, column) + " " + name);
  // The two results differ only in their lowest bit, which carries the claim. The hook is tested
  // first because calling an empty std::function throws.
  return Cells().keyDown && Cells().keyDown(name) ? 0x101 : 0x100;
}

RuntimeClass* EditTracedListboxClass() {
  // The static holds the class, so it is built at the first call and shared by every list made
  // from it afterwards.
  static RuntimeClass* const c = [] {
    // The listbox's own events are numbered after those of the rectangular control, so a key in
    // the handler map is that count plus the event.
    auto row = [](ListboxEvent event) { return kRectControlEventCount + event; };
    std::map<int32_t, void*> handlers{
        {row(kListboxChange), reinterpret_cast<void*>(&list_handlers::Change)},
        {row(kListboxDoubleClick), reinterpret_cast<void*>(&list_handlers::DoubleClick)},
        {row(kListboxCellClick), reinterpret_cast<void*>(&list_handlers::CellClick)},
        {row(kListboxCellAction), reinterpret_cast<void*>(&CellAction)},
        {row(kListboxCellKeyDown), reinterpret_cast<void*>(&CellKeyDown)},
        {row(kListboxCellTextChange), reinterpret_cast<void*>(&CellTextChange)},
        {row(kListboxCellGotFocus), reinterpret_cast<void*>(&CellGotFocus)},
        {row(kListboxCellLostFocus), reinterpret_cast<void*>(&CellLostFocus)},
    };
    return NewSubclass(ListboxClassDefinition(), "EditTracedListbox", handlers);
  }();
  return c;
}

// Fixture for a list whose cell events go to the log. Inside it, Cell means the base fixture's
// rectangle lookup, which hides the string builder of the same name above. Editing() may be asked
// at any time, whereas Editor() is null before the first edit, so the helpers that go through it
// need an edit to have been started.
class ListCellEditUserTest : public RuntimeListUserTest {
 protected:
  // The hooks go first because tests store lambdas that capture the fixture. A handler fired
  // during the base's teardown would otherwise still run them.
  void TearDown() override {
    Cells() = CellHandlers{};
    RuntimeListUserTest::TearDown();
  }

  // Two columns, the second editable and holding "value N".
  void OpenEditable(int32_t rows) {
    MakeList(rows, [](ListboxObject* object) { object->columnTypes[1] = TypeEditable; }, EditTracedListboxClass());
    list->SetColumnCount(2);
    for (int32_t row = 0; row < rows; ++row) SetCell(row, 1, "value " + std::to_string(row));
    Open();
    // Reading the log also empties it, so each test starts without the entries made while the list
    // was filled and opened.
    Events();
  }
  void SetCell(int32_t row, int32_t column, const std::string& text) {
    OwnedString s(MakeString(text));
    list->Store().SetCellText(row, column, s.s, false);
  }
  std::string CellText(int32_t row, int32_t column) {
    return Taken(list->Store().CellRangeText(row, column, true));
  }
  int32_t ColumnX(int32_t column) {
    // Row 0 stands for all rows, as a column has the same left edge in each of them. Twelve pixels
    // further in lies well inside the cell.
    const Rect cell = Cell(0, column);
    return cell.left + 12;
  }
  ListCellEditor* Editor() { return list->CellEditor(); }
  // The editor is made at the list's first edit.
  bool Editing() { return Editor() && Editor()->Editing(); }
  Rect EditorBounds() { return Editor()->Pane()->mBounds; }
  std::string EditorText() { return Taken(Editor()->Pane()->GetTextUTF8()); }
  // Past the double-click time, so that the next click is a click of its own.
  static void WaitPastDoubleClick() { g_usleep((GetDoubleClickTicks() * 1000 / 60 + 150) * 1000); }
  using RuntimeListUserTest::Cell;
};

// Moves the left and right edges only. The rectangle is passed by value, so the caller's own stays
// as it was.
Rect Inset(Rect r, int16_t dx) {
  InsetRect(&r, dx, 0);
  return r;
}

TEST_F(ListCellEditUserTest, ASecondClickOnTheSelectedRowsEditableCellEditsItAllSelectedAndReturnKeepsTheText) {
  OpenEditable(6);
  Click(ColumnX(1), RowY(2));
  // The first click only selects the row. There is no CellGotFocus, so no edit has begun.
  EXPECT_EQ(Events(), (Strings{"CellClick 2 1", "Change"}));
  WaitPastDoubleClick();
  Click(ColumnX(1), RowY(2));
  ASSERT_TRUE(Editor()->Editing());
  EXPECT_EQ(Events(), (Strings{"CellClick 2 1", "CellGotFocus 2 1"}));
  // The whole text is selected, so the first key typed below replaces "value 2" instead of adding
  // to it.
  EXPECT_EQ(Editor()->Pane()->SelStart(), 0);
  EXPECT_EQ(Editor()->Pane()->SelLength(), 7);  // "value 2"
  // The editor covers the cell's text and shows the entry's base, not the selected row's colour.
  const Rect placed = EditorBounds();
  // EqualRect wants addresses. The cast to a const reference allows taking one, and a temporary
  // lives until the end of the full expression, which covers the call.
  EXPECT_TRUE(EqualRect(&placed, &(const Rect&)list->CellEditorRect(2, 1)));
  // Right of the selected text the entry shows its white base.
  const int32_t insideX = placed.right - 3, insideY = (placed.top + placed.bottom) / 2;
  // Two pixels into column 0 nothing but the row's own colour is expected, so this point serves as
  // the sample of the selection colour here and after the edit.
  EXPECT_NE(Pixel(Cell(2, 0).left + 2, insideY), 0xFFFFFFu);
  EXPECT_EQ(Pixel(insideX, insideY), 0xFFFFFFu);
  XDoTool("type abc");
  EXPECT_EQ(EditorText(), "abc");
  XDoTool("key Return");
  EXPECT_FALSE(Editor()->Editing());
  EXPECT_EQ(CellText(2, 1), "abc");
  // Each key is offered to CellKeyDown before it changes the text. Return then gives CellAction
  // first and CellLostFocus last.
  EXPECT_EQ(Events(), (Strings{"CellKeyDown 2 1 a", "CellTextChange 2 1", "CellKeyDown 2 1 b", "CellTextChange 2 1",
                               "CellKeyDown 2 1 c", "CellTextChange 2 1", "CellKeyDown 2 1 Return",
                               "CellAction 2 1", "CellLostFocus 2 1"}));
  EXPECT_EQ(list->NuListboxSelectedCount(), 1);
  EXPECT_TRUE(list->NuListboxIsRowSelected(2));
  // The editor is gone: the spot shows the selected row's colour, as the row's start does.
  EXPECT_EQ(Pixel(insideX, insideY), Pixel(Cell(2, 0).left + 2, insideY));
  // Without this check the comparison above would also hold if both points were white, that is, if
  // the selection colour had been lost.
  EXPECT_NE(Pixel(insideX, insideY), 0xFFFFFFu);
}

TEST_F(ListCellEditUserTest, ADoubleClickOnAnEditableCellIsADoubleClickAndStartsNoEdit) {
  OpenEditable(6);
  // A click made shortly before would count towards the pair below and change what the two clicks
  // mean.
  WaitPastDoubleClick();
  MoveTo(ColumnX(1), RowY(3));
  XDoTool("click --repeat 2 --delay 60 1");
  // No edit was started here, so the editor may not exist yet. Editing() allows for that, where
  // Editor()->Editing() would go through a null pointer.
  EXPECT_FALSE(Editing());
  // The second click still reports its CellClick before the DoubleClick, but no CellGotFocus
  // follows.
  EXPECT_EQ(Events(), (Strings{"CellClick 3 1", "Change", "CellClick 3 1", "DoubleClick"}));
}

TEST_F(ListCellEditUserTest, EscapeLeavesTheOldTextWithoutCellAction) {
  OpenEditable(4);
  list->StartCellEdit(1, 1, true);
  Events();
  XDoTool("type zz");
  XDoTool("key Escape");
  EXPECT_FALSE(Editor()->Editing());
  EXPECT_EQ(CellText(1, 1), "value 1");
  const Strings events = Events();
  // The size is unsigned, so "size - 2" below would wrap round for a shorter log. The assertion
  // stops the test before that.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2], "CellKeyDown 1 1 Escape");
  EXPECT_EQ(events.back(), "CellLostFocus 1 1");
  EXPECT_EQ(std::count(events.begin(), events.end(), "CellAction 1 1"), 0);
}

TEST_F(ListCellEditUserTest, ACellKeyDownThatClaimsReturnKeepsTheEditorOpen) {
  OpenEditable(4);
  Cells().keyDown = [](const std::string& key) { return key == "Return"; };
  list->StartCellEdit(0, 1, false);
  Events();
  XDoTool("key Return");
  EXPECT_TRUE(Editor()->Editing());
  EXPECT_TRUE(Editor()->Pane()->IsVisible());
  // The exact list also shows that neither CellAction nor CellLostFocus was raised for the claimed
  // key.
  EXPECT_EQ(Events(), (Strings{"CellKeyDown 0 1 Return"}));
  // With the hook empty the handler claims nothing, and the same key now closes the editor.
  Cells().keyDown = {};
  XDoTool("key Return");
  EXPECT_FALSE(Editor()->Editing());
}

// Each handler in turn removes the row being edited; nothing freed is touched after.
TEST_F(ListCellEditUserTest, HandlersThatRemoveTheEditedRowLeaveTheRestWhole) {
  OpenEditable(6);
  int32_t rows = 6;
  // All three rounds use the same list, which shrinks from 6 rows to 3. The loop variable is a
  // std::string, so the comparisons below compare text and not pointers.
  for (const std::string handler : {"CellLostFocus", "CellAction", "CellKeyDown"}) {
    SCOPED_TRACE(handler);
    auto remove = [this](int32_t row) { list->Store().RemoveRow(row); };
    // Clears the previous round's hook, so that exactly one row goes in each round.
    Cells() = CellHandlers{};
    if (handler == "CellLostFocus") Cells().lostFocus = remove;
    if (handler == "CellAction") Cells().action = remove;
    if (handler == "CellKeyDown") {
      Cells().keyDown = [this](const std::string& key) {
        // The row goes in the middle of the key event. Since the key is not claimed, the list
        // carries on with its usual Return handling for a row that no longer exists.
        if (key == "Return") list->Store().RemoveRow(2);
        return false;
      };
    }
    list->StartCellEdit(2, 1, true);
    XDoTool("type new");
    XDoTool("key Return");
    --rows;
    EXPECT_FALSE(Editor()->Editing());
    EXPECT_EQ(list->Store().RowCount(), rows);
    EXPECT_EQ(list->NuListboxRowCount(), rows);
    // The row below has moved up into place 2 with its own text, not "new". With 5 rows left it is
    // "value 3", with 4 "value 4" and with 3 "value 5".
    EXPECT_EQ(CellText(2, 1), "value " + std::to_string(8 - rows));
    EXPECT_EQ(CellText(1, 1), "value 1");
  }
}

// The folder's rows go as one block, none of them selected: the text typed
// below them stays with the row it was typed in.
TEST_F(ListCellEditUserTest, CollapsingAFolderAboveTheEditedCellKeepsTheTextInTheEditedRow) {
  // The list starts empty because the rows differ in kind and depth, and are inserted one by one
  // below.
  MakeList(0, [](ListboxObject* object) {
    object->columnTypes[1] = TypeEditable;
    object->hierarchical = 1;
  }, EditTracedListboxClass());
  list->SetColumnCount(2);
  const struct {
    const char* text;
    bool folder;
    uint16_t depth;
  } rows[] = {{"folder", true, 0}, {"child 1", false, 1}, {"child 2", false, 1}, {"below", false, 0}};
  for (int32_t row = 0; row < 4; ++row) {
    OwnedString s(MakeString(rows[row].text));
    list->Store().InsertRow(row, s.s, rows[row].folder, rows[row].depth);
    SetCell(row, 1, "value " + std::to_string(row));
  }
  // The children were inserted by hand, so the folder is marked as open here. CollapseRow then has
  // two rows of depth 1 to take away.
  list->Store().RowAt(0)->expandState = RowExpanded;
  list->SetListRowCount(4);
  Open();
  // The last argument selects the old text, so "new" replaces "value 3" completely.
  list->StartCellEdit(3, 1, true);
  XDoTool("type new");
  Events();
  ASSERT_TRUE(list->Store().CollapseRow(0));
  EXPECT_FALSE(Editing());
  ASSERT_EQ(list->Store().RowCount(), 2);
  EXPECT_EQ(CellText(0, 1), "value 0");
  // "below" was row 3 and is row 1 once the two children are gone. Its typed text has moved with
  // it.
  EXPECT_EQ(CellText(1, 1), "new");
  const Strings events = Events();
  // CellAction names row 3, the number from before the collapse, and comes once: the edit is
  // committed while the old numbering still holds.
  EXPECT_EQ(std::count(events.begin(), events.end(), "CellAction 3 1"), 1) << testing::PrintToString(events);
}

TEST_F(ListCellEditUserTest, TheEditorFollowsHorizontalScrollingAndStaysInsideTheRows) {
  MakeList(4, [](ListboxObject* object) { object->columnTypes[1] = TypeEditable; }, EditTracedListboxClass());
  list->SetColumnCount(3);
  for (int32_t column = 0; column < 3; ++column) {
    // Three columns of 200 pixels make 600, more than the rows can show at once, so there is
    // something to scroll.
    OwnedString width(MakeString("200"));
    list->ListSetColumnWidthExpression(column, width.s);
  }
  list->ShowHorizontalScrollBar();
  Open();
  Rect content{};
  list->GetContentRect(&content);
  list->StartCellEdit(1, 1, false);
  // Column 1 lay past the right edge: its right edge now meets the content's.
  EXPECT_EQ(Cell(1, 1).right, content.right);
  Rect placed = EditorBounds();
  EXPECT_TRUE(EqualRect(&placed, &(const Rect&)list->CellEditorRect(1, 1)));
  const Rect inside = Inset(content, 2);
  // Column 1 covers pixels 200 to 400 of the columns. At 150 its left edge is some 50 pixels
  // inside the rows; at 400 its right edge would meet their left side.
  for (int32_t scroll : {0, 150, 400}) {
    SCOPED_TRACE(scroll);
    list->SetHorizontalScroll(scroll);
    Settle();
    placed = EditorBounds();
    const Rect cell = Cell(1, 1);
    // An empty rectangle means that no part of the cell's text area lies within the rows. The
    // other branch checks that this is really so.
    if (placed.right > placed.left) {
      EXPECT_GE(placed.left, inside.left);
      EXPECT_LE(placed.right, inside.right);
      // The text area ends 5 pixels before the cell's right edge and starts 4 after its left one.
      // Each side is then cut off at the inset content.
      EXPECT_EQ(placed.right, std::min<int32_t>(cell.right - 5, inside.right));
      EXPECT_EQ(placed.left, std::max<int32_t>(cell.left + 4, inside.left));
      EXPECT_EQ(Pixel(placed.right - 2, (placed.top + placed.bottom) / 2), 0xFFFFFFu);
    } else {
      EXPECT_TRUE(cell.right - 5 <= inside.left || cell.left + 4 >= inside.right);
    }
  }
  list->EndCellEdit();
}

TEST_F(ListCellEditUserTest, RightAndDecimalAlignedCellsAreEditedRightAligned) {
  OpenEditable(5);
  const struct {
    int32_t alignment;
    int32_t editor;
  } cases[] = {{AlignDefault, kEditAlignLeft}, {AlignLeft, kEditAlignLeft}, {AlignCenter, kEditAlignLeft},
               {AlignRight, kEditAlignRight}, {AlignDecimal, kEditAlignRight}};
  // Each case uses a row of its own, so the list must be opened with at least as many rows as
  // there are cases: five.
  int32_t row = 0;
  for (const auto& c : cases) {
    // The alignment has to be in place before the edit starts, since it is read back from the
    // editor right after that.
    list->Store().CellAt(row, 1, true)->alignment = c.alignment;
    list->StartCellEdit(row, 1, false);
    EXPECT_EQ(Editor()->Pane()->mAlignment, c.editor) << c.alignment;
    list->EndCellEdit();
    ++row;
  }
}

}  // namespace
}  // namespace kq::test
