// What the application's list pane draws again when its selection or focus
// rectangle moves: the rows concerned, and no other.
#include <set>

#include "RuntimeListTestSupport.h"

namespace kq::test {
namespace {

std::set<int32_t>& DrawnRows() {
  static std::set<int32_t> rows;
  return rows;
}

// Notes each row drawn and leaves the drawing to the pane.
int32_t NoteRow(RuntimeObjectHeader*, RuntimeObjectHeader*, int32_t row, int32_t) {
  DrawnRows().insert(row);
  return 0;
}

RuntimeClass* RowNotingClass() {
  static RuntimeClass* const c =
      NewSubclass(ListboxClassDefinition(), "RowNotingListbox",
                  {{kRectControlEventCount + kListboxCellBackgroundPaint, reinterpret_cast<void*>(&NoteRow)}});
  return c;
}

class RuntimeListboxRedrawTest : public RuntimeListUserTest {
 protected:
  // Rows with empty cells, so that rows look alike unless selected or focused.
  void OpenBlankList(int32_t rows, uint8_t selectionType) {
    owner = NewListboxObject(RowNotingClass());
    AsListbox(owner)->selectionType = selectionType;
    list = new RuntimeListbox(owner, window, -1, MakeRect(10, 10, 312, 210), nullptr);
    list->mDrawFocusRing = 0;
    for (int32_t i = 0; i < rows; ++i) AddRow("");
    Open();
    Settle();
    DrawnRows().clear();
  }
  // The rows drawn since the last call.
  std::set<int32_t> Drawn() {
    Settle();
    std::set<int32_t> drawn;
    drawn.swap(DrawnRows());
    return drawn;
  }
  // The band's pixels along a line one pixel inside its top edge and its left edge.
  std::vector<uint32_t> Edges(int32_t row) {
    const Rect cell = Cell(row, 0);
    std::vector<uint32_t> pixels;
    for (int32_t x = cell.left; x < cell.right; ++x) pixels.push_back(Pixel(x, cell.top + 1));
    for (int32_t y = cell.top; y < cell.bottom; ++y) pixels.push_back(Pixel(cell.left + 1, y));
    return pixels;
  }
};

TEST_F(RuntimeListboxRedrawTest, ASelectionChangeDrawsTheRowsLeftAndTakenAndNoOther) {
  OpenBlankList(8, 0);
  list->NuListboxSetListIndex(1, false);
  EXPECT_EQ(Drawn(), (std::set<int32_t>{1}));
  list->NuListboxSetListIndex(4, false);
  EXPECT_EQ(Drawn(), (std::set<int32_t>{1, 4}));
  EXPECT_EQ(Edges(1), Edges(2)) << "the row left shows unselected";
  EXPECT_NE(Edges(4), Edges(2));
  list->RefreshList();
  const std::set<int32_t> refreshed = Drawn();
  for (int32_t row = 0; row < 8; ++row) EXPECT_EQ(refreshed.count(row), 1u) << "a refresh draws every row: " << row;
}

TEST_F(RuntimeListboxRedrawTest, TheFocusRectangleLeavingARowWhoseSelectionStaysDrawsThatRowAgain) {
  OpenBlankList(8, 1);
  list->mDrawFocusRing = 1;
  Click(100, RowY(2));
  Click(100, RowY(2), "ctrl");
  ASSERT_EQ(list->NuListboxSelectedCount(), 0);
  ASSERT_EQ(list->mAnchor, 2);
  const std::vector<uint32_t> focused = Edges(2);
  ASSERT_NE(focused, Edges(3)) << "the focus rectangle shows on the row clicked last";
  Drawn();
  XDoTool("key Down");
  EXPECT_EQ(list->NuListboxFirstSelectedRow(), 0);
  const std::set<int32_t> drawn = Drawn();
  EXPECT_EQ(drawn.count(0), 1u);
  EXPECT_EQ(drawn.count(2), 1u);
  EXPECT_EQ(Edges(2), Edges(3)) << "no focus rectangle is left behind";
}

}  // namespace
}  // namespace kq::test
