// The ListBox accessors of selection, scrolling, scroll bars, grid lines,
// the focus ring, the border and hit-testing.
#include "kernel/exceptions/RuntimeAssert.h"
#include "listbox/ListboxAccess.h"
#include "listbox/ListboxAccessors.h"

namespace kq {
namespace {

// The cell under a point relative to the list; asks for the pane.
bool CellAtPoint(RuntimeObjectHeader* list, int32_t x, int32_t y, int32_t line, int32_t* row, int32_t* column) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane) {
    // Each caller passes its own number, so the report tells which accessor found no pane.
    ReportFailure(kListboxAccessorsSource, line, "lb");
    return false;
  }
  return pane->ListboxCellFromPoint(x, y, row, column);
}

// One routine serves both bars: the caller names the instance's field and the pair of pane methods
// that show and hide that bar.
void ShowScrollBar(RuntimeObjectHeader* list, uint8_t ListboxObject::*wanted, bool shown,
                   void (ScrollingListbox::*show)(), void (ScrollingListbox::*hide)()) {
  // Stored before the pane is looked up, so the choice is kept even when there is no pane yet.
  AsListbox(list)->*wanted = shown;
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane) return;
  (pane->*(shown ? show : hide))();
  // The layout is redone after the bar has been shown or hidden, so that it works from the new
  // state.
  ListboxRelayOut(pane);
}

void SetGridLines(RuntimeObjectHeader* list, int32_t ListboxObject::*field, int32_t style) {
  ListboxObject* self = AsListbox(list);
  self->*field = style;
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane) return;
  // The pane takes both directions at once, so the unchanged one is read back from the instance:
  // setting the horizontal style to 2 while the vertical is 1 passes 2 and 1.
  pane->SetGridLines(self->gridLinesHorizontal, self->gridLinesVertical);
  pane->RedrawCells(-1, -1);
}

}  // namespace

int32_t listSelectionGetter(RuntimeObjectHeader* list, int32_t) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane) return -1;
  int32_t row = -1, column = -1;
  // A cell being edited comes first: its row is the answer whatever rows are selected. Otherwise
  // it is the lowest selected row, or -1 for none.
  if (pane->EditedCell(&row, &column)) return row;
  return pane->NuListboxFirstSelectedRow();
}

// Change may close the window: the pane is held until the setter is done.
void listSelectionSetter(RuntimeObjectHeader* list, int32_t, int32_t row) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane) return;
  PaneChainHold hold(pane);
  // A row outside the list, such as -1, clears the selection. The second argument asks for the row
  // to be scrolled into view.
  pane->NuListboxSetListIndex(row, true);
}

int32_t listSelCountGetter(RuntimeObjectHeader* list, int32_t) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  return pane ? pane->NuListboxSelectedCount() : 0;
}

bool listGetSelected(RuntimeObjectHeader* list, int32_t row) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  // The row is only compared with the selected ranges, so one outside the list gives false and
  // raises nothing.
  return pane && pane->NuListboxIsRowSelected(row);
}

void listSetSelected(RuntimeObjectHeader* list, int32_t row, bool selected) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane) return;
  PaneChainHold hold(pane);
  // Other selected rows keep their state. A row outside the list, or already in the wanted state,
  // changes nothing and sends no notification.
  pane->NuListboxSetRowSelected(row, selected);
}

// The pane keeps only whether more than one row may be selected.
void listSelectionTypeSetter(RuntimeObjectHeader* list, int32_t, int32_t type) {
  AsListbox(list)->selectionType = type;
  // Only the low byte decides: 0 gives single selection and 1 multiple, while 256 counts as 0. The
  // instance keeps the whole value.
  if (RuntimeListbox* pane = ListboxPaneOf(list)) pane->mMultipleSelection = (type & 0xFF) != 0;
}

void listRequiresSelectionSetter(RuntimeObjectHeader* list, int32_t, bool requires) {
  AsListbox(list)->requiresSelection = requires;
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane) return;
  pane->mRequiresSelection = requires;
  // Row 0 is chosen only when nothing is selected; in an empty list it is out of range and the
  // selection stays empty. This has to be the last step: the setter's hold ends with the call and
  // its handlers may close the window, so the pane must not be used afterwards.
  if (requires && pane->NuListboxSelectedCount() == 0) listSelectionSetter(list, 0, 0);
}

int32_t listScrollPositionGetter(RuntimeObjectHeader* list, int32_t) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  // The pane's top row is the current position; the instance's value answers only while there is
  // no pane.
  return pane ? pane->NuListboxScrollPosition() : AsListbox(list)->scrollPosition;
}

void listScrollPositionSetter(RuntimeObjectHeader* list, int32_t, int32_t row) {
  // Only the lower end is limited here, for both branches; a row past the end is passed on as it
  // is.
  if (row < 0) row = 0;
  if (RuntimeListbox* pane = ListboxPaneOf(list)) {
    pane->NuListboxSetScrollPosition(row);
  } else {
    // The instance's field is written only without a pane, so while a pane exists the field may
    // differ from the real position.
    AsListbox(list)->scrollPosition = row;
  }
}

int32_t listScrollPositionXGetter(RuntimeObjectHeader* list, int32_t) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  return pane ? pane->mHorizontalScroll : AsListbox(list)->scrollPositionX;
}

void listScrollPositionXSetter(RuntimeObjectHeader* list, int32_t, int32_t pixels) {
  if (RuntimeListbox* pane = ListboxPaneOf(list)) {
    // Unlike the row position, a negative value is not raised to 0 before it is passed on.
    pane->SetHorizontalScroll(pixels);
  } else {
    AsListbox(list)->scrollPositionX = pixels;
  }
}

void listHScrollBarSetter(RuntimeObjectHeader* list, int32_t, bool shown) {
  ShowScrollBar(list, &ListboxObject::scrollBarHorizontal, shown, &ScrollingListbox::ShowHorizontalScrollBar,
                &ScrollingListbox::HideHorizontalScrollBar);
}

void listVScrollBarSetter(RuntimeObjectHeader* list, int32_t, bool shown) {
  ShowScrollBar(list, &ListboxObject::scrollBarVertical, shown, &ScrollingListbox::ShowVerticalScrollBar,
                &ScrollingListbox::HideVerticalScrollBar);
}

void listAutoHideScrollbarSetter(RuntimeObjectHeader* list, int32_t, bool autoHide) {
  AsListbox(list)->autoHideScrollbars = autoHide;
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane) return;
  // The new setting goes in before the bars are updated, so that the update can act on it.
  pane->SetAutoHideScrollBars(autoHide);
  pane->UpdateScrollBars();
}

// Bars keep their own thickness until a width above 0 is given.
void listScrollbarWidthSetter(RuntimeObjectHeader* list, int32_t, int32_t width) {
  AsListbox(list)->scrollWidth = width;
  RuntimeListbox* pane = ListboxPaneOf(list);
  // The instance takes any width, but 0 or less stops here: after a width of 12, setting 0 leaves
  // the bars at 12.
  if (!pane || width <= 0) return;
  pane->SetScrollBarThickness(width);
  pane->UpdateScrollBars();
}

void listScrollbarOffsetSetter(RuntimeObjectHeader* list, int32_t, int32_t offset) {
  AsListbox(list)->scrollOffset = offset;
  if (RuntimeListbox* pane = ListboxPaneOf(list)) pane->SetScrollBarEndInset(offset);
}

bool listboxUseFocusRingGetter(RuntimeObjectHeader* list, int32_t) { return AsListbox(list)->useFocusRing != 0; }

void listboxUseFocusRingSetter(RuntimeObjectHeader* list, int32_t, bool useFocusRing) {
  AsListbox(list)->useFocusRing = useFocusRing;
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane) return;
  // The flag is set before FocusRingChanged, which is virtual, so that an override finds the new
  // value.
  pane->mDrawFocusRing = useFocusRing;
  pane->FocusRingChanged();
  pane->RefreshList();
}

void listHierarchicalSetter(RuntimeObjectHeader* list, int32_t, bool hierarchical) {
  AsListbox(list)->hierarchical = hierarchical;
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane) return;
  pane->SetHierarchical(hierarchical);
  pane->RedrawCells(-1, -1);
}

void listHGridLinesSetter(RuntimeObjectHeader* list, int32_t, int32_t style) {
  SetGridLines(list, &ListboxObject::gridLinesHorizontal, style);
}

void listVGridLinesSetter(RuntimeObjectHeader* list, int32_t, int32_t style) {
  SetGridLines(list, &ListboxObject::gridLinesVertical, style);
}

// The pane reads the height from the instance; the one it measured goes.
void listDefaultRowHeightSetter(RuntimeObjectHeader* list, int32_t, int32_t height) {
  AsListbox(list)->defaultRowHeight = height;
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane) return;
  pane->ForgetRowHeight();
  pane->RedrawCells(-1, -1);
}

void ListBorderSetter(RuntimeObjectHeader* list, int32_t, bool border) {
  AsListbox(list)->border = border;
  if (RuntimeListbox* pane = ListboxPaneOf(list)) pane->ListSetBorder(border);
}

int32_t listRowFromXY(RuntimeObjectHeader* list, int32_t x, int32_t y) {
  int32_t row = -1, column = -1;
  // The helper fills in both row and column, and the one not wanted is dropped. A missing pane and
  // a point on no cell both give -1.
  return CellAtPoint(list, x, y, 3386, &row, &column) ? row : -1;
}

int32_t listColFromXY(RuntimeObjectHeader* list, int32_t x, int32_t y) {
  int32_t row = -1, column = -1;
  return CellAtPoint(list, x, y, 3399, &row, &column) ? column : -1;
}

}  // namespace kq
