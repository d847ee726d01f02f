// The ListBox accessors of whole rows: adding, inserting and removing them,
// their text, picture, tag and disclosure state, and sorting.
#include <algorithm>

#include "kernel/exceptions/RuntimeAssert.h"
#include "listbox/ListboxAccess.h"
#include "listbox/ListboxAccessors.h"

namespace kq {
namespace {

// Rows come from the provider while bound; nothing is added then.
ListRowStore* StoreForNewRows(RuntimeObjectHeader* list) {
  // Null stands for both a missing pane and a bound list, so AddRow and InsertRow need one test
  // and then leave the list alone, lastIndex included.
  RuntimeListbox* pane = ListboxPaneOf(list);
  return pane && !ListboxIsBound(list) ? &pane->Store() : nullptr;
}

void AddRow(RuntimeObjectHeader* list, TULOstring text, bool folder) {
  ListRowStore* store = StoreForNewRows(list);
  if (!store) return;
  const int32_t index = store->AddRow(text, folder);
  // A negative index from the store means no new row to remember, and lastIndex stays as it was.
  if (index >= 0) AsListbox(list)->lastIndex = index;
}

void InsertRow(RuntimeObjectHeader* list, int32_t row, TULOstring text, int32_t indent, bool folder) {
  ListRowStore* store = StoreForNewRows(list);
  if (!store) return;
  // The depth is handed over as 16 bits, so the indent is clamped before the cast: -3 becomes 0
  // and 70000 becomes 65535. A bare cast would wrap 70000 to 4464.
  const auto depth = static_cast<uint16_t>(std::clamp<int32_t>(indent, 0, UINT16_MAX));
  // The row goes to the store unchecked, not through PaneWithRow, and lastIndex then takes the
  // index the store returns rather than the row asked for.
  const int32_t index = store->InsertRow(row, text, folder, depth);
  if (index >= 0) AsListbox(list)->lastIndex = index;
}

// The pane of a list whose row exists; raises for a missing row.
RuntimeListbox* PaneWithRow(RuntimeObjectHeader* list, int32_t row) {
  // The row is checked only when there is a pane, so a list without one gives null and raises
  // nothing.
  RuntimeListbox* pane = ListboxPaneOf(list);
  return pane && ListboxCheckRow(pane, row) ? pane : nullptr;
}

}  // namespace

// The accessors below fire the list's handlers, which may close its window:
// the pane is held until they are done with it, as on the user's paths.
void RuntimeListEmpty(RuntimeObjectHeader* list) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane) return;
  PaneChainHold hold(pane);
  ListboxDeleteAllRows(pane);
}

void RuntimeListAddRow(RuntimeObjectHeader* list, TULOstring text) { AddRow(list, text, false); }

void RuntimeListAddParent(RuntimeObjectHeader* list, TULOstring text) { AddRow(list, text, true); }

void RuntimeListInsertRow(RuntimeObjectHeader* list, int32_t row, TULOstring text, int32_t indent) {
  InsertRow(list, row, text, indent, false);
}

void RuntimeListInsertParent(RuntimeObjectHeader* list, int32_t row, TULOstring text, int32_t indent) {
  InsertRow(list, row, text, indent, true);
}

void RuntimeRemoveRow(RuntimeObjectHeader* list, int32_t row) {
  RuntimeListbox* pane = PaneWithRow(list, row);
  // The row has been checked by now, so a missing row raises even on a bound list, where the
  // removal itself is then ignored.
  if (!pane || ListboxIsBound(list)) return;
  PaneChainHold hold(pane);
  pane->Store().RemoveRow(row);
}

int32_t listCountGetter(RuntimeObjectHeader* list, int32_t) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  return pane ? pane->NuListboxRowCount() : 0;
}

// Read from the instance, so it needs no pane; AddRow and InsertRow write it.
int32_t listLastIndexGetter(RuntimeObjectHeader* list, int32_t) { return AsListbox(list)->lastIndex; }

TULOstring RuntimeGetRow(RuntimeObjectHeader* list, int32_t row) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  // No ListboxCheckRow here: a missing row is left to the store, whereas RuntimeSetRow raises for
  // it.
  return pane ? pane->Store().CellRangeText(row, 0, true) : nullptr;
}

void RuntimeSetRow(RuntimeObjectHeader* list, int32_t row, TULOstring text) {
  // The bound test comes before the row check, so a bound list ignores the call even for a missing
  // row.
  if (ListboxIsBound(list)) return;
  if (RuntimeListbox* pane = PaneWithRow(list, row)) pane->Store().SetCellText(row, 0, text, false);
}

TULOstring listTextGetter(RuntimeObjectHeader* list, int32_t) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  // The lowest selected row is the one used: with rows 7 and 3 selected, row 3. No pane and no
  // selection both give -1, and the result is then null.
  const int32_t row = pane ? pane->NuListboxFirstSelectedRow() : -1;
  return row >= 0 ? RuntimeGetRow(list, row) : nullptr;
}

void listTextSetter(RuntimeObjectHeader* list, int32_t, TULOstring text) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  const int32_t row = pane ? pane->NuListboxFirstSelectedRow() : -1;
  // Without a selected row the text is dropped. RuntimeSetRow makes its own bound test.
  if (row >= 0) RuntimeSetRow(list, row, text);
}

void RuntimeListInitialValueSetter(RuntimeObjectHeader* list, int32_t, TULOstring text) {
  // The instance keeps the text with or without a pane; the store hears of it only when there is a
  // pane.
  StringAssign(&AsListbox(list)->initialValue, &text);
  if (RuntimeListbox* pane = ListboxPaneOf(list)) pane->Store().SetInitialValue(text);
}

RuntimeObjectHeader* listGetRowPicture(RuntimeObjectHeader* list, int32_t row) {
  if (ListboxIsBound(list)) return nullptr;
  RuntimeListbox* pane = PaneWithRow(list, row);
  RuntimeObjectHeader* picture = pane ? pane->Store().CellPicture(row, 0) : nullptr;
  // A picture that is found is locked before it is handed back; null skips the lock.
  if (picture) RuntimeLockObject(picture);
  return picture;
}

void listSetRowPicture(RuntimeObjectHeader* list, int32_t row, RuntimeObjectHeader* picture) {
  if (ListboxIsBound(list)) return;
  if (RuntimeListbox* pane = PaneWithRow(list, row)) pane->Store().SetCellPicture(row, 0, picture);
}

RuntimeObjectHeader* ListGetRowTag(RuntimeObjectHeader* list, int32_t row) {
  RuntimeListbox* pane = PaneWithRow(list, row);
  // Unlike the picture accessors, this one checks the row before the binding, so a missing row
  // raises on a bound list too.
  RowEntry* entry = pane && !ListboxIsBound(list) ? pane->Store().RowAt(row) : nullptr;
  RuntimeObjectHeader* tag = entry ? entry->tag : nullptr;
  if (tag) RuntimeLockObject(tag);
  return tag;
}

void ListSetRowTag(RuntimeObjectHeader* list, int32_t row, RuntimeObjectHeader* tag) {
  RuntimeListbox* pane = PaneWithRow(list, row);
  RowEntry* entry = pane && !ListboxIsBound(list) ? pane->Store().RowAt(row) : nullptr;
  // The entry's field is passed by address, so the tag it held is replaced in place.
  if (entry) ReplaceHeldObject(&entry->tag, tag);
}

bool listGetExpanded(RuntimeObjectHeader* list, int32_t row) {
  RuntimeListbox* pane = PaneWithRow(list, row);
  return pane && pane->Store().RowIsExpanded(row);
}

void listSetExpanded(RuntimeObjectHeader* list, int32_t row, bool expanded) {
  RuntimeListbox* pane = PaneWithRow(list, row);
  if (!pane) return;
  PaneChainHold hold(pane);
  // The two directions take different paths: expanding goes straight to the store, collapsing goes
  // through the pane.
  if (expanded) {
    pane->Store().ExpandRow(row);
  } else {
    pane->CollapseRow(row);
  }
}

int32_t ListGetRowHeight(RuntimeObjectHeader* list) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane) {
    // A missing pane is reported as a failure here, where the other accessors of rows quietly
    // return a default.
    ReportFailure(kListboxAccessorsSource, 3430, "lb");
    return 0;
  }
  return pane->RowHeight(-1);
}

void RuntimeListResort(RuntimeObjectHeader* list) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane) return;
  PaneChainHold hold(pane);
  pane->SortBySortedColumn();
}

}  // namespace kq
