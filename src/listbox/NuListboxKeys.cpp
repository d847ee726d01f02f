// The navigation keys: Home, End, Page Up, Page Down and the arrows move the
// selection and scroll; Shift with an arrow extends a multiple selection.
#include <algorithm>

#include "listbox/NuListbox.h"

namespace kq {
namespace {

enum NavigationCharacter : uint32_t {
  kKeyHome = 1,
  kKeyEnd = 4,
  kKeyPageUp = 11,
  kKeyPageDown = 12,
  kKeyLeft = 28,
  kKeyRight = 29,
  kKeyUp = 30,
  kKeyDown = 31,
};

}  // namespace

// Without extend the result depends on how many rows are selected: several collapse to the first
// of them without moving, a single one gives way to the row above, and with none selected row 0 is
// taken. With extend on a multiple-selection list the row above the first selected one is added
// and the others stay.
void NuListbox::MoveSelectionUp(bool extend) {
  const int32_t count = NuListboxSelectedCount(), first = NuListboxFirstSelectedRow();
  if (mMultipleSelection && extend) {
    // Extending needs a selected row to grow from, so with none selected this does nothing, where
    // the plain arrow would pick row 0.
    if (count < 1 || first < 1) return;
    NuListboxScrollRowIntoView(first - 1);
    NuListboxSetRowSelected(first - 1, true);
    mAnchor = first - 1;
  } else if (count > 1) {
    NuListboxScrollRowIntoView(first);
    SelectOnly(first, true);
  } else if (count == 1) {
    if (first <= 0) return;
    NuListboxScrollRowIntoView(first - 1);
    SelectOnly(first - 1, true);
  } else if (mRowCount > 0) {
    NuListboxScrollRowIntoView(0);
    SelectOnly(0, true);
  }
}

void NuListbox::MoveSelectionDown(bool extend) {
  const int32_t count = NuListboxSelectedCount(), last = NuListboxLastSelectedRow();
  if (mMultipleSelection && extend) {
    // The last row is mRowCount - 1, so with 10 rows and row 9 selected there is nothing further
    // down to add.
    if (count < 1 || last + 1 >= mRowCount) return;
    NuListboxScrollRowIntoView(last + 1);
    NuListboxSetRowSelected(last + 1, true);
    mAnchor = last + 1;
  } else if (count > 1) {
    NuListboxScrollRowIntoView(last);
    SelectOnly(last, true);
  } else if (count == 1) {
    if (last + 1 >= mRowCount) return;
    NuListboxScrollRowIntoView(last + 1);
    SelectOnly(last + 1, true);
  } else if (mRowCount > 0) {
    NuListboxScrollRowIntoView(0);
    SelectOnly(0, true);
  }
}

// True means the key was used here; false leaves it to the caller, as for any key held with
// Command.
bool NuListbox::KeyDown(uint32_t character, int32_t, uint16_t modifiers) {
  if (modifiers & kModifierCommand) return false;
  const int32_t visible = VisibleRowCount();
  const int32_t top = NuListboxScrollPosition();
  switch (character) {
    case kKeyHome:
      if (mVerticalBar) {
        mVerticalBar->ScrollerSetValue(0);
      } else {
        NuListboxSetScrollPosition(0);
      }
      SelectOnly(0, false);
      return true;
    case kKeyEnd:
      if (mVerticalBar) {
        mVerticalBar->ScrollerSetValue(mVerticalBar->ScrollerGetMaximum());
      } else {
        NuListboxSetScrollPosition(std::max(mRowCount - visible, 0));
      }
      SelectOnly(mRowCount - 1, false);
      return true;
    case kKeyPageUp:
      // Paging scrolls once the anchor is at or above the top row; until then the key just moves
      // the selection to the top row. With top 20 and 10 visible rows the new top is 11, so the
      // old top row stays in view as the last one.
      if (top >= mAnchor) {
        const int32_t row = std::max(top - visible + 1, 0);
        NuListboxSetScrollPosition(row);
        SelectOnly(row, true);
      } else {
        SelectOnly(top, false);
      }
      return true;
    case kKeyPageDown: {
      // With top 20 and 10 visible rows, bottom is 29. An anchor at 29 or beyond makes row 29 the
      // requested top and selects row 38; an anchor above it moves the selection to row 29 without
      // scrolling. Both are held to the last row.
      const int32_t bottom = top + visible - 1;
      if (bottom <= mAnchor) {
        NuListboxSetScrollPosition(std::min(bottom, mRowCount - 1));
        SelectOnly(std::min(bottom + visible - 1, mRowCount - 1), true);
      } else {
        SelectOnly(std::min(bottom, mRowCount - 1), false);
      }
      return true;
    }
    case kKeyUp:
      MoveSelectionUp(modifiers & kModifierShift);
      return true;
    case kKeyDown:
      MoveSelectionDown(modifiers & kModifierShift);
      return true;
    // The keys count as handled although nothing moves, so the caller does not pass them on.
    case kKeyLeft:
    case kKeyRight:
      return true;
    default:
      return false;
  }
}

// The window hands the focus pane its keys here.
bool NuListbox::KeyDownCode(uint32_t code, int32_t keyCode, uint16_t modifiers) {
  return KeyDown(code, keyCode, modifiers);
}

}  // namespace kq
