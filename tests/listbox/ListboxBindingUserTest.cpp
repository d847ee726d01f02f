// A bound list on the screen: its rows drawn as the same rows stored in a
// list, and a click on a bound check box played by the user.
#include <algorithm>

#include "ListboxBindingTestSupport.h"
#include "listbox/ListCellGeometry.h"

namespace kq::test {
namespace {

using ListboxBindingUserTest = ListboxBindingTest;

// Checks a bound list by its pixels and by a mouse click. The first test sets up two lists alike,
// stores in one the rows that a provider gives the other, and compares the two screen areas. The
// second clicks a check box in a bound list and looks at the event, the selection and the box.
TEST_F(ListboxBindingUserTest, RowsOfAProviderDrawAsTheSameRowsStoredInTheList) {
  RecordRaises raises;
  const auto configure = [](RuntimeObjectHeader* list) {
    listColumnCountSetter(list, 0, 3);
    listHierarchicalSetter(list, 0, true);
    listColumnTypeSetter(list, 1, TypeCheckbox);
    listColumnAlignmentSetter(list, 2, AlignRight);
  };
  RuntimeObjectHeader* stored = List("Stored", MakeRect(5, 10, 145, 110));
  RuntimeObjectHeader* bound = List("Bound", MakeRect(150, 10, 290, 110));
  configure(stored);
  configure(bound);
  OwnedString widths(StringFromLiteral("60, 40, 40"));
  listColumnWidthsSetter(stored, 0, widths.s);
  listColumnWidthsSetter(bound, 0, widths.s);
  OpenShown();
  for (int32_t row = 1; row <= 3; ++row) {
    OwnedString first(MakeString("r" + std::to_string(row) + " f1"));
    RuntimeListAddRow(stored, first.s);
    OwnedString second(MakeString("r" + std::to_string(row) + " f2"));
    listSetCell(stored, row - 1, 1, second.s);
  }
  listBind(bound, Provider(3));
  listSelectionSetter(stored, 0, 1);
  listSelectionSetter(bound, 0, 1);
  // Takes the focus away from both lists, so that it cannot make them differ.
  SetFocusPane(nullptr);
  DrawNow(stored);
  DrawNow(bound);
  SettleDisplay();
  // Both lists are 140 wide and 100 high, as 145 - 5 and 110 - 10 show.
  const std::vector<uint32_t> drawn = ScreenArea(stored, 140, 100);
  EXPECT_EQ(ScreenArea(bound, 140, 100), drawn);
  // Two blank areas would be equal as well, so some black pixels must be there.
  EXPECT_GT(std::count(drawn.begin(), drawn.end(), 0x000000u), 20);
  EXPECT_TRUE(RecordRaises::Take().empty());
}

TEST_F(ListboxBindingUserTest, ABoundCheckBoxCellFiresCellClickAndTheClickSelectsItsRow) {
  RuntimeObjectHeader* list = List();
  listColumnTypeSetter(list, 0, TypeCheckbox);
  OpenShown();
  listBind(list, Provider(3));
  CellEvents().clear();
  RuntimeListbox* pane = PaneOf(list);
  const Rect cell = pane->ListboxCellRect(1, 0);
  const Rect box = ListCheckboxArea(cell, cell.left + 4);
  // Click wants a point relative to the pane, hence the subtraction of its bounds.
  Click(list, box.left + 6 - pane->mBounds.left, (cell.top + cell.bottom) / 2 - pane->mBounds.top);
  EXPECT_EQ(CellEvents(), (std::vector<std::string>{"CellClick 1 0"}));
  EXPECT_EQ(listSelectionGetter(list, 0), 1);
  // The click fired its event, but a bound list stores no check state.
  EXPECT_FALSE(listCellCheckGetter(list, 1, 0));
}

}  // namespace
}  // namespace kq::test
