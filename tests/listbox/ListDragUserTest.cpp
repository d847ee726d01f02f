// Rows dragged by the user with xdotool: reordered within the list behind the
// drop indicator read back from the X server, dragged out onto another
// control, and text dropped on a list by another program.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RuntimeListTestSupport.h"
#include "listbox/ListCellGeometry.h"
#include "listbox/ListboxAccessors.h"
#include "support/UserDrags.h"
#include "ui/DragLoop.h"
#include "ui/DropTargets.h"
#include "ui/RuntimePaneDelegate.h"

namespace kq::test {
namespace {

using Strings = std::vector<std::string>;

// The three shades the pixel checks tell apart: black for a gap that takes the rows, grey for one
// that refuses them, and white for the blank row background around the indicator.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRefusedGrey = 0x888888;
constexpr uint32_t kWhite = 0xFFFFFF;

// What the drag handlers answer and do besides recording.
struct DragHandlers {
  // Only DragRow's answer. The text below is put on the drag item whichever way this is set, so a
  // test can offer text and still refuse the drag.
  bool dragRow = false;
  std::string dragText;
  bool reorderRows = false;
  // DropObject adds the dropped text as a row, as a list that takes text does.
  bool dropAddsRow = false;
  // Runs at every DragOver of a traced list, in the middle of the drag and with pane coordinates.
  // Empty means nothing extra happens.
  std::function<void(int32_t, int32_t)> dragOver;
};

// The handlers are plain functions entered through a class's handler table and have no fixture to
// ask, so their settings live in one static. SetUp and TearDown both put it back to the defaults,
// which keeps one test's answers out of the next.
DragHandlers& DragAnswers() {
  static DragHandlers handlers;
  return handlers;
}

int32_t DragRow(RuntimeObjectHeader*, RuntimeObjectHeader* drag, int32_t row) {
  Record("DragRow " + std::to_string(row));
  if (!DragAnswers().dragText.empty()) {
    OwnedString text(MakeString(DragAnswers().dragText));
    dragItemTextSetter(drag, 0, text.s);
  }
  // The flag sits in the low bit and 0x100 is set either way, so both answers are nonzero. Only a
  // caller that looks at the low byte alone can tell false from true.
  return DragAnswers().dragRow ? 0x101 : 0x100;
}

int32_t DragReorderRows(RuntimeObjectHeader*, int32_t newPosition, int32_t parentRow) {
  // The position is recorded as it arrives, already counted among the rows that stay: rows 2 and 3
  // dropped at the gap above row 7 give 5. A parent of -1 is the top level.
  Record("DragReorderRows " + std::to_string(newPosition) + " " + std::to_string(parentRow));
  return DragAnswers().reorderRows ? 0x101 : 0x100;
}

// The control's name goes into the entry because a source and a target list may share this class.
// The text is added only when the item carries some, and the entry is recorded last, after a row
// may have been added.
void DropObject(RuntimeObjectHeader* control, RuntimeObjectHeader* item, int32_t) {
  std::string entry = "DropObject " + TextOf(AsControlObject(control)->name);
  if (DragItemTextAvailable(item)) {
    OwnedString text(dragItemTextGetter(item, 0));
    entry += " " + Text(text.s);
    if (DragAnswers().dropAddsRow) RuntimeListAddRow(control, text.s);
  }
  Record(entry);
}

int32_t DragOver(RuntimeObjectHeader*, int32_t x, int32_t y, RuntimeObjectHeader*, int32_t) {
  // DragOver leaves no entry in the event record. How often it fires depends on the pointer's
  // motion, so recording it would make the expected event lists unpredictable.
  if (DragAnswers().dragOver) DragAnswers().dragOver(x, y);
  return 0x100;
}

RuntimeClass* DragTracedListboxClass() {
  static RuntimeClass* const c = [] {
    // A listbox's own events are numbered after those of the rectangular control it builds on,
    // hence the offset. The kControl events in the map are used without it.
    auto row = [](ListboxEvent event) { return kRectControlEventCount + event; };
    std::map<int32_t, void*> handlers{
        {row(kListboxChange), reinterpret_cast<void*>(&list_handlers::Change)},
        {row(kListboxDragRow), reinterpret_cast<void*>(&DragRow)},
        {row(kListboxDragReorderRows), reinterpret_cast<void*>(&DragReorderRows)},
        {kControlDropObject, reinterpret_cast<void*>(&DropObject)},
        {kControlDragOver, reinterpret_cast<void*>(&DragOver)},
    };
    return NewSubclass(ListboxClassDefinition(), "DragTracedListbox", handlers);
  }();
  return c;
}

struct RowDescription {
  // Borrowed, not copied: the characters must outlive the OpenRows call that reads them.
  const char* text;
  uint16_t depth;
  bool folder;
};

class ListDragUserTest : public RuntimeListUserTest {
 protected:
  // Tests that loop over cases also call this directly after closing a window, to get a new one
  // with default answers. TearDown does not run in between, so the objects of earlier cases stay
  // in owners_ until the test ends.
  void SetUp() override {
    RuntimeListUserTest::SetUp();
    DragAnswers() = DragHandlers{};
  }
  void TearDown() override {
    DragAnswers() = DragHandlers{};
    RuntimeListUserTest::TearDown();
    // The references go only after the base fixture has torn down, so the control objects still
    // exist while it does its work.
    for (RuntimeObjectHeader* object : owners_) RuntimeUnlockObject(object);
    owners_.clear();
  }

  // A list of the drag-traced class whose pane fires the control's events too.
  RuntimeListbox* NewDragList(const char* name, const Rect& bounds,
                              const std::function<void(ListboxObject*)>& configure) {
    RuntimeObjectHeader* object = NewListboxObject(DragTracedListboxClass());
    owners_.push_back(object);
    AsControlObject(object)->name = StringFromLiteral(name);
    ListboxObject* self = AsListbox(object);
    self->selectionType = 1;
    // This has to come before the pane is made: the drag flags are copied from the control into
    // the pane below, and a flag set on the control later would not get there by this path.
    if (configure) configure(self);
    auto* pane = new RuntimeListbox(object, window, -1, bounds, nullptr);
    pane->mDrawFocusRing = 0;
    pane->mEnableDrag = self->enableDrag;
    pane->mEnableDragReorder = self->enableDragReorder;
    AsControlObject(object)->pane = pane;
    PaneSetDelegate(pane, new RuntimePaneDelegate(object));
    return pane;
  }

  void OpenRows(const std::vector<RowDescription>& rows, const std::function<void(ListboxObject*)>& configure,
                const Rect& bounds = MakeRect(10, 10, 312, 210)) {
    list = NewDragList("Rows", bounds, configure);
    for (const RowDescription& row : rows) {
      OwnedString text(MakeString(row.text));
      // Inserting at the current row count appends, so the rows end up in the order of the
      // description, and a child has to be listed after its folder.
      const int32_t index = list->Store().InsertRow(list->Store().RowCount(), text.s, row.folder, row.depth);
      if (row.folder) list->Store().RowAt(index)->expandState = RowExpanded;
    }
    Open();
    // Whatever building and opening the list fired is dropped here, so the tests can compare the
    // whole event record with what the user's action caused.
    ListEvents().clear();
  }

  void OpenPlainRows(int32_t count, const std::function<void(ListboxObject*)>& configure,
                     const Rect& bounds = MakeRect(10, 10, 312, 210)) {
    std::vector<std::string> texts;
    std::vector<RowDescription> rows;
    // All texts are stored before the first pointer is taken. Filling both vectors in one loop
    // would let texts reallocate as it grows, moving its strings and leaving earlier c_str()
    // pointers dangling.
    for (int32_t i = 0; i < count; ++i) texts.push_back("row " + std::to_string(i));
    for (const std::string& text : texts) rows.push_back(RowDescription{text.c_str(), 0, false});
    OpenRows(rows, configure, bounds);
  }

  // The rows' column 0, in order.
  Strings Rows() {
    Strings rows;
    for (int32_t row = 0; row < list->Store().RowCount(); ++row) rows.push_back(RowText(row));
    return rows;
  }
  std::vector<int32_t> Selected() {
    std::vector<int32_t> rows;
    for (int32_t row = 0; row < list->NuListboxRowCount(); ++row) {
      if (list->NuListboxIsRowSelected(row)) rows.push_back(row);
    }
    return rows;
  }

  // The gap's y in the window: the top of the row at the position.
  int32_t GapY(int32_t position) { return Cell(position, 0).top; }
  int32_t TextStart(int32_t depth) {
    // Uses the same geometry function as the list's cells, with row 0 giving the left edge. It is
    // both where the indicator's left end is expected and the base from which a pointer x for a
    // given depth is worked out.
    return ListCellTextStart(Cell(0, 0).left, 0, depth, list->IsHierarchical());
  }

  GdkPoint At(int32_t x, int32_t y) const { return ScreenPoint(x, y); }

  // Drags from the first point through the others, the window's coordinates;
  // at the last one the pixels of the indicator at gap y are read while the
  // drag still runs.
  void DragThrough(const std::vector<GdkPoint>& points, int32_t gapY = -1) {
    std::vector<GdkPoint> screen;
    for (const GdkPoint& p : points) screen.push_back(At(p.x, p.y));
    const GdkPoint last = points.back();
    indicator_.clear();
    if (gapY >= 0) {
      DragAnswers().dragOver = [this, last, gapY](int32_t x, int32_t y) {
        // The handler gets pane coordinates while the points are the window's, so the pane's
        // origin is added back: with the left bound at 10, window x 100 arrives as 90. Motion at
        // any earlier point is passed over.
        if (x + list->mBounds.left != last.x || y + list->mBounds.top != last.y) return;
        indicator_.clear();
        // Eight lines are read, one more on each side than the indicator is high, so the check can
        // also see that it ends. Line dy is stored at index dy + 3.
        for (int32_t dy = -3; dy <= 4; ++dy) {
          std::vector<uint32_t> line;
          for (int32_t px = 0; px < 400; ++px) line.push_back(Pixel(px, gapY + dy));
          indicator_.push_back(line);
        }
      };
    }
    if (gapY >= 0) {
      // The button is let go only once the pixels are in. A release sent straight after the last
      // motion could end the drag before the indicator was read.
      DragAndReleaseOnArrival(screen, [this] { return !indicator_.empty(); });
    } else {
      RunWhileHandlingEvents(DragCommand(screen));
    }
    // The reading handler captures this and the gap of one drag, so it must not stay for the next.
    // A handler the test set itself is cleared here too, but only after the drag, since it is
    // replaced only when a gap is given.
    DragAnswers().dragOver = nullptr;
  }
  // The colour read at (x, gapY + dy) during the last drag.
  uint32_t IndicatorPixel(int32_t x, int32_t dy) const {
    // Takes dy from -3 to 4 and x from 0 to 399; at() throws outside the part that was read.
    return indicator_.at(static_cast<size_t>(dy + 3)).at(static_cast<size_t>(x));
  }
  // The rows' text may lie beside the left tick, so only the right end, where
  // the rows are blank, is read outside the indicator's own pixels.
  void ExpectIndicator(int32_t left, int32_t right, uint32_t colour) {
    // A failed ASSERT leaves only this helper, and the calling test goes on after it.
    ASSERT_FALSE(indicator_.empty()) << "no DragOver at the last point";
    for (int32_t dy = -3; dy <= 4; ++dy) {
      // The indicator is a line two pixels high with a tick at each end. The outermost column
      // spans dy -2 to 3, the next one -1 to 2, and the line itself 0 and 1. At dy -3 and 4 none
      // of the three holds, so the right end must be white there.
      const bool outer = dy >= -2 && dy <= 3, inner = dy >= -1 && dy <= 2, line = dy == 0 || dy == 1;
      EXPECT_TRUE(!outer || IndicatorPixel(left, dy) == colour) << "left outer " << dy;
      EXPECT_TRUE(!inner || IndicatorPixel(left + 1, dy) == colour) << "left inner " << dy;
      EXPECT_TRUE(!line || IndicatorPixel(left + 2, dy) == colour) << "line start " << dy;
      EXPECT_EQ(IndicatorPixel(right, dy), outer ? colour : kWhite) << "right outer " << dy;
      EXPECT_EQ(IndicatorPixel(right - 1, dy), inner ? colour : kWhite) << "right inner " << dy;
      for (int32_t x : {(left + right) / 2 + 40, right - 2}) {
        EXPECT_EQ(IndicatorPixel(x, dy), line ? colour : kWhite) << "line " << x << " " << dy;
      }
    }
    // The list's frame follows.
    EXPECT_NE(IndicatorPixel(right + 1, 0), colour);
  }

  // One reference for each control object made by NewDragList, given back in TearDown.
  std::vector<RuntimeObjectHeader*> owners_;
  std::vector<std::vector<uint32_t>> indicator_;
};

// The press falls on row 2 of a selection of two, so both rows travel though DragRow names just
// the pressed one. The gap is 7 and both rows lie above it, so the position is 7 - 2 = 5 and they
// end at 5 and 6.
TEST_F(ListDragUserTest, RowsTwoAndThreeDroppedAboveRowSevenGoToFiveAndSixAndStaySelected) {
  OpenPlainRows(10, [](ListboxObject* self) { self->enableDragReorder = 1; });
  list->NuListboxSelectRange(2, 3);
  ListEvents().clear();
  const int32_t x = 100;
  const int32_t gap = GapY(7);
  DragThrough({{x, RowY(2)}, {x, RowY(4)}, {x, gap + 2}}, gap);
  EXPECT_EQ(Events(), (Strings{"DragRow 2", "DragReorderRows 5 -1", "Change"}));
  EXPECT_EQ(Rows(), (Strings{"row 0", "row 1", "row 4", "row 5", "row 6", "row 2", "row 3", "row 7", "row 8",
                             "row 9"}));
  EXPECT_EQ(Selected(), (std::vector<int32_t>{5, 6}));
  const int32_t right = list->mBounds.right - 3;
  ExpectIndicator(TextStart(0), right, kBlack);
  // The drag must leave no global state behind: neither a running drag nor a current item.
  EXPECT_FALSE(DragInProgress());
  EXPECT_EQ(DragCurrentItem(), nullptr);
}

TEST_F(ListDragUserTest, ADragReorderRowsHandlerThatMovesTheRowsLeavesTheListAsItIs) {
  OpenPlainRows(6, [](ListboxObject* self) { self->enableDragReorder = 1; });
  // The handler claims the reorder but only records it. Rows still in their old order therefore
  // show that the list moved nothing itself after a true answer. Gap 4 less the one dragged row
  // above it gives position 3.
  DragAnswers().reorderRows = true;
  DragThrough({{100, RowY(0)}, {100, RowY(2)}, {100, GapY(4) + 2}}, GapY(4));
  EXPECT_EQ(Events(), (Strings{"DragRow 0", "DragReorderRows 3 -1", "Change"}));
  EXPECT_EQ(Rows(), (Strings{"row 0", "row 1", "row 2", "row 3", "row 4", "row 5"}));
  EXPECT_EQ(Selected(), (std::vector<int32_t>{0}));
}

TEST_F(ListDragUserTest, AReorderOfRowsThatCarryTextMovesThemAndDropsNoCopy) {
  for (const bool acceptsText : {false, true}) {
    OpenPlainRows(5, [](ListboxObject* self) {
      self->enableDrag = 1;
      self->enableDragReorder = 1;
    });
    if (acceptsText) {
      OwnedString text(MakeString("TEXT"));
      list->AcceptRawDataType(text.s);
    }
    DragAnswers().dragRow = true;
    DragAnswers().dragText = "row 1";
    // Had the list also treated the reorder as a drop of the text, DropObject would have added a
    // sixth row and an event, and both checks below would show it. This matters most in the pass
    // where the list accepts text.
    DragAnswers().dropAddsRow = true;
    DragThrough({{100, RowY(1)}, {100, RowY(2)}, {100, GapY(4) + 2}}, GapY(4));
    EXPECT_EQ(Events(), (Strings{"DragRow 1", "DragReorderRows 3 -1", "Change"})) << acceptsText;
    EXPECT_EQ(Rows(), (Strings{"row 0", "row 2", "row 3", "row 1", "row 4"})) << acceptsText;
    EXPECT_EQ(Selected(), (std::vector<int32_t>{3})) << acceptsText;
    window->Close();
    SetUp();
  }
}

TEST_F(ListDragUserTest, AFolderDroppedUnderItselfIsRefusedBehindAGreyIndicator) {
  OpenRows({{"a", 0, true}, {"a1", 1, false}, {"a2", 1, false}, {"b", 0, false}}, [](ListboxObject* self) {
    self->enableDragReorder = 1;
    self->hierarchical = 1;
  });
  // The gap lies between a1 and a2, both at depth 1, so depth 1 is the only choice wherever the
  // pointer is. The parent is then a, the dragged row itself, and the drop is refused without
  // DragReorderRows being called.
  const int32_t gap = GapY(2);
  DragThrough({{150, RowY(0)}, {150, RowY(1)}, {150, gap + 2}}, gap);
  EXPECT_EQ(Events(), (Strings{"DragRow 0", "Change"}));
  EXPECT_EQ(Rows(), (Strings{"a", "a1", "a2", "b"}));
  ExpectIndicator(TextStart(1), list->mBounds.right - 3, kRefusedGrey);
}

TEST_F(ListDragUserTest, TheDepthUnderAnExpandedFolderFollowsThePointer) {
  struct Case {
    int32_t depth;
    const char* reorder;
  } const cases[] = {{1, "DragReorderRows 1 0"}, {0, "DragReorderRows 1 -1"}};
  for (const Case& c : cases) {
    OpenRows({{"a", 0, true}, {"b", 0, false}, {"c", 0, false}}, [](ListboxObject* self) {
      self->enableDragReorder = 1;
      self->hierarchical = 1;
    });
    const int32_t gap = GapY(1);
    // Rows a and b around the gap allow depths 0 and 1. The 2 extra pixels are less than half an
    // indent step, so the nearest depth is still the intended one. The dragged row lies below the
    // gap, so the position stays 1.
    const int32_t x = TextStart(0) + c.depth * kListIndentPerLevel + 2;
    DragThrough({{x, RowY(2)}, {x, gap + 2}}, gap);
    EXPECT_EQ(Events(), (Strings{"DragRow 2", c.reorder, "Change"})) << c.depth;
    // Nothing moves in a hierarchical list unless the application moves it.
    EXPECT_EQ(Rows(), (Strings{"a", "b", "c"}));
    ExpectIndicator(TextStart(c.depth), list->mBounds.right - 3, kBlack);
    window->Close();
    SetUp();
  }
}

TEST_F(ListDragUserTest, ARowDraggedOutArrivesWithItsTextOnlyWhenDragRowSaysSo) {
  struct Case {
    bool dragRow;
    Strings events;
  } const cases[] = {
      {true, {"DragRow 1", "DropObject Target row one", "Change"}},
      {false, {"DragRow 1", "Change"}},
  };
  for (const Case& c : cases) {
    // The target is made first because OpenPlainRows opens the window and sets list to the source.
    // RowY and Rows below therefore speak of the source.
    RuntimeListbox* target = NewDragList("Target", MakeRect(220, 10, 390, 210), {});
    OwnedString text(MakeString("TEXT"));
    target->AcceptRawDataType(text.s);
    OpenPlainRows(4, [](ListboxObject* self) { self->enableDrag = 1; }, MakeRect(10, 10, 180, 210));
    DragAnswers().dragRow = c.dragRow;
    DragAnswers().dragText = "row one";
    // The middle point lies between the two lists, which end at 180 and begin at 220, so the
    // pointer leaves the source before it enters the target.
    DragThrough({{100, RowY(1)}, {200, RowY(1)}, {300, 100}});
    EXPECT_EQ(Events(), c.events) << c.dragRow;
    EXPECT_EQ(Selected(), (std::vector<int32_t>{1})) << c.dragRow;
    EXPECT_EQ(Rows(), (Strings{"row 0", "row 1", "row 2", "row 3"}));
    window->Close();
    SetUp();
  }
}

TEST_F(ListDragUserTest, ClosingTheWindowDuringTheDragTouchesNothingFreed) {
  OpenPlainRows(6, [](ListboxObject* self) { self->enableDragReorder = 1; });
  Window* closed = window;
  DragAnswers().dragOver = [closed](int32_t, int32_t) {
    // DragOver may come again before the drag is over, and the check keeps the window from being
    // closed twice.
    if (!closed->mClosing) closed->Close();
  };
  DragThrough({{100, RowY(1)}, {100, RowY(3)}, {100, RowY(4)}});
  EXPECT_FALSE(DragInProgress());
  EXPECT_EQ(DragCurrentItem(), nullptr);
  // Cleared so that nothing that runs later reaches the closed window or its list through the
  // fixture.
  window = nullptr;
  list = nullptr;
}

TEST_F(ListDragUserTest, TextDroppedByAnotherProgramReachesTheListsDropObject) {
  // No drag flag is set on this list: taking a drop rests on the accepted data type alone. The
  // drag starts in another program, so neither DragRow nor Change is expected.
  OpenPlainRows(3, {});
  OwnedString text(MakeString("TEXT"));
  list->AcceptRawDataType(text.s);
  DragSource source({"drag", "http://example.org/x", "dropped text"});
  ASSERT_TRUE(source.Ready());
  source.DragTo(At(150, 100));
  EXPECT_EQ(Events(), (Strings{"DropObject Rows dropped text"}));
}

}  // namespace
}  // namespace kq::test
