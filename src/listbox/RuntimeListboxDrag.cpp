// Rows dragged by the user. With EnableDrag a press on a row that the pointer
// then drags makes a DragItem over the row, which the application fills in
// DragRow and which any drop target may take. With EnableDragReorder the
// selected rows are dragged within the list: the list is its own drop
// target, shows where they would go, and moves them there on the drop unless
// the application's DragReorderRows moves them itself.
//
// The drag runs inside the press, with the pane held throughout and the
// selection's notification held back until the drag is over, so that a
// reorder and the click that started it tell the application once.
#include <algorithm>

#include "listbox/ListCellGeometry.h"
#include "listbox/RuntimeListbox.h"
#include "ui/DragLoop.h"

namespace kq {
namespace {

using DragRowHandler = int32_t (*)(RuntimeObjectHeader*, RuntimeObjectHeader*, int32_t);
using ReorderHandler = int32_t (*)(RuntimeObjectHeader*, int32_t, int32_t);

// Pixels at the top (without a header) and at the bottom (without a
// horizontal bar) where a reorder drag scrolls the rows.
constexpr int32_t kReorderScrollBand = 5;

// A compiled Boolean fills only the low byte of the result register.
bool AnsweredTrue(int32_t result) { return static_cast<uint8_t>(result) != 0; }

}  // namespace

bool RuntimeListbox::StartRowDrag(int32_t row) {
  NuListboxResetAnchor();
  ++mNotifyNesting;
  if (!NuListboxIsRowSelected(row)) NuListboxSetListIndex(row, true);
  if (!HoldChain()) return true;
  const bool dragged = WaitMouseMoved();
  if (dragged) RunRowDrag(row);
  // Closed meanwhile: the pane may be gone.
  if (ReleaseChain()) return true;
  --mNotifyNesting;
  PaneClearFocus();
  if (dragged) {
    RefreshList();
    NotifyChanged();
    return true;
  }
  // A plain click: the list layer goes on with it as with any other.
  if (NuListboxIsRowSelected(row)) NuListboxSetAnchor(row);
  return false;
}

void RuntimeListbox::RunRowDrag(int32_t row) {
  const bool reorder = mEnableDragReorder != 0;
  Rect rect{};
  if (mEnableDrag) {
    Rect content{};
    GetContentRect(&content);
    Rect band = RowBand(row);
    band.right = content.right;
    SectRect(&band, &content, &rect);
  }
  DragItem* item = NewDragItemWithRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  if (!item) return;
  if (reorder) {
    mReorder.rows.Clear();
    CollectSelectedRows(mReorder.rows);
    mReorder.position = -1;
    mReorder.depth = 0;
    mReorder.item = item;
  }
  const bool wanted = FireDragRow(item, row);
  if ((wanted || reorder) && !mClosing) DragItemDrag(DragItemObject(item));
  mReorder.item = nullptr;
  mReorder.position = -1;
  mReorder.rows.Clear();
  RuntimeUnlockObject(DragItemObject(item));
}

bool RuntimeListbox::FireDragRow(DragItem* item, int32_t row) {
  auto handler = reinterpret_cast<DragRowHandler>(Handler(kListboxDragRow));
  return handler && AnsweredTrue(handler(mOwner, DragItemObject(item), row));
}

bool RuntimeListbox::DragReorderRows(int32_t newPosition, int32_t parentRow) {
  auto handler = reinterpret_cast<ReorderHandler>(Handler(kListboxDragReorderRows));
  return handler && AnsweredTrue(handler(mOwner, newPosition, parentRow));
}

Pane* RuntimeListbox::FindDropTarget(int32_t x, int32_t y, DragItem* item) {
  if (mReorder.item && item == mReorder.item) return this;
  return NuListbox::FindDropTarget(x, y, item);
}

bool RuntimeListbox::DragOver(int32_t x, int32_t y, DragItem* item) {
  if (mReorder.item && item == mReorder.item) TrackReorder(x, y);
  return NuListbox::DragOver(x, y, item);
}

void RuntimeListbox::DragExit(DragItem* item) {
  if (mReorder.item && item == mReorder.item) {
    mReorder.position = -1;
    RefreshList();
  }
  NuListbox::DragExit(item);
}

// A reorder ends in the move: the rows never left the list, so the
// application's DropObject, which takes what comes from elsewhere, is not
// told of them as of a drop.
void RuntimeListbox::DropObject(int32_t x, int32_t y) {
  if (mReorder.item && mReorder.item == CurrentDragItem()) {
    DropReorderedRows();
    return;
  }
  NuListbox::DropObject(x, y);
}

// (x, y) relative to the pane, as DragOver gives them.
void RuntimeListbox::TrackReorder(int32_t x, int32_t y) {
  AutoscrollReorder(y);
  const int32_t position = ReorderGap(y + mBounds.top);
  const ListDepthRange range = mHierarchical ? ListReorderDepthRange(mStore, position) : ListDepthRange{0, 0};
  const int32_t lowerStart = ListCellTextStart(CellLeft(0), 0, range.lower, mHierarchical != 0);
  const int32_t depth = ListReorderDepthAt(range, x + mBounds.left, lowerStart);
  if (position == mReorder.position && depth == mReorder.depth) return;
  mReorder.position = position;
  mReorder.depth = depth;
  RefreshList();
  PaneProcessUpdates(this);
}

void RuntimeListbox::AutoscrollReorder(int32_t y) {
  if (!mVerticalBar) return;
  const int32_t top = mHeaderPresent ? ListHeaderHeight() : kReorderScrollBand;
  const int32_t bottom = IsHorizontalBarShown() ? mBarThickness : kReorderScrollBand;
  const int32_t value = mVerticalBar->ScrollerGetValue();
  if (y < top) {
    if (value > 0) mVerticalBar->ScrollerSetValue(value - 1);
  } else if (y >= mBounds.bottom - mBounds.top - bottom) {
    if (value < mVerticalBar->ScrollerGetMaximum()) mVerticalBar->ScrollerSetValue(value + 1);
  }
}

// The gap before the row under y (window coordinates), or after it when y
// lies in its lower half; the row count below the rows.
int32_t RuntimeListbox::ReorderGap(int32_t y) {
  Rect content{};
  GetContentRect(&content);
  const int32_t count = mStore.RowCount();
  if (y < content.top) return std::clamp(mTopRow, 0, count);
  const int64_t height = std::max(RowHeight(-1), 1);
  const int64_t offset = int64_t{y} - content.top;
  const int64_t row = mTopRow + offset / height;
  if (row >= count) return count;
  return static_cast<int32_t>(row + (offset % height >= height / 2 ? 1 : 0));
}

// A refused drop, or one after which the pane closed, changes nothing.
void RuntimeListbox::DropReorderedRows() {
  const int32_t position = mReorder.position;
  mReorder.item = nullptr;
  if (position < 0) return;
  SimpleVector<int32_t>& rows = mReorder.rows;
  const int32_t parent = ListReorderParent(mStore, position, mReorder.depth);
  if (!ListReorderAllowed(mStore, rows, parent)) {
    RefreshList();
    return;
  }
  const int32_t newPosition = position - ListRowsBefore(rows, position);
  const int32_t parentRow = parent < 0 ? parent : parent - ListRowsBefore(rows, parent);
  if (!HoldChain()) return;
  const bool moved = mListDelegate->DragReorderRows(newPosition, parentRow);
  if (ReleaseChain()) return;
  if (!moved && !mHierarchical) MoveRowsTo(rows, newPosition);
  RefreshList();
}

void RuntimeListbox::MoveRowsTo(SimpleVector<int32_t>& rows, int32_t newPosition) {
  EndCellEdit();
  // Handlers that ran since the rows were picked may have removed rows.
  uint32_t count = 0;
  while (count < rows.Count() && rows[count] < mStore.RowCount()) ++count;
  rows.mQtyItems = count;
  const int32_t moved = static_cast<int32_t>(count);
  newPosition = std::clamp(newPosition, 0, mStore.RowCount() - moved);
  if (!mStore.MoveRows(rows.mBuf, moved, newPosition)) return;
  for (int32_t i = 0; i < moved; ++i) rows[static_cast<uint32_t>(i)] = newPosition + i;
  ReplaceSelection(rows.mBuf, moved);
  NuListboxSetAnchor(newPosition);
}

}  // namespace kq
