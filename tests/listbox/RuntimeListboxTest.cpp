// The application's list pane without the user: which cell a point is on,
// the columns it starts with, and the selection receivers it tells.
#include "RuntimeListTestSupport.h"
#include "kernel/objects/RuntimeClass.h"
#include "support/TestClasses.h"
#include "ui/DataBindingInterfaces.h"

namespace kq::test {
namespace {

// Calls the pane's methods directly, without mouse or keyboard, and checks what they report about
// cells, columns, scrolling and selection. Cell rectangles and mBounds share one coordinate
// system, while ListboxCellFromPoint takes points relative to the pane, so the tests subtract the
// corner of mBounds. Text measuring is observed through a Graphics subclass passed straight to
// DrawRow. Selection notices are collected in a log of their own, apart from the handlers' events.
class RuntimeListboxTest : public RuntimeListUserTest {
 protected:
  void SetUp() override {
    ListPaneTest::SetUp();
    ListEvents().clear();
  }
};

TEST_F(RuntimeListboxTest, APointOnAColumnBoundaryBelongsToTheLeftColumn) {
  MakeList(3);
  list->SetColumnCount(2);
  OwnedString width(MakeString("100"));
  list->ListSetColumnWidthExpression(0, width.s);
  list->ListSetColumnWidthExpression(1, width.s);
  list->ListRecalculateColumnWidths();
  const Rect first = Cell(1, 0);
  // With two columns of 100, offsets 1 to 100 from the first cell's left belong to column 0 and
  // 101 to 200 to column 1. Offset 201 gives 2, one past the last column, and still counts as on
  // the row.
  struct Case {
    int32_t x;
    bool onRow;
    int32_t column;
  } const cases[] = {{first.left + 1, true, 0}, {first.left + 100, true, 0}, {first.left + 101, true, 1},
                     {first.left + 200, true, 1}, {first.left + 201, true, 2}};
  for (const Case& c : cases) {
    // No case expects -2, so an output the call leaves unset fails the checks.
    int32_t row = -2, column = -2;
    const int32_t y = (first.top + first.bottom) / 2;
    EXPECT_EQ(list->ListboxCellFromPoint(c.x - list->mBounds.left, y - list->mBounds.top, &row, &column), c.onRow)
        << c.x;
    EXPECT_EQ(row, 1) << c.x;
    EXPECT_EQ(column, c.column) << c.x;
  }
  int32_t row = 0, column = 0;
  const Rect past = Cell(5, 0);
  EXPECT_FALSE(list->ListboxCellFromPoint(50, past.top + 2 - list->mBounds.top, &row, &column));
}

// X draws within 16-bit coordinates: a cell starting past them is held at the
// edge, never wrapped round to the left where it would cover the first columns.
TEST_F(RuntimeListboxTest, CellsPastTheCoordinateRangeStayToTheRightOfTheirNeighbours) {
  MakeList(1);
  list->SetColumnCount(4);
  for (int32_t column = 0; column < 4; ++column) {
    // Three columns of 30000 reach 90000, far past INT16_MAX, 32767. Column 1 still starts within
    // the range; column 3 starts beyond it and must be held at 32767.
    OwnedString width(MakeString(column < 3 ? "30000" : "100"));
    list->ListSetColumnWidthExpression(column, width.s);
  }
  list->ListRecalculateColumnWidths();
  for (int32_t column = 1; column < 4; ++column) {
    // Equality is allowed because cells held at the edge can have no width left.
    EXPECT_GE(Cell(0, column).left, Cell(0, column - 1).right) << column;
    EXPECT_GE(Cell(0, column).right, Cell(0, column).left) << column;
  }
  EXPECT_EQ(INT16_MAX, Cell(0, 3).left);
}

// Measures every text at seven pixels a byte and keeps the longest it was given.
class LongestTextGraphics : public Graphics {
 public:
  LongestTextGraphics() : Graphics(nullptr) {}
  double StringWidth(TULOstring text) override {
    longest = std::max(longest, StringLength(text));
    // A fixed width per byte keeps the result independent of installed fonts: ten bytes measure
    // 70.
    return 7.0 * StringLength(text);
  }
  void DrawText(TULOstring text, int32_t, int32_t) override { longest = std::max(longest, StringLength(text)); }

  uint32_t longest = 0;
};

// A megabyte on one line would be laid out whole, several times a paint.
TEST_F(RuntimeListboxTest, ALongCellTextIsMeasuredOnlyAsFarAsTheCellCanShow) {
  MakeList(1);
  // The first line alone is 1,048,576 bytes, so stopping at the line end would not be enough to
  // pass.
  OwnedString text(MakeString(std::string(1 << 20, 'x') + "\nsecond line"));
  list->Store().SetCellText(0, 0, text.s, false);
  LongestTextGraphics graphics;
  const Rect cell = Cell(0, 0);
  list->DrawRow(&graphics, 0, cell, false);
  EXPECT_GT(graphics.longest, 0u);
  // The limit grows with the cell, at 64 bytes per pixel of width: a cell 300 wide allows 19,200
  // bytes.
  EXPECT_LE(graphics.longest, 64u * static_cast<uint32_t>(cell.right - cell.left));
}

TEST_F(RuntimeListboxTest, ScrollPositionWithoutAVerticalBarStopsWhereTheLastRowsShow) {
  MakeList(50, [](ListboxObject* object) { object->scrollBarVertical = 0; });
  // Far beyond the 50 rows, so the pane has to limit the position itself.
  list->NuListboxSetScrollPosition(2000000000);
  const int32_t last = list->NuListboxScrollPosition();
  EXPECT_GT(last, 0);
  EXPECT_LT(last, 50);
  // Row 49 may reach below the pane's bottom edge, but by less than one row height.
  EXPECT_LT(list->ListboxCellRect(49, 0).bottom, list->mBounds.bottom + list->RowHeight(-1));
  list->NuListboxSetScrollPosition(-5);
  EXPECT_EQ(0, list->NuListboxScrollPosition());
}

TEST_F(RuntimeListboxTest, ANewPaneHasOneColumnAcrossItsContentAndTakesTheOwnersGridLines) {
  MakeList(0, [](ListboxObject* object) {
    object->gridLinesHorizontal = BorderThinSolid;
    object->gridLinesVertical = BorderThickSolid;
  });
  Rect content{};
  list->GetContentRect(&content);
  EXPECT_EQ(list->ListColumnCount(), 1);
  // The single column is two pixels wider than the content: a content width of 300 gives 302.
  EXPECT_EQ(list->ListColumnWidth(0), content.right - content.left + 2);
  EXPECT_EQ(list->GridLineStyle(true), BorderThinSolid);
  EXPECT_EQ(list->GridLineStyle(false), BorderThickSolid);
  EXPECT_EQ(list->SortedColumn(), -1);
}

std::vector<std::string>& ReceiverCalls() {
  static std::vector<std::string> calls;
  return calls;
}
void Changing(RuntimeObjectHeader*) { ReceiverCalls().push_back("selectionChanging"); }
void Changed(RuntimeObjectHeader*) { ReceiverCalls().push_back("selectionChanged"); }

TEST_F(RuntimeListboxTest, SelectionReceiversHearBeforeAndAfterChange) {
  ReceiverCalls().clear();
  static RuntimeClass* const receiverClass =
      NewClass(nullptr, "TestSelectionReceiver", sizeof(RuntimeObjectHeader),
               {{"selectionChanging", reinterpret_cast<void*>(&Changing)},
                {"selectionChanged", reinterpret_cast<void*>(&Changed)}},
               {ListSelectionNotificationReceiverInterface()});
  RuntimeObjectHeader* receiver = RuntimeNewObject(receiverClass);
  MakeList(4);
  list->AddSelectionReceiver(receiver);
  list->NuListboxSetListIndex(2, false);
  EXPECT_EQ(ReceiverCalls(), (std::vector<std::string>{"selectionChanging", "selectionChanged"}));
  EXPECT_EQ(Events(), (std::vector<std::string>{"Change"}));
  list->RemoveSelectionReceiver(receiver);
  list->NuListboxSetListIndex(3, false);
  // The count stays at the two calls of the first selection, as the receiver was removed before
  // the second.
  EXPECT_EQ(ReceiverCalls().size(), 2u);
  // Unlocked after its removal, so the pane no longer lists the receiver when this reference goes.
  RuntimeUnlockObject(receiver);
}

}  // namespace
}  // namespace kq::test
