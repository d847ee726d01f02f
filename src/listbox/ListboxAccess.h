// What the ListBox accessors share: the instance's pane, whether the list is
// bound to a data provider, and the index checks that raise.
#pragma once

#include <cstdint>

#include "listbox/ListboxObject.h"
#include "listbox/RuntimeListbox.h"
#include "ui/PaneChainHold.h"

namespace kq {

// Nil while the list has no pane.
inline RuntimeListbox* ListboxPaneOf(RuntimeObjectHeader* list) {
  SubPane* pane = AsListbox(list)->control.pane;
  return pane ? static_cast<RuntimeListbox*>(pane) : nullptr;
}

// While bound, the rows come from the provider and stored cells stay as they are.
inline bool ListboxIsBound(RuntimeObjectHeader* list) { return AsListbox(list)->boundData != nullptr; }

// The pane's column count, else the instance's.
int32_t ListboxColumnCountOf(RuntimeObjectHeader* list);
// The last column an accessor that reaches one past the columns may name:
// the column count, but never past the 64 column records the list keeps.
int32_t ListboxLastColumnSlot(RuntimeObjectHeader* list);

// True for a row of the list; raises OutOfBoundsException otherwise.
bool ListboxCheckRow(RuntimeListbox* pane, int32_t row);
// True for a row of the list and a column from 0 to last; raises otherwise.
bool ListboxCheckCell(RuntimeListbox* pane, int32_t row, int32_t column, int32_t last);
// True when first <= value <= last; raises otherwise.
bool ListboxCheckRange(int32_t value, int32_t first, int32_t last);

// Every row goes, the list layer's rows of a bound list too.
void ListboxDeleteAllRows(RuntimeListbox* pane);

// Re-applies the pane's own bounds, which lays the header, rows and bars out again.
inline void ListboxRelayOut(RuntimeListbox* pane) {
  const Rect bounds = pane->mBounds;
  pane->SetBounds(bounds, true);
}

// Where the accessors' assertions say they are.
constexpr const char* kListboxAccessorsSource = "../Common/RuntimeListboxAccessors";

}  // namespace kq
