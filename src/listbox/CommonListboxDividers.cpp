// Mouse input on the header bar: which heading or divider a point is on,
// presses, hovering, dragging a column divider within the column's limits,
// and the resize cursor that tells where the divider may still go.
#include <algorithm>

#include "listbox/CommonListbox.h"
#include "listbox/CommonListboxHeader.h"
#include "ui/MouseCursor.h"
#include "ui/PaneSlots.h"

namespace kq {
namespace {

// Half the width of the band around a divider that grabs it.
constexpr int32_t kDividerSlop = 3;

// Resource numbers of the resize cursors that ListHeaderTrackMouse chooses between by clamp state.
constexpr int32_t kCursorFree = 6601;
constexpr int32_t kCursorAtMaximum = 6602;
constexpr int32_t kCursorAtMinimum = 6603;

enum ClampState : int32_t { kClampFree = 0, kClampAtMinimum = 1, kClampAtMaximum = 2 };

// The right and bottom edges lie outside, so a point on the right edge does not hit this button.
bool InButton(BevelButton* button, int32_t x, int32_t y) {
  const Rect& r = button->mBounds;
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool IsStarText(TULOstring text) {
  double weight = 0;
  return ListParseWidthExpression(text, &weight) == kListWidthStar;
}

}  // namespace

int32_t CommonListbox::ListHeaderHitTest(int32_t x, int32_t y, CommonListboxHeader** hit, bool* onDivider) {
  *hit = nullptr;
  *onDivider = false;
  if (!mHeader) return -1;
  int32_t column = 0;
  // Begins after the left filler, so column 0 is the first heading, and stops at the right filler.
  for (CommonListboxHeader* entry = mHeader->mNext; entry && !entry->mFiller; entry = entry->mNext, ++column) {
    BevelButton* button = entry->mButton;
    const Rect& r = button->mBounds;
    const bool inRows = y >= r.top && y < r.bottom;
    CommonListboxHeader* next = entry->mNext;
    // The divider is tested before the button because its band covers part of both neighbours.
    // With a right edge at 100 and the next button starting at 99, x from 97 to 101 is on the
    // divider. The next entry may be the right filler, so the last column has a divider too.
    if (next && inRows && x >= r.right - kDividerSlop && x < next->mButton->mBounds.left + kDividerSlop) {
      int32_t chosen = column;
      CommonListboxHeader* chosenEntry = entry;
      if (!IsStarText(mColumns[column].widthExpression)) {
        // Columns of width 0 share this divider. The last resizable one in an unbroken run is
        // chosen, so a closed column can be pulled open: if columns 2 and 3 have width 0, the
        // divider of column 1 stands for column 3.
        while (chosen + 1 < mColumnCount && mColumns[chosen + 1].width == 0 && mColumns[chosen + 1].resizable &&
               chosenEntry->mNext) {
          ++chosen;
          chosenEntry = chosenEntry->mNext;
        }
      }
      *hit = chosenEntry;
      *onDivider = mColumns[chosen].resizable;
      // When the column is not resizable the entry is still returned, and a press there goes to
      // its heading button.
      return chosen;
    }
    if (InButton(button, x, y)) {
      *hit = entry;
      return column;
    }
  }
  return -1;
}

bool CommonListbox::ListHeaderMouseDown(int32_t x, int32_t y, uint16_t modifiers) {
  if (!mHeader) return false;
  // Drops a target left from an earlier drag before the new press is examined.
  mHeader->mDragTarget = nullptr;
  CommonListboxHeader* entry = nullptr;
  bool onDivider = false;
  if (ListHeaderHitTest(x, y, &entry, &onDivider) < 0) return false;
  if (onDivider) {
    RuntimeSetMouseDownPane(this);
    // A drag is on only while both this target and mResizeDrag are set; hovering and cursor
    // tracking test the pair.
    mHeader->mDragTarget = entry;
    mResizeDrag = 1;
    return true;
  }
  return entry->mButton->MouseDown(x, y, modifiers);
}

void CommonListbox::ListHeaderMouseMove(int32_t x, int32_t y) {
  // Hovering is suspended during a divider drag.
  if (!mHeader || (mHeader->mDragTarget && mResizeDrag)) return;
  CommonListboxHeader* hovered = nullptr;
  bool onDivider = false;
  // A point on a divider hovers no heading, so the loop below ends every hover.
  if (ListHeaderHitTest(x, y, &hovered, &onDivider) < 0 || onDivider) hovered = nullptr;
  for (CommonListboxHeader* entry = mHeader; entry; entry = entry->mNext) {
    if (entry == hovered || !entry->mButton->IsHovered()) continue;
    entry->mButton->MouseExit();
  }
  if (hovered) {
    BevelButton* button = hovered->mButton;
    if (!button->IsHovered()) button->MouseEnter();
    // MouseMove gets coordinates relative to the button, while MouseDown gets them unchanged.
    button->MouseMove(x - button->mBounds.left, y - button->mBounds.top);
  }
  ListHeaderTrackMouse(x, y);
}

void CommonListbox::ListHeaderMouseExit() {
  for (CommonListboxHeader* entry = mHeader; entry; entry = entry->mNext) {
    if (entry->mButton->IsHovered()) entry->mButton->MouseExit();
  }
  // Negative coordinates skip the hit test, which brings back the pane's own cursor unless a drag
  // is on.
  ListHeaderTrackMouse(-1, -1);
}

int32_t CommonListbox::ListDraggedColumn() {
  if (!mHeader || !mHeader->mDragTarget) return -1;
  return mHeader->mDragTarget->Column();
}

void CommonListbox::ListHeaderDragDivider(int32_t x, int32_t y) {
  const int32_t c = ListDraggedColumn();
  if (c < 0 || c >= mColumnCount) return;
  const int32_t buttonRight = mHeader->mDragTarget->mButton->mBounds.right;
  // Moves the column's right edge to the pointer: width 80, button edge 200 and pointer 215 give
  // 95.
  int32_t width = mColumns[c].width - (buttonRight - x);
  ListClampColumnWidth(c, &width, x);
  if (width == mColumns[c].width) return;
  ListResizeColumn(c, width);
  ListHeaderTrackMouse(x, y);
}

// Works in two stages: first the column's own limits, then, with star columns, the limits of the
// next column and of the visible area. The lower and upper bounds gathered on the way are applied
// at the end according to the state.
int32_t CommonListbox::ListClampColumnWidth(int32_t c, int32_t* width, int32_t pointerX) {
  const int32_t w = *width;
  const int32_t minimum = mColumns[c].minimum, maximum = mColumns[c].maximum;
  int32_t lower, upper, state;
  // A width equal to the minimum already counts as being at the limit.
  if (w > minimum) {
    if (maximum != -1 && w >= maximum) {
      lower = w;
      upper = maximum;
      state = kClampAtMaximum;
    } else {
      lower = upper = w;
      state = kClampFree;
    }
  } else {
    lower = minimum;
    upper = w;
    state = kClampAtMinimum;
  }
  if (ListHasStarColumns() && c + 1 < mColumnCount) {
    const int32_t current = mColumns[c].width;
    const bool nextIsLast = c + 1 == mColumnCount - 1;
    const int32_t next = nextIsLast ? mLastStarShare : mColumns[c + 1].width;
    // With star columns, what this column gains the next one loses. Current 100, next 60 and a
    // wanted 130 leave the next column 30.
    const int32_t nextNew = current - w + next;
    const int32_t nextMinimum = mColumns[c + 1].minimum, nextMaximum = mColumns[c + 1].maximum;
    if (nextNew > 0 && nextNew > nextMinimum) {
      if (nextMaximum != -1 && nextNew >= nextMaximum) {
        // The next column may not outgrow its maximum. Current 100, next 60, its maximum 80 and a
        // wanted 70 raise the lower bound to 80.
        lower = std::max(lower, next + current - nextMaximum);
        state = kClampAtMinimum;
      }
    } else {
      // Keeps the next column's minimum: current 100, next 60 and a minimum of 40 allow at most
      // 120. A last column gives one pixel more.
      upper = std::min(upper, next + current - nextMinimum + (nextIsLast ? 1 : 0));
      state = kClampAtMaximum;
    }
    Rect r{};
    GetContentRect(&r);
    // A pointer outside the content area is brought back to its edge: with the left edge at 10,
    // the pointer at 4 and a wanted 20, the width becomes 26 or the lower bound if that is larger.
    if (r.left >= pointerX) {
      *width = std::max(r.left - pointerX + w, lower);
      return kClampAtMinimum;
    }
    if (pointerX > r.right) {
      *width = std::min(r.right - pointerX + w + 1, upper);
      return kClampAtMaximum;
    }
  }
  if (state == kClampAtMinimum) *width = std::max(w, lower);
  if (state == kClampAtMaximum) *width = std::min(w, upper);
  return state;
}

void CommonListbox::ListHeaderTrackMouse(int32_t x, int32_t y) {
  int32_t column = -1;
  bool onDivider = false;
  const bool dragging = mHeader && mHeader->mDragTarget && mResizeDrag;
  if (dragging) {
    column = ListDraggedColumn();
    onDivider = true;
  } else if (x >= 0 && y >= 0) {
    CommonListboxHeader* entry = nullptr;
    column = ListHeaderHitTest(x, y, &entry, &onDivider);
    // Outside a drag no target may remain, or ListDraggedColumn would still name a column.
    if (mHeader) mHeader->mDragTarget = nullptr;
  }
  MouseCursorRecord* made = nullptr;
  const MouseCursorRecord* cursor = mMouseCursor;
  // With star columns the last divider gets no resize cursor, as no column follows to take up the
  // change.
  if (column >= 0 && onDivider && !(ListHasStarColumns() && column + 1 >= mColumnCount)) {
    int32_t width = mColumns[column].width;
    // The width is a local copy; only the clamp state matters here.
    const int32_t state = ListClampColumnWidth(column, &width, x);
    made = MouseCursorFromResourceID(state == kClampFree         ? kCursorFree
                                     : state == kClampAtMinimum ? kCursorAtMinimum
                                                                : kCursorAtMaximum);
    cursor = made;
  }
  MouseCursorSetCurrent(cursor);
  // Deletes just the cursor made here; mMouseCursor is not deleted.
  delete made;
}

}  // namespace kq
