// The ListBox accessors of columns and the header: the column count, column
// types, alignments, headings, the pressed heading and sort directions.
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "listbox/ListboxAccess.h"
#include "listbox/ListboxAccessors.h"

namespace kq {
namespace {

// The pane when the column is one of its columns, else nil.
RuntimeListbox* PaneWithColumn(RuntimeObjectHeader* list, int32_t column) {
  // The range is tested against the pane's own count and nothing raises here, so a column the pane
  // lacks reads as nil and callers can fall back on the instance's arrays.
  RuntimeListbox* pane = ListboxPaneOf(list);
  return pane && column >= 0 && column < pane->ListColumnCount() ? pane : nullptr;
}

// Before the pane exists, a column of the instance's arrays; raises otherwise.
bool KeptColumn(RuntimeObjectHeader* list, int32_t column) {
  // With the starting columnCount of 1 only column 0 passes. ColumnSetting also lands here when a
  // pane exists but lacks the column, so this check then decides.
  return ListboxCheckRange(column, 0, AsListbox(list)->columnCount - 1);
}

// A column's alignment setting: the pane's for its columns, else the one
// the instance keeps.
template <typename Kept>
int32_t ColumnSetting(RuntimeObjectHeader* list, int32_t column, int32_t (CommonListbox::*read)(int32_t) const,
                      Kept (ListboxObject::*kept)[kListboxColumnSlots]) {
  // The member pointers choose the setting: read is the pane's getter and kept the matching
  // instance array, so alignment and offset share one lookup.
  if (RuntimeListbox* pane = PaneWithColumn(list, column)) return (pane->*read)(column);
  return KeptColumn(list, column) ? (AsListbox(list)->*kept)[column] : 0;
}

// Writes by the same choice as ColumnSetting. The pane receives the full value, while the instance
// narrows it to the array's element type: one byte for alignments, a signed 16-bit number for
// offsets.
template <typename Kept>
void SetColumnSetting(RuntimeObjectHeader* list, int32_t column, int32_t value,
                      void (CommonListbox::*write)(int32_t, int32_t), Kept (ListboxObject::*kept)[kListboxColumnSlots]) {
  if (RuntimeListbox* pane = PaneWithColumn(list, column)) {
    (pane->*write)(column, value);
  } else if (KeptColumn(list, column)) {
    (AsListbox(list)->*kept)[column] = static_cast<Kept>(value);
  }
}

}  // namespace

int32_t listColumnCountGetter(RuntimeObjectHeader* list, int32_t) { return ListboxColumnCountOf(list); }

// Zero means one column; any count past 64, a negative one included, means 64.
void listColumnCountSetter(RuntimeObjectHeader* list, int32_t, int32_t count) {
  // The unsigned cast makes -1 compare as 4294967295, so one test catches both ends: 0 gives 1, 5
  // stays 5, and 65 and -1 give 64. The count thus never exceeds the 64 slots of the per-column
  // arrays.
  const int32_t kept = count == 0 ? 1 : static_cast<uint32_t>(count) <= kListMaxColumns ? count : kListMaxColumns;
  // Stored even without a pane, since ApplyListSettings hands this field to the pane when it is
  // created.
  AsListbox(list)->columnCount = kept;
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane) return;
  // The count goes in first, so that the widths are shared out over the new columns and the redraw
  // shows the result.
  pane->ListSetColumnCount(kept);
  pane->ListRecalculateColumnWidths();
  pane->RedrawCells(-1, -1);
}

// Types are read from the instance even when a pane exists; only the upper limit comes from the
// current column count.
int32_t listColumnTypeGetter(RuntimeObjectHeader* list, int32_t column) {
  if (!ListboxCheckRange(column, 0, ListboxColumnCountOf(list) - 1)) return TypeDefault;
  return AsListbox(list)->columnTypes[column];
}

void listColumnTypeSetter(RuntimeObjectHeader* list, int32_t column, int32_t type) {
  if (!ListboxCheckRange(column, 0, ListboxColumnCountOf(list) - 1)) return;
  // Stored before the pane is told, because ColumnTypesChanged receives just the column and not
  // the new type. One byte is kept, so 258 would be stored as 2.
  AsListbox(list)->columnTypes[column] = static_cast<uint8_t>(type);
  if (RuntimeListbox* pane = ListboxPaneOf(list)) pane->ColumnTypesChanged(column);
}

int32_t listColumnAlignmentGetter(RuntimeObjectHeader* list, int32_t column) {
  return ColumnSetting(list, column, &CommonListbox::ListColumnAlignment, &ListboxObject::columnAlignments);
}

void listColumnAlignmentSetter(RuntimeObjectHeader* list, int32_t column, int32_t alignment) {
  SetColumnSetting(list, column, alignment, &CommonListbox::ListSetColumnAlignment,
                   &ListboxObject::columnAlignments);
}

// The kept offsets are signed 16-bit values, so an offset of -5 set before the pane exists reads
// back as -5.
int32_t listColumnAlignmentOffsetGetter(RuntimeObjectHeader* list, int32_t column) {
  return ColumnSetting(list, column, &CommonListbox::ListColumnAlignmentOffset,
                       &ListboxObject::columnAlignmentOffsets);
}

void listColumnAlignmentOffsetSetter(RuntimeObjectHeader* list, int32_t column, int32_t offset) {
  SetColumnSetting(list, column, offset, &CommonListbox::ListSetColumnAlignmentOffset,
                   &ListboxObject::columnAlignmentOffsets);
}

// The range is wider than for column types: with three columns, -1 to 3 all pass and reach the
// pane unchanged. Without a pane the result is nil.
TULOstring listGetHeading(RuntimeObjectHeader* list, int32_t column) {
  if (!ListboxCheckRange(column, -1, ListboxColumnCountOf(list))) return nullptr;
  RuntimeListbox* pane = ListboxPaneOf(list);
  return pane ? pane->ListGetHeadingText(column) : nullptr;
}

// The instance has no field for headings, so a text set before the pane exists is dropped rather
// than applied later.
void listSetHeading(RuntimeObjectHeader* list, int32_t column, TULOstring text) {
  if (!ListboxCheckRange(column, -1, ListboxColumnCountOf(list))) return;
  if (RuntimeListbox* pane = ListboxPaneOf(list)) pane->ListSetHeadingText(column, text);
}

// Until there is a pane, headingIndex stands for both the sorted column and the heading index, so
// either setter changes what is read here.
int32_t listSortedColumnGetter(RuntimeObjectHeader* list, int32_t) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  return pane ? pane->SortedColumn() : AsListbox(list)->headingIndex;
}

// Takes the column unchecked and presses no heading. A value kept in the instance is different: if
// it names a column when the pane is created, ApplyRowsAndColumns presses that heading.
void listSortedColumnSetter(RuntimeObjectHeader* list, int32_t, int32_t column) {
  if (RuntimeListbox* pane = ListboxPaneOf(list)) {
    pane->SetSortedColumn(column);
  } else {
    AsListbox(list)->headingIndex = column;
  }
}

void listHeadingIndexSetter(RuntimeObjectHeader* list, int32_t, int32_t column) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane) {
    // Kept without a range check; ApplyRowsAndColumns compares it with the pane's column count
    // later and skips it if it does not fit.
    AsListbox(list)->headingIndex = column;
  } else if (ListboxCheckRange(column, -1, pane->ListColumnCount() - 1)) {
    // Pressing a heading sorts: SortColumn and CompareRows may close the window.
    PaneChainHold hold(pane);
    pane->ListSetPressedHeading(column);
  }
}

// Unlike the HeadingIndex setter, this refuses -1 and keeps nothing for later: without a pane the
// press is lost.
void listColumnPressHeader(RuntimeObjectHeader* list, int32_t column) {
  if (!ListboxCheckRange(column, 0, ListboxColumnCountOf(list) - 1)) return;
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane) return;
  // The hold must span the press, which can run handlers that close the window.
  PaneChainHold hold(pane);
  pane->ListSetPressedHeading(column);
}

int32_t listColumnSortDirectionGetter(RuntimeObjectHeader* list, int32_t column) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  // The pane is tested first, so without one any column reads as ascending and no range check
  // takes place.
  if (!pane || !ListboxCheckRange(column, 0, ListboxLastColumnSlot(list))) return kListSortAscending;
  return pane->ListColumnSortDirection(column);
}

void listColumnSortDirectionSetter(RuntimeObjectHeader* list, int32_t column, int32_t direction) {
  if (!ListboxCheckRange(column, -1, ListboxLastColumnSlot(list))) return;
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane) return;
  if (column >= 0) {
    pane->ListSetColumnSortDirection(column, direction, false);
    return;
  }
  // Column -1 means all of them. The loop covers every possible column, not just the present ones,
  // so columns added later have the direction too.
  for (int32_t c = 0; c < kListMaxColumns; ++c) pane->ListSetColumnSortDirection(c, direction, false);
}

void listHasHeadingSetter(RuntimeObjectHeader* list, int32_t, bool hasHeading) {
  AsListbox(list)->hasHeading = hasHeading;
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane) return;
  // Set before the widths and the header are worked on, so that those steps already see the new
  // state.
  pane->mHeaderPresent = hasHeading;
  if (hasHeading) {
    pane->ListRecalculateColumnWidths();
    for (int32_t c = 0; c < kListMaxColumns; ++c) {
      // Each direction is written back as it was read, so the sort order stays the same; just the
      // last argument differs from the ordinary setter's.
      pane->ListSetColumnSortDirection(c, pane->ListColumnSortDirection(c), true);
    }
    // Pressing the sorted column's heading fires HeaderPressed and sorts,
    // and any handler on the way may close the window.
    PaneChainHold hold(pane);
    pane->ListSetPressedHeading(pane->SortedColumn());
    // After a close the pane must not be touched again, so the layout and refresh below are
    // skipped.
    if (hold.ClosedMeanwhile()) return;
  } else {
    pane->ListDestroyHeaderButtons();
  }
  // Both branches come here: the rows are laid out for the header's new state before they are
  // refreshed.
  ListboxRelayOut(pane);
  pane->RefreshList();
}

// A list without a pane or without a header simply has height 0. ListGetHeaderHeight instead
// reports a missing pane as a failure and does not look at mHeaderPresent.
int32_t listGetHeadingHeight(RuntimeObjectHeader* list) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  return pane && pane->mHeaderPresent ? pane->ListHeaderHeight() : 0;
}

int32_t ListGetHeaderHeight(RuntimeObjectHeader* list) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane) {
    ReportFailure(kListboxAccessorsSource, 3417, "lb");
    return 0;
  }
  return pane->ListHeaderHeight();
}

// Columns 0 to 255 may be named, negatives comparing as large; past the
// list's columns the type reads as 0.
int32_t ListGetHeaderType(RuntimeObjectHeader* list, int32_t column) {
  // Tested before the pane is looked up, so a bad column raises even while there is no pane.
  if (static_cast<uint32_t>(column) > 255) {
    RaiseOutOfBoundsException();
    return 0;
  }
  RuntimeListbox* pane = ListboxPaneOf(list);
  return pane ? pane->ListColumnHeaderType(column) : 0;
}

// Accepts -1, which ListGetHeaderType refuses, and passes it to the pane as it is. Without a pane
// the type is not kept.
void ListSetHeaderType(RuntimeObjectHeader* list, int32_t column, int32_t type) {
  if (!ListboxCheckRange(column, -1, 255)) return;
  if (RuntimeListbox* pane = ListboxPaneOf(list)) pane->ListSetHeaderType(column, type);
}

}  // namespace kq
