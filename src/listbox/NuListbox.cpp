// The rows' selection as unmerged ranges, with the notifications around each
// change, and the rows' count as rows are inserted and removed.
#include "listbox/NuListbox.h"

#include <algorithm>

#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {

void NuListboxDelegate::DoubleClick(NuListbox*) {}
void NuListboxDelegate::SelectionChanging(NuListbox*) {}
void NuListboxDelegate::SelectionChanged(NuListbox*) {}
void NuListboxDelegate::ContentScrolled(NuListbox*, int32_t) {}
bool NuListboxDelegate::DragReorderRows(int32_t, int32_t) { return false; }

namespace {

constexpr const char* kNuListboxSource = "../Common/NuListbox";

NuListboxSelectionRange* NewRange(NuListboxSelectionRange* next, int32_t first, int32_t count) {
  return new NuListboxSelectionRange{next, first, count};
}

}  // namespace

// The click tracker belongs to the list, which deletes it in the destructor. The delegate and the
// provider are only pointed to and must outlive their use here.
NuListbox::NuListbox(NuListboxDelegate* delegate, NuListboxProvider* provider, SubPane* parent, int32_t panelIndex,
                     const Rect& bounds, bool constantRowHeight, bool multipleSelection)
    : ScrollingListbox(parent, panelIndex, bounds),
      mClickTracker(new NuListboxClickTracker),
      mConstantRowHeight(constantRowHeight),
      mProvider(provider),
      mMultipleSelection(multipleSelection),
      mListDelegate(delegate) {
  if (!provider) ReportFailure(kNuListboxSource, 0, "mProvider");
}

NuListbox::~NuListbox() {
  while (NuListboxSelectionRange* range = mRanges) {
    // The head moves on before the range is deleted, as its next pointer can't be read afterwards.
    mRanges = range->next;
    delete range;
  }
  delete mClickTracker;
}

void NuListbox::NotifyChanging() {
  // Silent while the nesting count is above 0, so code that raises it around several changes can
  // have them reported as one pair.
  if (mListDelegate && mNotifyNesting == 0) mListDelegate->SelectionChanging(this);
}

void NuListbox::NotifyChanged() {
  if (mListDelegate && mNotifyNesting == 0) mListDelegate->SelectionChanged(this);
}

int32_t NuListbox::NuListboxSelectedCount() const {
  int32_t count = 0;
  // Adding up the counts is right only because ranges never overlap; touching ranges do no harm.
  for (const NuListboxSelectionRange* range = mRanges; range; range = range->next) count += range->count;
  return count;
}

bool NuListbox::NuListboxIsRowSelected(int32_t row) const {
  for (const NuListboxSelectionRange* range = mRanges; range; range = range->next) {
    if (row >= range->first && row - range->first < range->count) return true;
  }
  return false;
}

// Ranges are in no order, as a new one may go to the head of the chain, so the whole chain is
// searched for the lowest start.
int32_t NuListbox::NuListboxFirstSelectedRow() const {
  int32_t first = -1;
  for (const NuListboxSelectionRange* range = mRanges; range; range = range->next) {
    if (first < 0 || range->first < first) first = range->first;
  }
  return first;
}

int32_t NuListbox::NuListboxLastSelectedRow() const {
  int32_t last = -1;
  for (const NuListboxSelectionRange* range = mRanges; range; range = range->next) {
    last = std::max(last, range->first + range->count - 1);
  }
  return last;
}

bool NuListbox::NuListboxNextSelectedRow(int32_t* row) const {
  bool found = false;
  int32_t next = 0;
  for (const NuListboxSelectionRange* range = mRanges; range; range = range->next) {
    const int32_t last = range->first + range->count - 1;
    if (last <= *row) continue;
    // With *row at 5, a range over 3 to 8 offers 6 and one over 10 to 12 offers 10; the smaller
    // wins. Starting from -1 walks all selected rows in rising order.
    const int32_t candidate = std::max(range->first, *row + 1);
    if (!found || candidate < next) next = candidate;
    found = true;
  }
  if (found) *row = next;
  return found;
}

void NuListbox::NuListboxSetRowSelected(int32_t row, bool selected) {
  // Returning when the state already matches keeps ranges from overlapping, and guarantees that
  // the search below finds a range when deselecting.
  if (row < 0 || row >= mRowCount || NuListboxIsRowSelected(row) == selected) return;
  NotifyChanging();
  mSelectionEdited = 1;
  if (selected) {
    NuListboxSelectionRange* range = mRanges;
    for (; range; range = range->next) {
      if (row == range->first - 1) {
        range->first = row;
        ++range->count;
        break;
      }
      if (row == range->first + range->count) {
        ++range->count;
        break;
      }
    }
    // A null range means the loop found no neighbour to extend. Only the first neighbour grows:
    // with 2 to 3 and 5 to 6 selected, adding 4 gives touching ranges, not one.
    if (!range) mRanges = NewRange(mRanges, row, 1);
  } else {
    // The walk needs no end test because the row is known to be selected. Keeping the address of
    // the link lets the head be unlinked like any other range.
    NuListboxSelectionRange** link = &mRanges;
    while (!((*link)->first <= row && row - (*link)->first < (*link)->count)) link = &(*link)->next;
    NuListboxSelectionRange* range = *link;
    const int32_t last = range->first + range->count - 1;
    if (row == range->first) {
      ++range->first;
      --range->count;
    } else if (row == last) {
      --range->count;
    } else {
      // A row in the middle splits the range: taking 5 out of 2 to 8 leaves 2 to 4 and adds 6 to
      // 8.
      range->count = row - range->first;
      range->next = NewRange(range->next, row + 1, last - row);
    }
    if (range->count == 0) {
      *link = range->next;
      delete range;
    }
  }
  InvalidateRow(row);
  NotifyChanged();
}

void NuListbox::NuListboxSelectRange(int32_t from, int32_t to) {
  const bool fromValid = from >= 0 && from < mRowCount, toValid = to >= 0 && to < mRowCount;
  if (fromValid && toValid) {
    // The ends may come in either order. Each newly selected row sends its own pair of
    // notifications unless the nesting count is raised.
    for (int32_t row = std::min(from, to); row <= std::max(from, to); ++row) NuListboxSetRowSelected(row, true);
  } else if (fromValid || toValid) {
    NuListboxSetRowSelected(fromValid ? from : to, true);
  }
}

void NuListbox::NuListboxClearSelection() {
  NuListboxSelectionRange* range = mRanges;
  if (range) mSelectionEdited = 1;
  // The chain is detached first, so the selection already reads as empty while rows are
  // invalidated. No notification is sent from here; callers do that around the call.
  mRanges = nullptr;
  while (range) {
    NuListboxSelectionRange* next = range->next;
    if (!mSilentDeselect) {
      for (int32_t i = 0; i < range->count; ++i) InvalidateRow(range->first + i);
    }
    delete range;
    range = next;
  }
}

bool NuListbox::SelectionIsOnly(int32_t row) const {
  // For a row outside the list the question becomes whether nothing is selected.
  if (row < 0 || row >= mRowCount) return !mRanges;
  return mRanges && !mRanges->next && mRanges->first == row && mRanges->count == 1;
}

void NuListbox::NuListboxSetListIndex(int32_t row, bool scroll) {
  const bool valid = row >= 0 && row < mRowCount;
  // Worked out before the clearing, which sets mSelectionEdited whenever a range existed. Choosing
  // row 4 when it is already alone selected thus leaves the flag as it was, once it is written
  // back below.
  const bool edited = mSelectionEdited || !SelectionIsOnly(row);
  NotifyChanging();
  NuListboxClearSelection();
  mSelectionEdited = edited;
  if (valid) {
    mRanges = NewRange(nullptr, row, 1);
    if (!mSilentDeselect) {
      InvalidateRow(row);
      if (scroll) NuListboxScrollRowIntoView(row);
    }
  }
  NotifyChanged();
}

void NuListbox::NuListboxSelectAll() {
  if (!mMultipleSelection) return;
  // Only the head range is tested, so a full selection made of several ranges is still replaced by
  // a single one.
  if (mRanges && mRanges->first == 0 && mRanges->count >= mRowCount) return;
  NotifyChanging();
  NuListboxClearSelection();
  mSelectionEdited = 1;
  if (mRowCount > 0) mRanges = NewRange(nullptr, 0, mRowCount);
  InvalidateRows(-1, -1);
  NotifyChanged();
}

void NuListbox::NuListboxInsertRows(int32_t index, int32_t count) {
  mRowCount += count;
  for (NuListboxSelectionRange* range = mRanges; range; range = range->next) {
    if (range->first >= index) {
      range->first += count;
    } else if (index < range->first + range->count) {
      // Inserted rows are not selected, so a range around them is split: with 2 to 6 selected, 3
      // rows inserted at 4 leave 2 to 3 and 7 to 9.
      const int32_t after = range->first + range->count - index;
      range->count = index - range->first;
      range->next = NewRange(range->next, index + count, after);
      // Steps onto the new second half so that the loop passes it by; otherwise it would be
      // shifted a second time, from 7 to 10.
      range = range->next;
    }
  }
  mScrollBarUpdatePending = 1;
  RowsChanged(index);
}

void NuListbox::NuListboxRemoveRows(int32_t index, int32_t count) {
  if (count <= 0) return;
  const int32_t end = index + count;
  bool overlapped = false;
  NuListboxSelectionRange** link = &mRanges;
  while (NuListboxSelectionRange* range = *link) {
    const int32_t first = range->first, last = range->first + range->count;  // last excluded
    if (first >= end) {
      range->first -= count;
      link = &range->next;
      continue;
    }
    if (last <= index) {
      link = &range->next;
      continue;
    }
    if (!overlapped && mListDelegate) mListDelegate->SelectionChanging(this);
    overlapped = true;
    mSelectionEdited = 1;
    // The selected rows beyond the removed ones. With 2 to 8 selected, removing 3 rows at 4 gives
    // 2: old rows 7 and 8, which become 4 and 5.
    const int32_t after = last > end ? last - end : 0;
    if (first < index) {
      range->count = index - first;
      if (after > 0) {
        range->next = NewRange(range->next, index, after);
        // The new piece is already in the new numbering, so it is skipped; another pass would trim
        // it again.
        link = &range->next->next;
      } else {
        link = &range->next;
      }
      continue;
    }
    if (after > 0) {
      // The front of the range is gone, and what is left slides up to the removal point.
      range->first = index;
      range->count = after;
      link = &range->next;
      continue;
    }
    *link = range->next;
    // The link stays put, as it now points to the following range, which is still to be looked at.
    delete range;
  }
  // The count drops before the notification, so a handler sees the new number of rows.
  mRowCount -= count;
  if (overlapped) NotifyChanged();
  mScrollBarUpdatePending = 1;
  RowsChanged(index);
}

}  // namespace kq
