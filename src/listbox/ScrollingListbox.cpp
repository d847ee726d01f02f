// The list's geometry (rows' area, header area, row height) and its two
// scroll bars: when each is shown, where it lies, and its range and page.
#include "listbox/ScrollingListbox.h"

#include "graphics/Graphics.h"

namespace kq {
namespace {

// The horizontal bar's step, in pixels.
constexpr int32_t kHorizontalLineStep = 16;
// Rows counted when the font gives no height.
constexpr int32_t kFallbackRowHeight = 12;
// How near its top or bottom edge a drag over the list scrolls it.
constexpr int32_t kDragScrollEdge = 3;

// Nested updates of the horizontal bar (showing it updates the vertical one,
// which may update the horizontal one again) do nothing.
bool gUpdatingHorizontalBar = false;

}  // namespace

ScrollingListbox::ScrollingListbox(SubPane* parent, int32_t panelIndex, const Rect& bounds)
    : CommonListbox(parent, panelIndex, bounds) {
  // Needs the bounds, so it runs after the base constructor.
  ListComputeColumnPositions();
}

ScrollingListbox::~ScrollingListbox() = default;

// Without auto-hide a wanted bar counts as shown even before it exists, so its space is reserved
// from the start. With auto-hide only a bar that is really visible counts.
bool ScrollingListbox::IsVerticalBarShown() {
  return mWantVerticalBar && (!mAutoHide || (mVerticalBar && mVerticalBar->mVisible));
}

bool ScrollingListbox::IsHorizontalBarShown() {
  return mWantHorizontalBar && (!mAutoHide || (mHorizontalBar && mHorizontalBar->mVisible));
}

// With bounds 200 wide and 100 high from 0, insets of 1, a header of 20 and bars of 15, the rows'
// area runs from top 20 to bottom 82 and from left 1 to right 182. Each bar costs its thickness
// plus a gap of 2.
void ScrollingListbox::GetContentRect(Rect* rect) {
  int32_t top = mBounds.top + mInsetTop, left = mBounds.left + mInsetLeft;
  int32_t bottom = mBounds.bottom - mInsetBottom, right = mBounds.right - mInsetRight;
  if (mHeaderPresent) top += ListHeaderHeight() - 1;
  if (IsHorizontalBarShown()) bottom -= mBarThickness + 2;
  if (IsVerticalBarShown()) right -= mBarThickness + 2;
  SetRect(rect, static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
          static_cast<int16_t>(bottom));
}

// Empty without a header. Its bottom equals the top of the content rectangle, as both add the
// header height less 1; change the two together.
void ScrollingListbox::GetHeaderRect(Rect* rect) {
  *rect = Rect{};
  if (!mHeaderPresent) return;
  const int32_t top = mBounds.top + mInsetTop, left = mBounds.left + mInsetLeft;
  int32_t right = mBounds.right - mInsetRight;
  if (IsVerticalBarShown()) right -= mBarThickness + 2;
  SetRect(rect, static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
          static_cast<int16_t>(top + ListHeaderHeight() - 1));
}

// Knows nothing of the scroll bars; callers take their space off themselves.
void ScrollingListbox::AdjustRect(Rect* rect, bool applyInsets, bool applyHeader) {
  if (applyInsets) {
    rect->top = static_cast<int16_t>(rect->top + mInsetTop);
    rect->left = static_cast<int16_t>(rect->left + mInsetLeft);
    rect->bottom = static_cast<int16_t>(rect->bottom - mInsetBottom);
    rect->right = static_cast<int16_t>(rect->right - mInsetRight);
  }
  if (applyHeader && mHeaderPresent) rect->top = static_cast<int16_t>(rect->top + ListHeaderHeight() - 1);
}

int32_t ScrollingListbox::TotalColumnsWidth() {
  int32_t total = 0;
  for (int32_t i = 0; i < mColumnCount; ++i) total += mColumns[i].width;
  return total;
}

// All rows have one height, so the argument is ignored. It is measured on first use and kept until
// ForgetRowHeight().
int32_t ScrollingListbox::RowHeight(int32_t) {
  if (!mRowHeightValid) {
    Graphics* graphics = NewGraphics();
    graphics->SetTextSize(mTextSize);
    graphics->SetTextFace(mTextFace);
    mRowHeight = graphics->TextHeight();
    GraphicsDelete(graphics);
    mRowHeightValid = 1;
  }
  return mRowHeight;
}

void ScrollingListbox::ForgetRowHeight() { mRowHeightValid = 0; }

void ScrollingListbox::SetTextSize(float size) {
  // The base stores the new setting first; the next RowHeight() then measures with it.
  CommonListbox::SetTextSize(size);
  ForgetRowHeight();
}

void ScrollingListbox::SetTextUnit(uint8_t unit) {
  CommonListbox::SetTextUnit(unit);
  ForgetRowHeight();
}

// Counts whole rows only: 100 pixels of rows less a bar of 15, at 12 a row, give 7. The fallback
// also prevents a division by zero.
int32_t ScrollingListbox::VisibleRowCount() {
  Rect rows = mBounds;
  AdjustRect(&rows, true, true);
  int32_t height = rows.bottom - rows.top;
  if (IsHorizontalBarShown()) height -= mBarThickness;
  const int32_t rowHeight = RowHeight(-1);
  return height / (rowHeight != 0 ? rowHeight : kFallbackRowHeight);
}

Rect ScrollingListbox::HorizontalBarRect() {
  Rect r = mBounds;
  AdjustRect(&r, true, false);
  r.top = static_cast<int16_t>(r.bottom - mBarThickness);
  // Leaves the corner to the vertical bar: at a thickness of 15 and an end inset of 0, the bar
  // stops 17 pixels short.
  const int32_t inset = IsVerticalBarShown() ? mBarThickness + 2 + mBarEndInset : mBarEndInset;
  r.right = static_cast<int16_t>(r.right - inset);
  return r;
}

Rect ScrollingListbox::VerticalBarRect() {
  Rect r = mBounds;
  // The header is not applied, so the bar starts at the top inset, beside the header.
  AdjustRect(&r, true, false);
  r.left = static_cast<int16_t>(r.right - mBarThickness);
  const int32_t inset = IsHorizontalBarShown() ? mBarThickness + 2 + mBarEndInset : mBarEndInset;
  r.bottom = static_cast<int16_t>(r.bottom - inset);
  return r;
}

namespace {

// A bar of the list never takes the keyboard focus and is no Tab stop.
void PrepareBar(Scroller* bar, bool enabled) {
  bar->mTabStop = 0;
  GTK_WIDGET_UNSET_FLAGS(bar->mWidget, GTK_CAN_FOCUS);
  bar->SetEnabled(enabled, true);
}

}  // namespace

void ScrollingListbox::ShowHorizontalScrollBar() {
  // Set even when the bar already exists, and before the updates below, whose geometry depends on
  // it.
  mWantHorizontalBar = 1;
  if (mHorizontalBar) return;
  mHorizontalBar = ScrollerNewHorizontal(this, this, mPanelIndex, HorizontalBarRect(), true);
  PrepareBar(mHorizontalBar, mEnabled);
  mHorizontalBar->ScrollerSetLineStep(kHorizontalLineStep);
  UpdateHorizontalScrollBar();
  // The new bar takes height from the rows, so fewer are visible and the vertical range changes.
  UpdateVerticalScrollBar();
}

void ScrollingListbox::ShowVerticalScrollBar() {
  mWantVerticalBar = 1;
  if (mVerticalBar) return;
  mVerticalBar = ScrollerNewVertical(this, this, mPanelIndex, VerticalBarRect(), true);
  PrepareBar(mVerticalBar, mEnabled);
  UpdateScrollBars();
}

void ScrollingListbox::HideHorizontalScrollBar() {
  mWantHorizontalBar = 0;
  if (!mHorizontalBar) return;
  Scroller* bar = mHorizontalBar;
  // Forgotten before it is closed, so code that runs during Close() finds no bar.
  mHorizontalBar = nullptr;
  bar->Close();
}

void ScrollingListbox::HideVerticalScrollBar() {
  mWantVerticalBar = 0;
  if (mVerticalBar) {
    Scroller* bar = mVerticalBar;
    mVerticalBar = nullptr;
    bar->Close();
  }
  // Runs even if there was no bar: the width given back may end the overflow.
  UpdateHorizontalScrollBar();
}

void ScrollingListbox::ShowBar(Scroller* bar, bool shown) {
  bar->BroadcastState(shown ? kPaneStateShow : kPaneStateHide);
}

// Called after the vertical bar appears or goes, which changes the width left for columns and for
// the horizontal bar.
void ScrollingListbox::RelayoutForBars() {
  ListRecalculateColumnWidths();
  InvalidateRows(-1, -1);
  LayoutChanged();
  if (mHorizontalBar) {
    mHorizontalBar->SetBounds(HorizontalBarRect(), true);
    // UpdateHorizontalScrollBar() clears this. If one is already running, the nested call returns
    // at once and the flag stays set until the outer one ends.
    mLayoutPending = 1;
    UpdateHorizontalScrollBar();
  }
}

void ScrollingListbox::UpdateVerticalScrollBar() {
  RowHeight(-1);
  if (!mVerticalBar) {
    mScrollBarUpdatePending = 0;
    return;
  }
  const int32_t visible = VisibleRowCount();
  const int32_t total = RowCount();
  // 100 rows with 20 visible give a maximum of 80.
  int32_t maximum = total - visible;
  const int32_t current = mVerticalBar->ScrollerGetValue();
  bool keptTop = false;
  // A position past that maximum but still on an existing row is kept, so the rows do not jump: at
  // 85 of 100 the maximum becomes 85. At 120 it is not kept and the maximum stays 80.
  if (current < total && maximum < current) {
    maximum = current;
    keptTop = true;
  }
  if (maximum >= 1 || (keptTop && current > 0)) {
    mVerticalBar->ScrollerSetMaximum(maximum);
    if (mAutoHide && !mVerticalBar->mVisible) {
      ShowBar(mVerticalBar, true);
      RelayoutForBars();
    }
  } else {
    // Everything fits: with auto-hide the bar goes, otherwise it stays visible with a range of 0.
    if (mAutoHide && mVerticalBar->mVisible) {
      ShowBar(mVerticalBar, false);
      RelayoutForBars();
    } else if (!mAutoHide && !mVerticalBar->mVisible) {
      ShowBar(mVerticalBar, true);
      RelayoutForBars();
    }
    // The member is tested again because showing or hiding the bar and the relayout run other code
    // in between.
    if (mVerticalBar) mVerticalBar->ScrollerSetMaximum(0);
  }
  // A page leaves one row in common: 20 visible rows move by 19.
  if (mVerticalBar && visible > 1) mVerticalBar->ScrollerSetPageStep(visible - 1);
  mScrollBarUpdatePending = 0;
}

void ScrollingListbox::UpdateHorizontalScrollBar() {
  if (gUpdatingHorizontalBar) return;
  gUpdatingHorizontalBar = true;
  if (Scroller* bar = mHorizontalBar) {
    bar->ScrollerSetMinimum(0);
    // With a width of 200, insets of 1, no slack and a vertical bar of 15, 183 pixels are visible;
    // columns 250 wide then overflow by 67, which becomes the maximum.
    int32_t visible = mBounds.right - mBounds.left - mInsetRight - mInsetLeft + mWidthSlack;
    if (IsVerticalBarShown()) visible -= mBarThickness;
    bar->ScrollerSetPageStep(visible - 20);
    int32_t overflow = TotalColumnsWidth() - visible;
    bool changed = false;
    if (overflow < 1) {
      if (mAutoHide && bar->mVisible) {
        ShowBar(bar, false);
        changed = true;
      } else if (!mAutoHide && !bar->mVisible) {
        ShowBar(bar, true);
        changed = true;
      }
      overflow = 0;
    } else if (!bar->mVisible) {
      ShowBar(bar, true);
      changed = true;
    }
    // The vertical bar's length and row count depend on this bar being shown. Its update may come
    // back here, where gUpdatingHorizontalBar stops it.
    if (changed && mVerticalBar) {
      mVerticalBar->SetBounds(VerticalBarRect(), true);
      mScrollBarUpdatePending = 1;
      UpdateVerticalScrollBar();
    }
    // Reads the member rather than bar, since the nested update may have changed it.
    if (mHorizontalBar) mHorizontalBar->ScrollerSetMaximum(overflow);
  }
  mLayoutPending = 0;
  gUpdatingHorizontalBar = false;
}

void ScrollingListbox::UpdateScrollBars() {
  // Vertical first, because whether it is shown decides the width the horizontal one works with.
  UpdateVerticalScrollBar();
  UpdateHorizontalScrollBar();
}

void ScrollingListbox::SetAutoHideScrollBars(bool autoHide) {
  mAutoHide = autoHide;
  UpdateScrollBars();
}

void ScrollingListbox::SetScrollBarThickness(int32_t thickness) {
  mBarThickness = thickness;
  // Passes the unchanged inset only to have both bars placed again and their ranges updated.
  SetScrollBarEndInset(mBarEndInset);
}

void ScrollingListbox::SetScrollBarEndInset(int32_t inset) {
  mBarEndInset = inset;
  if (mVerticalBar) mVerticalBar->SetBounds(VerticalBarRect(), true);
  if (mHorizontalBar) mHorizontalBar->SetBounds(HorizontalBarRect(), true);
  UpdateScrollBars();
}

// (x, y) relative to the pane: within 3 pixels of its top or bottom edge the
// rows scroll by a line.
bool ScrollingListbox::DragOver(int32_t x, int32_t y, DragItem* item) {
  // In a pane 100 pixels high, y up to 2 scrolls up and y from 97 scrolls down. The base gets the
  // drag in every case.
  if (mVerticalBar) {
    const int32_t value = mVerticalBar->ScrollerGetValue();
    const int32_t step = mVerticalBar->ScrollerGetLineStep();
    if (y < kDragScrollEdge) {
      mVerticalBar->ScrollerSetValue(value - step);
    } else if (y >= mBounds.bottom - mBounds.top - kDragScrollEdge) {
      mVerticalBar->ScrollerSetValue(value + step);
    }
  }
  return CommonListbox::DragOver(x, y, item);
}

// Only the vertical bar answers the wheel; without one the event is reported as not handled.
bool ScrollingListbox::MouseWheel(int32_t x, int32_t y, int32_t dx, int32_t dy) {
  return mVerticalBar && static_cast<uint8_t>(mVerticalBar->MouseWheel(x, y, dx, dy));
}

void ScrollingListbox::ValueChanged(Scroller*, int32_t, int32_t) {}
void ScrollingListbox::GotFocus(Scroller*) {}
void ScrollingListbox::LostFocus(Scroller*) {}
bool ScrollingListbox::MouseWheel(Scroller*, int32_t, int32_t, int32_t, int32_t) { return false; }

}  // namespace kq
