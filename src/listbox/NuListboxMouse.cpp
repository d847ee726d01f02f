// Clicks, Shift- and Control-clicks, double clicks, drags across rows and
// divider drags. A press raises the notification nesting until its release,
// so that the whole press gives one pair of selection notifications.
#include <algorithm>
#include <cstdlib>

#include "kernel/application/Application.h"
#include "listbox/CommonListboxHeader.h"
#include "listbox/NuListbox.h"
#include "ui/PaneMouse.h"
#include "ui/PaneSlots.h"
#include "ui/SmallExportsApp.h"

namespace kq {

// Compares the press with the previous one, then stores it as the new previous press whatever the
// outcome. It must therefore run once per press: a second call would compare the press with
// itself.
bool NuListbox::IsDoubleClick(int32_t x, int32_t y, uint16_t modifiers) {
  NuListboxClickTracker& last = *mClickTracker;
  const uint32_t now = static_cast<uint32_t>(CurrentEventTicks());
  const bool contextual = IsCMMClick();
  // Widened to 64 bits before subtracting, so that coordinates far apart cannot overflow.
  const int64_t dx = std::llabs(static_cast<int64_t>(x) - last.lastX);
  const int64_t dy = std::llabs(static_cast<int64_t>(y) - last.lastY);
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives
  // 0x20, or 32 ticks.
  last.isDouble = modifiers == last.lastModifiers && now - last.lastTime < GetDoubleClickTicks() &&
                  contextual == static_cast<bool>(last.lastContextual) && dx <= last.toleranceX &&
                  dy <= last.toleranceY;
  last.lastX = x;
  last.lastY = y;
  last.lastTime = now;
  last.lastModifiers = modifiers;
  last.lastContextual = contextual;
  return last.isDouble;
}

// Makes the row the whole selection and the anchor. A row that already is the whole selection is
// not set again, so at most it is scrolled into view. The anchor is -1 while the selection changes
// and takes the row last.
void NuListbox::SelectOnly(int32_t row, bool scroll) {
  mAnchor = -1;
  if (!SelectionIsOnly(row)) {
    NuListboxSetListIndex(row, scroll);
  } else if (scroll && !mSilentDeselect) {
    NuListboxScrollRowIntoView(row);
  }
  mAnchor = row;
}

void NuListbox::SelectClickedRow(int32_t row, uint16_t modifiers) {
  const bool shift = modifiers & kModifierShift, control = modifiers & kModifierControl;
  // With nothing selected a modified click acts as a plain one, since there is no selection to
  // extend or toggle.
  if (!mMultipleSelection || !mRanges || (!control && !shift)) {
    mShiftAnchor = row;
    SelectOnly(row, false);
  } else if (!control) {
    // Shift replaces the selection with the range from mShiftAnchor to the row. The shift anchor
    // is left alone, so a click on 3 and then Shift-clicks on 7 and 5 select 3 to 7 and then 3 to
    // 5.
    mAnchor = -1;
    NuListboxClearSelection();
    NuListboxSelectRange(mShiftAnchor, row);
    mAnchor = row;
  } else if (shift) {
    // Shift with Control adds the range from the last clicked row and clears nothing first.
    NuListboxSelectRange(mLastClickedRow, row);
  } else {
    mAnchor = -1;
    const bool selected = NuListboxIsRowSelected(row);
    const bool keep = mRequiresSelection && NuListboxSelectedCount() < 2;
    const bool wanted = keep ? selected : !selected;
    // Set when this click took the row out of the selection; DragSelect then deselects the rows
    // the drag crosses instead of selecting them.
    mDeselectDrag = selected && !wanted;
    NuListboxSetRowSelected(row, wanted);
    mAnchor = row;
  }
  // DragSelect starts from this row, and MouseDown compares it with the row of a double click's
  // second press.
  mLastClickedRow = row;
}

bool NuListbox::MouseDown(int32_t x, int32_t y, uint16_t modifiers) {
  Rect content{};
  GetContentRect(&content);
  // A disabled list swallows the press before it reaches the click tracker, so it cannot become
  // the first half of a double click.
  if (!mEnabled) return true;
  const bool isDouble = IsDoubleClick(x, y, modifiers);
  mDeselectDrag = 0;
  if (x < content.left || x >= content.right || y < content.top || y >= content.bottom) {
    // Outside the content, a press level with the rows or below them, or beyond the right edge, is
    // refused. What remains lies above the rows and goes to the provider.
    if (y >= content.top || x > content.right) return false;
    mProvider->MouseDownOutsideRows(x, y, modifiers);
    return true;
  }
  if (SubPane::MouseDown(x, y, modifiers)) return true;
  if (AcceptsFocus() && FocusOnClick()) PaneTakeFocus(this);
  // The press reports a change only when it made one, counted from here: a
  // row drag that turns out a plain click may have selected its row already.
  mSelectionEdited = 0;
  int32_t row = -1, xInRow = 0, yInRow = 0;
  if (NuListboxHitTest(x, y, &row, &xInRow, &yInRow)) {
    if (mProvider->RowClicked(row, xInRow, yInRow, modifiers)) return true;
    // The second press must land on the row of the first with no drag to another row in between.
    // It returns before the nesting is raised, so the selection stays as it is and there is no
    // press to end.
    if (isDouble && row == mLastClickedRow && !mDragMoved) {
      if (mListDelegate) mListDelegate->DoubleClick(this);
      return true;
    }
    // The changing notification goes out before the nesting rises; mPressNotifying records that
    // EndPress has one level to take back.
    NotifyChanging();
    ++mNotifyNesting;
    mPressNotifying = 1;
    SelectClickedRow(row, modifiers);
  } else if (!mRequiresSelection) {
    mLastClickedRow = -1;
    NotifyChanging();
    ++mNotifyNesting;
    mPressNotifying = 1;
    NuListboxSetListIndex(-1, true);
  }
  mDragMoved = 0;
  // While the button is held this pane keeps the mouse and MouseUp ends the press. If the button
  // is already up, or the click is a contextual one, the press ends here instead.
  if (PaneIsMouseButtonDown(this) && !IsCMMClick()) {
    RuntimeSetMouseDownPane(this);
    return true;
  }
  EndPress();
  return true;
}

// Clearing mPressNotifying first makes a second call harmless, so the nesting drops once per
// press. It drops before NotifyChanged, so that this press's own level no longer counts when the
// change is reported.
void NuListbox::EndPress() {
  if (!mPressNotifying) return;
  mPressNotifying = 0;
  if (mNotifyNesting > 0) --mNotifyNesting;
  if (mSelectionEdited) NotifyChanged();
}

bool NuListbox::ContextualClick(int32_t x, int32_t y, uint16_t modifiers) {
  return static_cast<uint8_t>(SubPane::ContextualClick(x, y, modifiers));
}

void NuListbox::MouseUp(int32_t x, int32_t y) {
  if (mResizeDrag) {
    mResizeDrag = 0;
    if (mHeader) mHeader->mDragTarget = nullptr;
    ListHeaderTrackMouse(x, y);
  }
  EndPress();
}

void NuListbox::MouseDrag(int32_t x, int32_t y) {
  if (mResizeDrag && ListDraggedColumn() >= 0) {
    ListHeaderDragDivider(x, y);
    return;
  }
  DragSelect(x, y);
}

// Finds the row under the pointer, scrolling by one row per call when the pointer is above or
// below the rows, then carries the selection to it. A single selection moves; a multiple one takes
// in every row from the last clicked to the target.
void NuListbox::DragSelect(int32_t x, int32_t y) {
  Rect r = mBounds;
  AdjustRect(&r, true, true);
  if (IsHorizontalBarShown()) r.bottom = static_cast<int16_t>(r.bottom - mBarThickness);
  int32_t target = -1;
  if (mVerticalBar && y < r.top) {
    const int32_t value = mVerticalBar->ScrollerGetValue();
    if (value > 0) {
      mVerticalBar->ScrollerSetValue(value - 1);
      // Read after the bar has been moved, because the bar's change callback is what updates
      // mTopRow.
      target = mTopRow;
      if (NuListboxFirstSelectedRow() == target) return;
    } else {
      if (mMultipleSelection) return;
      if (mRequiresSelection) {
        NuListboxSetListIndex(0, true);
        return;
      }
      // Anchor 0 with no ranges is the state left by the lines below, so further drag events above
      // the first row do not clear the selection again.
      if (mAnchor == 0 && !mRanges) return;
      mAnchor = -1;
      NuListboxSetListIndex(-1, true);
      mAnchor = 0;
      return;
    }
  } else if (mVerticalBar && y >= r.bottom) {
    const int32_t value = mVerticalBar->ScrollerGetValue();
    if (value < mVerticalBar->ScrollerGetMaximum()) mVerticalBar->ScrollerSetValue(value + 1);
  }
  if (target < 0) {
    int32_t xInRow = 0, yInRow = 0;
    if (!NuListboxHitTest(x, y, &target, &xInRow, &yInRow)) {
      if (mMultipleSelection) return;
      const int32_t lastVisible = NuListboxLastVisibleRow();
      if (mRequiresSelection) {
        NuListboxSetListIndex(std::min(lastVisible, mRowCount - 1), true);
        return;
      }
      if (!mRanges) return;
      mAnchor = -1;
      NuListboxSetListIndex(lastVisible + 1 < mRowCount ? lastVisible + 1 : -1, true);
      mAnchor = mRowCount > 0 ? mRowCount - 1 : 0;
      return;
    }
  }
  // Remembered until the next press, which is then not taken as a double click.
  if (target != mLastClickedRow) mDragMoved = 1;
  if (!mMultipleSelection) {
    if (NuListboxFirstSelectedRow() != target) SelectOnly(target, false);
    return;
  }
  const bool wanted = !mDeselectDrag;
  if (target == mLastClickedRow && NuListboxIsRowSelected(target) == wanted) return;
  mAnchor = -1;
  const int32_t step = target >= mLastClickedRow ? 1 : -1;
  // Both ends are included, and rows that a fast pointer skipped are covered: from 5 to 2 the loop
  // handles 5, 4, 3 and 2.
  for (int32_t row = mLastClickedRow;; row += step) {
    NuListboxSetRowSelected(row, wanted);
    if (row == target) break;
  }
  mLastClickedRow = target;
  mAnchor = target;
}

bool NuListbox::MouseWheel(int32_t, int32_t, int32_t dx, int32_t dy) {
  if (mHorizontalBar && mHorizontalBar->mEnabled && dx != 0) {
    SetHorizontalScroll(mHorizontalScroll + dx);
  } else if (mEnabled) {
    // Added in 64 bits so that a large wheel step cannot overflow.
    int64_t top = static_cast<int64_t>(mTopRow) + dy;
    top = std::min<int64_t>(top, mRowCount - VisibleRowCount());
    // The lower limit has to come last: with 3 rows and room for 10 the line above gives -7, which
    // becomes 0 here.
    top = std::max<int64_t>(top, 0);
    NuListboxSetScrollPosition(static_cast<int32_t>(top));
  }
  return true;
}

}  // namespace kq
