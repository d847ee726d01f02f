// The ListBox instance's life: its constructor and destructor, and the pane
// that CreatePane makes from every property the instance kept until then.
#include "controls/ControlTextStyle.h"
#include "listbox/ListboxAccess.h"
#include "listbox/ListboxAccessors.h"
#include "listbox/ListboxClass.h"

namespace kq {
namespace {

// Gives a new instance its starting values, turns its kept properties into a live pane, and
// releases what it holds at the end. ListboxCreatePane stores the new pane in the instance first,
// because later steps call ordinary property setters that receive only the list and must find the
// pane through it. Scroll and list settings come next, including the column count that the widths,
// heading and alignments depend on. Bound rows, the selection rule and the data source binding
// follow once the columns are ready.
RuntimeListbox* MakePane(RuntimeObjectHeader* list) {
  ListboxObject* self = AsListbox(list);
  const ControlObject& base = self->control;
  const ControlTextStyle style(self->textFont, self->textSize, self->bold, self->italic, self->underline,
                               self->textUnit);
  auto* pane = new RuntimeListbox(list, base.windowPane, base.tabPanelIndex,
                                  Rect{base.top, base.left, base.bottom, base.right}, &style.Style());
  self->control.pane = pane;
  RuntimeObjectHeader* parent = base.parentControl;
  // The parent is linked only if its own pane already exists; otherwise the new pane is left
  // without this link.
  if (parent && AsControlObject(parent)->pane) pane->SetParent(AsControlObject(parent)->pane);
  return pane;
}

void ApplyScrollSettings(ListboxObject* self, RuntimeListbox* pane) {
  // A width of 0 or less leaves the pane's own thickness alone. A new thickness changes the room
  // for columns, so their positions are computed again.
  if (self->scrollWidth > 0) {
    pane->SetScrollBarThickness(self->scrollWidth);
    pane->ListComputeColumnPositions();
  }
  pane->SetScrollBarEndInset(self->scrollOffset);
  pane->mHorizontalScroll = self->scrollPositionX;
}

void ApplyListSettings(ListboxObject* self, RuntimeListbox* pane) {
  pane->SetHierarchical(self->hierarchical == 1);
  pane->mHeaderPresent = self->hasHeading;
  pane->mDrawFocusRing = self->useFocusRing;
  pane->mMultipleSelection = (self->selectionType & 0xFF) != 0;
  // Must come before ApplyRowsAndColumns, whose width setter and heading test both ask the pane
  // for its count.
  pane->ListSetColumnCount(self->columnCount);
  if (self->scrollBarVertical) pane->ShowVerticalScrollBar();
  pane->SetColumnsResizable(self->columnsResizable != 0);
  if (!self->control.enabled) pane->BroadcastState(kPaneStateDisable);
  if (!self->control.visible) pane->BroadcastState(kPaneStateHide);
  pane->mEnableDrag = self->enableDrag;
  pane->mEnableDragReorder = self->enableDragReorder;
}

void ApplyRowsAndColumns(RuntimeObjectHeader* list, RuntimeListbox* pane) {
  ListboxObject* self = AsListbox(list);
  if (StringLength(self->initialValue) != 0) pane->Store().SetInitialValue(self->initialValue);
  // The pane exists now, so the setter applies the kept text instead of storing it. With three
  // columns, "50, 100" gives the third "1*", and an empty text gives "1*" to each.
  listColumnWidthsSetter(list, 0, self->columnWidths);
  // No heading of a new header is pressed yet, whichever the column layer
  // stores: HeadingIndex 0 must press heading 0 too.
  pane->mPressedHeading = -1;
  // Checked here because the setter would raise for a stale index: with three columns, a kept 5 is
  // passed over quietly, and so is -1.
  if (self->headingIndex >= 0 && self->headingIndex < pane->ListColumnCount()) {
    listHeadingIndexSetter(list, 0, self->headingIndex);
  }
  pane->NuListboxSetScrollPosition(self->scrollPosition);
  if (self->scrollBarHorizontal) {
    pane->ShowHorizontalScrollBar();
    // The horizontal position was set before any bar was shown, so the bar is brought in line with
    // it here.
    if (Scroller* bar = pane->HorizontalBar()) bar->ScrollerSetValue(pane->mHorizontalScroll);
  }
  pane->SetAutoHideScrollBars(self->autoHideScrollbars != 0);
  pane->UpdateScrollBars();
  // Runs over all 64 slots, so a column added later already has the alignment that was kept for
  // it.
  for (int32_t column = 0; column < kListboxColumnSlots; ++column) {
    pane->ListSetColumnAlignment(column, self->columnAlignments[column]);
    pane->ListSetColumnAlignmentOffset(column, self->columnAlignmentOffsets[column]);
  }
}

}  // namespace

void listboxConstructor(RuntimeObjectHeader* list) {
  ListboxObject* self = AsListbox(list);
  // At least one column is needed for column settings to work before the pane exists: with 0,
  // KeptColumn would accept no column.
  self->columnCount = 1;
  self->lastIndex = -1;
  self->border = 1;
}

void listboxDestructor(RuntimeObjectHeader* list) {
  ListboxObject* self = AsListbox(list);
  ObjectListClear(&self->gotFocusReceivers);
  ObjectListClear(&self->lostFocusReceivers);
  for (TULOstring* field :
       {&self->textFont, &self->initialValue, &self->columnWidths, &self->dataSource, &self->dataField}) {
    StringRelease(*field);
    *field = nullptr;
  }
  // A provider that outlives the list must not keep telling it of its rows.
  ListboxUnbindDataSource(list);
}

// Properties set before the window opened apply here, in this order.
void ListboxCreatePane(RuntimeObjectHeader* list) {
  ListboxObject* self = AsListbox(list);
  self->paneCreated = 1;
  RuntimeListbox* pane = MakePane(list);
  ApplyScrollSettings(self, pane);
  ApplyListSettings(self, pane);
  ApplyRowsAndColumns(list, pane);
  if (self->boundData) listListDataReload(list);
  listRequiresSelectionSetter(list, 0, self->requiresSelection != 0);
  // The binding gets its source name before it is told to bind.
  DataSourceBindingSetName(&pane->mBinding, self->dataSource);
  DataSourceBindingBind(&pane->mBinding);
}

}  // namespace kq
