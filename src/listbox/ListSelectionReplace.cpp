/*
 * Swaps a list's selection ranges for new ones between one pair of delegate calls, which are left
 * out while notifications are nested.
 */
#include "listbox/ListSelectionReplace.h"

namespace kq {

void ListReplaceSelection(NuListbox* list, const int32_t* rows, int32_t count) {
  NuListboxDelegate* delegate = list->mListDelegate;
  const bool notify = delegate && list->mNotifyNesting == 0;
  if (notify) delegate->SelectionChanging(list);
  const uint8_t silent = list->mSilentDeselect;
  list->mSilentDeselect = 1;
  list->NuListboxClearSelection();
  // Puts back the earlier value, not zero, so a caller's own silence outlasts this call.
  list->mSilentDeselect = silent;
  list->mSelectionEdited = 1;
  NuListboxSelectionRange** tail = &list->mRanges;
  NuListboxSelectionRange* run = nullptr;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t row = rows[i];
    // Rows 3, 4, 4, 6 give 3 with count 2 and 6 with count 1; the repeated 4 is below the run's
    // end, 5.
    if (row < 0 || row >= list->mRowCount || (run && row < run->first + run->count)) continue;
    if (run && row == run->first + run->count) {
      ++run->count;
      continue;
    }
    run = new NuListboxSelectionRange{nullptr, row, 1};
    *tail = run;
    tail = &run->next;
  }
  if (notify) delegate->SelectionChanged(list);
}

}  // namespace kq
