// The application's list pane as the X server shows it: the parts the pane
// draws itself compared pixel for pixel, the theme's parts sampled.
#include "RuntimeListTestSupport.h"
#include "graphics/GraphicsObject.h"
#include "listbox/ListCellGeometry.h"

namespace kq::test {
namespace {

// Opens lists in a real window and reads back screen pixels to check row colours and heights, grid
// lines, borders, text placement and custom cell painting. Sample positions come from Cell(), so
// they follow the pane's own geometry. Where no click brings the picture up to date, a test calls
// Redraw before it samples with Pixel, Line or RightmostInk. The theme's selection colour is
// looked up or sampled, while white, black and the handler's paint colour are fixed.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

uint32_t RgbOf(const GdkColor& color) {
  // A GdkColor channel has 16 bits and the top 8 are kept: red 0xCCCC with green and blue 0 gives
  // 0xCC0000, the form Pixel's results are compared in.
  return static_cast<uint32_t>((color.red >> 8) << 16 | (color.green >> 8) << 8 | (color.blue >> 8));
}

constexpr uint32_t kPainted = 0xCC0000;

std::vector<std::string>& PaintedCells() {
  static std::vector<std::string> cells;
  return cells;
}

// Paints the cell's top-left 4 by 4 pixels and the rest of it not at all.
int32_t PaintCorner(RuntimeObjectHeader*, RuntimeObjectHeader* g, int32_t row, int32_t column) {
  PaintedCells().push_back(std::to_string(row) + " " + std::to_string(column));
  graphicsForeColorSetter(g, 0, kPainted);
  RuntimeGraphicsFillRect(g, 0, 0, 4, 4);
  // A result other than 0 keeps the pane from painting the background itself; 0 would leave the
  // drawing to it.
  return 1;
}

RuntimeClass* BackgroundPaintingClass() {
  static RuntimeClass* const c =
      NewSubclass(ListboxClassDefinition(), "BackgroundPaintingListbox",
                  {{kRectControlEventCount + kListboxCellBackgroundPaint, reinterpret_cast<void*>(&PaintCorner)}});
  return c;
}

class RuntimeListboxDrawTest : public RuntimeListUserTest {
 protected:
  // The pixels of a row of the screen from x to x + width.
  std::vector<uint32_t> Line(int32_t x, int32_t y, int32_t width) {
    std::vector<uint32_t> pixels;
    for (int32_t i = 0; i < width; ++i) pixels.push_back(Pixel(x + i, y));
    return pixels;
  }
  // The rightmost x in [from, to) whose pixel in any line of the band is not white; from - 1 when none.
  int32_t RightmostInk(int32_t from, int32_t to, int32_t top, int32_t bottom) {
    // Starting one left of the range makes a blank band return from - 1. The maximum is taken over
    // all lines, so ink at 12 on one line and 15 on another gives 15.
    int32_t found = from - 1;
    for (int32_t y = top; y < bottom; ++y) {
      for (int32_t x = from; x < to; ++x) {
        if (Pixel(x, y) != kWhite) found = std::max(found, x);
      }
    }
    return found;
  }
  void Redraw() {
    list->RefreshList();
    Settle();
  }
};

TEST_F(RuntimeListboxDrawTest, ASelectedRowTakesTheThemesSelectionColourAndOthersStayWhite) {
  OpenList(6);
  Click(250, RowY(2));
  const uint32_t selection = RgbOf(list->mWidget->style->bg[GTK_STATE_SELECTED]);
  // With a white selection colour the checks below could not tell a selected row from the others.
  ASSERT_NE(selection, kWhite);
  const Rect cell = Cell(2, 0);
  // Near the right end the sample is clear of the row's text. A cell's bottom is exclusive: bottom
  // - 1 is the row's last line, and bottom is already the next row's first.
  EXPECT_EQ(Pixel(cell.right - 3, cell.top), selection);
  EXPECT_EQ(Pixel(cell.right - 3, cell.bottom - 1), selection);
  EXPECT_EQ(Pixel(cell.right - 3, cell.bottom), kWhite);
  EXPECT_EQ(Pixel(cell.right - 3, cell.top - 1), kWhite);
}

TEST_F(RuntimeListboxDrawTest, RowsAreAsHighAsDefaultRowHeightOrTwentyTwoInASmallHierarchicalList) {
  struct Case {
    int32_t defaultHeight;
    uint8_t hierarchical;
    float textSize;
    int32_t height;
  } const cases[] = {{30, 0, 0, 30}, {30, 1, 0, 30}, {-1, 1, 6, 22}};
  for (const Case& c : cases) {
    MakeList(4, [&c](ListboxObject* object) {
      object->defaultRowHeight = c.defaultHeight;
      object->hierarchical = c.hierarchical;
    });
    // A text size of 0 in the table leaves the size alone. The case with 6 takes its height from
    // the font, yet expects 22 because the list is hierarchical.
    if (c.textSize > 0) list->SetTextSize(c.textSize);
    list->ForgetRowHeight();
    Open();
    EXPECT_EQ(list->RowHeight(-1), c.height) << c.defaultHeight;
    list->NuListboxSetListIndex(1, false);
    Redraw();
    const uint32_t selection = Pixel(Cell(1, 0).right - 3, Cell(1, 0).top);
    EXPECT_NE(selection, kWhite);
    const int32_t top = Cell(0, 0).top + c.height;
    EXPECT_EQ(Pixel(Cell(1, 0).right - 3, top), selection);
    EXPECT_EQ(Pixel(Cell(1, 0).right - 3, top + c.height - 1), selection);
    EXPECT_EQ(Pixel(Cell(1, 0).right - 3, top + c.height), kWhite);
    list->Close();
    RuntimeUnlockObject(owner);
    owner = nullptr;
  }
}

TEST_F(RuntimeListboxDrawTest, HorizontalGridLinesLieOnTheLastLineOfEachRow) {
  OpenList(3, [](ListboxObject* object) { object->gridLinesHorizontal = BorderThinSolid; });
  Redraw();
  const Rect cell = Cell(0, 0);
  const int32_t x = cell.right - 30;
  EXPECT_EQ(Pixel(x, cell.bottom - 1), kBlack);
  EXPECT_EQ(Pixel(x, cell.bottom - 2), kWhite);
  EXPECT_EQ(Pixel(x, cell.bottom), kWhite);
  EXPECT_EQ(Pixel(x, Cell(3, 0).bottom - 1), kBlack) << "rows past the end show the grid as well";
}

TEST_F(RuntimeListboxDrawTest, AThickAndAThinBorderOnASharedEdgeDrawOneTwoPixelLine) {
  MakeList(3);
  list->SetColumnCount(2);
  // The right side of column 0 and the left side of column 1 are one edge, given two different
  // styles in row 1.
  list->Store().SetCellBorder(BorderSideRight, 1, 0, BorderThickSolid);
  list->Store().SetCellBorder(BorderSideLeft, 1, 1, BorderThinSolid);
  Open();
  Redraw();
  const Rect cell = Cell(1, 0);
  const int32_t y = (cell.top + cell.bottom) / 2;
  // The thick style wins and is drawn once: of the four pixels from right - 3, just right - 2 and
  // right - 1 are black, so the line lies inside column 0's cell.
  EXPECT_EQ(Line(cell.right - 3, y, 4), (std::vector<uint32_t>{kWhite, kBlack, kBlack, kWhite}));
  EXPECT_EQ(Pixel(cell.right - 2, Cell(0, 0).top + 2), kWhite) << "other rows have no border";
}

TEST_F(RuntimeListboxDrawTest, ARightAlignedCellWithOffsetMinusTenEndsFifteenPixelsLeftOfItsEdge) {
  MakeList(0);
  AddRow("IIII");
  CellEntry* cell = list->Store().CellAt(0, 0, false);
  ASSERT_NE(cell, nullptr);
  cell->alignment = AlignRight;
  cell->alignmentOffset = -10;
  Open();
  Redraw();
  const Rect r = Cell(0, 0);
  // The frame crosses the last pixels of the last column.
  const int32_t ink = RightmostInk(r.right - 40, r.right - 3, r.top + 1, r.bottom - 1);
  // For a cell ending at 300 the text's edge is at 285, so the last ink must fall between 282 and
  // 284. The slack allows for blank space beside the last glyph.
  EXPECT_LE(ink, r.right - 16);
  EXPECT_GE(ink, r.right - 18);
}

TEST_F(RuntimeListboxDrawTest, OnlyTheFirstLineOfACellShows) {
  MakeList(0);
  AddRow("first\rsecond");
  AddRow("first");
  AddRow("first\nsecond");
  Open();
  Redraw();
  // Row 1 holds "first" alone and is the reference: rows 0 and 2, cut at a carriage return and a
  // line feed, must match it pixel for pixel on each line of the cell.
  for (int32_t dy = 0; dy < Cell(0, 0).bottom - Cell(0, 0).top; ++dy) {
    const std::vector<uint32_t> shown = Line(Cell(1, 0).left, Cell(1, 0).top + dy, 120);
    EXPECT_EQ(Line(Cell(0, 0).left, Cell(0, 0).top + dy, 120), shown) << dy;
    EXPECT_EQ(Line(Cell(2, 0).left, Cell(2, 0).top + dy, 120), shown) << dy;
  }
}

TEST_F(RuntimeListboxDrawTest, TheThemePaintsCheckBoxesAndDisclosureTriangles) {
  MakeList(0, [](ListboxObject* object) {
    object->hierarchical = 1;
    object->columnTypes[1] = TypeCheckbox;
  });
  list->SetColumnCount(2);
  AddRow("folder", true);
  Open();
  Redraw();
  auto inked = [this](const Rect& r) {
    for (int32_t y = r.top; y < r.bottom; ++y) {
      for (int32_t x = r.left; x < r.right; ++x) {
        if (Pixel(x, y) != kWhite) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(inked(list->ListboxDisclosureRect(0)));
  const Rect box = ListCheckboxGlyph(ListCheckboxArea(Cell(0, 1), Cell(0, 1).left + 4));
  EXPECT_TRUE(inked(box));
  Rect beside = box;
  // Moves the box down by one row, to where row 1 would have its check box if the list had more
  // than one row.
  OffsetRect(&beside, 0, static_cast<int16_t>(Cell(1, 1).top - Cell(0, 1).top));
  EXPECT_FALSE(inked(beside)) << "no check box past the last row";
}

TEST_F(RuntimeListboxDrawTest, CellBackgroundPaintDrawsInTheCellsOwnCoordinatesAlsoPastTheLastRow) {
  PaintedCells().clear();
  owner = NewListboxObject(BackgroundPaintingClass());
  list = new RuntimeListbox(owner, window, -1, MakeRect(10, 10, 312, 210), nullptr);
  AddRow("one");
  AddRow("two");
  AddRow("three");
  Open();
  Redraw();
  // Row 1 has text and row 5 lies past the three rows. The painted square covers offsets 0 to 3
  // from the cell's corner, so offset 3 is coloured and offset 4 is white in both directions.
  for (int32_t row : {1, 5}) {
    const Rect cell = Cell(row, 0);
    EXPECT_EQ(Pixel(cell.left + 3, cell.top + 3), kPainted) << row;
    EXPECT_EQ(Pixel(cell.left + 4, cell.top + 3), kWhite) << row;
    EXPECT_EQ(Pixel(cell.left + 3, cell.top + 4), kWhite) << row;
  }
  EXPECT_NE(std::find(PaintedCells().begin(), PaintedCells().end(), "5 0"), PaintedCells().end());
}

TEST_F(RuntimeListboxDrawTest, AChangeHandlerThatSelectsAnotherRowFiresNoSecondChange) {
  OpenList(6);
  // The hook moves the selection from inside Change. Were that to fire Change again, the hook
  // would be entered a second time and the log would show a second entry.
  Handlers().change = [this] { list->NuListboxSetListIndex(4, false); };
  Click(100, RowY(1));
  EXPECT_EQ(list->NuListboxFirstSelectedRow(), 4);
  EXPECT_EQ(Events(), (std::vector<std::string>{"MouseDown", "CellClick 1 0", "Change"}));
}

}  // namespace
}  // namespace kq::test
