// What the rows look like from outside: which row is at the top, which row a
// point is on, where rows lie, scrolling by the bars, focus, drawing and
// the pane's state and bounds.
#include <algorithm>

#include "graphics/Graphics.h"
#include "graphics/GraphicsState.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "listbox/NuListbox.h"

namespace kq {
namespace {

constexpr const char* kNuListboxSource = "../Common/NuListbox";
constexpr int32_t kStateRedrawA = 1000;
constexpr int32_t kStateRedrawB = 1001;
constexpr int16_t kFocusSlop = 4;

}  // namespace

bool NuListbox::FocusOnClick() { return true; }

void NuListbox::FlushUpdates() { PaneProcessUpdates(this); }

// This layer does not scroll sideways. The empty bodies here are defaults for a subclass with
// columns to override, and ScrollerValueChanged calls this one when the horizontal bar moves.
void NuListbox::ScrollHorizontallyTo(int32_t) {}

void NuListbox::SetHorizontalScroll(int32_t) {}

void NuListbox::FocusRingChanged() {}

void NuListbox::DrawFocusRing(Graphics*) {}

int32_t NuListbox::TotalColumnsWidth() { return 0; }

// Counts just the rows that fit whole, and needs rows of one height. With top row 5, 105 pixels of
// room and 20-pixel rows the result is 5 + 5 - 1 = 9. It is not held to mRowCount, so callers must
// do that themselves.
int32_t NuListbox::NuListboxLastVisibleRow() {
  if (!mConstantRowHeight) ReportFailure(kNuListboxSource, 0, "mConstantRowHeight");
  Rect rows = mBounds;
  AdjustRect(&rows, true, true);
  const int32_t height = RowHeight(-1);
  return mTopRow + (height > 0 ? (rows.bottom - rows.top) / height : 0) - 1;
}

// Walks down from the top row, adding up heights until the point falls inside a row. The three
// results are written on a hit and left untouched otherwise.
bool NuListbox::NuListboxHitTest(int32_t x, int32_t y, int32_t* row, int32_t* xInRow, int32_t* yInRow) {
  Rect r{};
  GetContentRect(&r);
  if (mTopRow >= mRowCount || mTopRow < 0 || r.right <= r.left || r.bottom <= r.top) return false;
  int32_t top = r.top;
  for (int32_t i = mTopRow; i < mRowCount && top < r.bottom; ++i) {
    const int32_t height = mConstantRowHeight ? RowHeight(-1) : RowHeight(i);
    // A height of at least 1 keeps the walk moving, and the last row is cut at the content's
    // bottom edge.
    const int32_t bottom = std::min<int32_t>(top + std::max(height, 1), r.bottom);
    if (x >= r.left && x < r.right && y >= top && y < bottom) {
      *row = i;
      *xInRow = x - r.left;
      *yInRow = y - top;
      return true;
    }
    top = bottom;
  }
  return false;
}

// Gives the visible part of count rows starting at first, and false when none of it shows. A block
// that starts above the top row is refused even if its later rows are in view.
bool NuListbox::NuListboxRowRect(int32_t first, int32_t count, Rect* rect, bool* clipped) {
  if (!IsVisible() || first < mTopRow || count < 1) return false;
  Rect r{};
  GetContentRect(&r);
  // 64 bits, so that a huge count meaning "to the end" does not overflow.
  const int64_t last = static_cast<int64_t>(first) + count - 1;
  int32_t top = r.top, rectTop = -1, rectBottom = -1;
  for (int32_t i = mTopRow; i < mRowCount && i <= last && top < mBounds.bottom; ++i) {
    const int32_t bottom = top + (mConstantRowHeight ? RowHeight(-1) : RowHeight(i));
    if (i == first) rectTop = top;
    if (i >= first) rectBottom = bottom;
    top = bottom;
  }
  if (rectTop < 0) return false;
  // With content from 0 to 100 and a row from 90 to 120, the rectangle becomes 90 to 100 and
  // clipped is true.
  const int32_t clippedTop = std::max<int32_t>(rectTop, r.top), clippedBottom = std::min<int32_t>(rectBottom, r.bottom);
  *clipped = clippedTop != rectTop || clippedBottom != rectBottom;
  SetRect(rect, r.left, static_cast<int16_t>(clippedTop), r.right, static_cast<int16_t>(clippedBottom));
  return clippedTop < clippedBottom && r.left < r.right;
}

void NuListbox::NuListboxInvalidateAll() {
  Rect r{};
  GetContentRect(&r);
  PaneInvalidateRect(this, r);
  // Lets NuListboxScrollTo skip further invalidations until Draw clears the flag.
  mFullRedrawPending = 1;
}

// Takes newTop as it is: the callers or the bar have to keep it in range.
void NuListbox::NuListboxScrollTo(int32_t oldTop, int32_t newTop) {
  mTopRow = newTop;
  mScrollTop = newTop;
  if (mConstantRowHeight) {
    if (!mFullRedrawPending) NuListboxInvalidateAll();
    // The distance is signed in pixels: going from top row 3 to 5 with 20-pixel rows reports -40.
    if (mListDelegate) mListDelegate->ContentScrolled(this, (oldTop - newTop) * RowHeight(-1));
  } else {
    NuListboxInvalidateAll();
  }
  mScrollBarUpdatePending = 1;
}

// Without a bar to bound it, a row above the first is the first.
void NuListbox::NuListboxSetScrollPosition(int32_t row) {
  if (!mVerticalBar) {
    // Held where a bar would hold it: past the last rows the view would be empty.
    NuListboxScrollTo(mTopRow, std::clamp(row, 0, std::max(mRowCount - VisibleRowCount(), 0)));
    return;
  }
  // The bar limits the value it is given, so its range must match the current row count before the
  // value is set. The scrolling itself then happens in ScrollerValueChanged.
  UpdateVerticalScrollBar();
  mVerticalBar->ScrollerSetValue(row);
}

void NuListbox::ValueChanged(Scroller* scroller, int32_t oldValue, int32_t newValue) {
  ScrollerValueChanged(scroller, oldValue, newValue);
}

void NuListbox::ScrollerValueChanged(Scroller* scroller, int32_t oldValue, int32_t newValue) {
  if (oldValue == newValue) return;
  if (scroller == mVerticalBar) {
    NuListboxScrollTo(oldValue, newValue);
  } else if (scroller == mHorizontalBar) {
    ScrollHorizontallyTo(newValue);
  }
  // Updates are processed at once, so the rows keep up while the bar is being moved.
  FlushUpdates();
}

// Scrolls as little as needed to show the whole row. A row above the top becomes the top; for one
// below, the loop finds the earliest top row that still leaves it room. With 100 pixels and
// 20-pixel rows, row 7 needs top row 3.
void NuListbox::NuListboxScrollRowIntoView(int32_t row) {
  UpdateVerticalScrollBar();
  const int32_t top = NuListboxScrollPosition();
  int32_t newTop = top;
  if (row < top) {
    newTop = row;
  } else {
    Rect r{};
    GetContentRect(&r);
    int32_t room = r.bottom - r.top;
    // Starting with the row itself means that one taller than the content is shown from its top
    // edge.
    int32_t first = row;
    for (int32_t i = row; i >= 0; --i) {
      room -= mConstantRowHeight ? RowHeight(-1) : RowHeight(i);
      if (room < 0) break;
      first = i;
    }
    // A first row at or above the current top means the row already shows in full.
    if (first > top) newTop = first;
  }
  if (newTop == top) return;
  if (mVerticalBar) {
    mVerticalBar->ScrollerSetValue(newTop);
  } else {
    NuListboxScrollTo(top, newTop);
  }
}

// The rows' area: erased, then every row from the top one that shows.
void NuListbox::Draw(Graphics* graphics) {
  mFullRedrawPending = 0;
  if (!mProvider) return;
  Rect r{};
  GetContentRect(&r);
  mProvider->EraseArea(graphics, r);
  int32_t top = r.top;
  for (int32_t row = std::max(mTopRow, 0); row < mRowCount && top < r.bottom; ++row) {
    // A row takes at least one pixel, or a zero height would draw every remaining row at the same
    // place. The last rectangle may reach below the content.
    const int32_t bottom = top + std::max(mConstantRowHeight ? RowHeight(-1) : RowHeight(row), 1);
    Rect rowRect{};
    SetRect(&rowRect, r.left, static_cast<int16_t>(top), r.right, static_cast<int16_t>(bottom));
    mProvider->DrawRow(graphics, row, rowRect, NuListboxIsRowSelected(row));
    top = bottom;
  }
  if (mHasFocus && mDrawFocusRing) DrawFocusRing(graphics);
}

void NuListbox::GotFocus() {
  mHasFocus = 1;
  if (mDrawFocusRing) PaneSetFocus(this);
  // The ring is drawn straight away with a Graphics of its own, without waiting for the next Draw.
  Graphics* graphics = NewGraphics();
  DrawFocusRing(graphics);
  GraphicsDelete(graphics);
}

void NuListbox::LostFocus() {
  mHasFocus = 0;
  InvalidateRow(NuListboxFirstSelectedRow());
}

bool NuListbox::AcceptsFocus() { return mEnabled && IsVisible(); }

void NuListbox::SetBounds(const Rect& rect, bool redraw) {
  CommonListbox::SetBounds(rect, redraw);
  mScrollBarUpdatePending = 1;
  mLayoutPending = 1;
  // Each bar is moved to its new place before its range is worked out again.
  if (mVerticalBar) mVerticalBar->SetBounds(VerticalBarRect(), redraw);
  UpdateVerticalScrollBar();
  if (mHorizontalBar) mHorizontalBar->SetBounds(HorizontalBarRect(), redraw);
  UpdateHorizontalScrollBar();
}

void NuListbox::BroadcastState(int32_t code) {
  if (code == kPaneStateEnable || code == kPaneStateDisable || code == kStateRedrawA || code == kStateRedrawB) {
    // The column widths are marked stale before the rows are invalidated, so that the redraw does
    // not rely on the old ones.
    mWidthsValid = 0;
    InvalidateRows(-1, -1);
  }
  SubPane::BroadcastState(code);
  if (mAutoHide) UpdateScrollBars();
}

bool NuListbox::GetVisibleBounds(Rect* rect) {
  *rect = mBounds;
  // A negative inset enlarges the rectangle: with a slop of 4, edges at 10 and 50 become 6 and 54.
  InsetRect(rect, -kFocusSlop, -kFocusSlop);
  return true;
}

void NuListbox::GetBounds(Rect* rect) { *rect = mBounds; }

void NuListbox::DrawInto(Graphics* graphics) {
  // Drawing needs the widget's GDK window, which GTK creates when the widget is realized.
  if (mWidget && !mWidget->window) gtk_widget_realize(mWidget);
  GraphicsClipSaver clip;
  GraphicsClipSaverInit(&clip, graphics);
  // Marks the time spent inside the base class's drawing; the caller's clip is put back once that
  // is over.
  mInDrawInto = 1;
  SubPane::DrawInto(graphics);
  mInDrawInto = 0;
  GraphicsClipSaverRestore(&clip);
}

}  // namespace kq
