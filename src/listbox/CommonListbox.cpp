// The column table: construction, the border, alignments, column count, edges
// and the pane-level overrides. Width expressions are in
// CommonListboxWidths.cpp and the header bar in CommonListboxHeader.cpp.
#include "listbox/CommonListbox.h"

#include "listbox/CommonListboxHeader.h"

namespace kq {

// Sets up all 64 columns, not just the one in use, so a later rise of the column count finds valid
// limits and sort directions.
CommonListbox::CommonListbox(SubPane* parent, int32_t panelIndex, const Rect& bounds)
    : SubPane(parent, panelIndex, bounds) {
  for (int32_t i = 0; i < kListMaxColumns; ++i) {
    ListColumn& column = mColumns[i];
    column = ListColumn{};
    column.minimumExpression = StringFromLiteral("0");
    column.maximumExpression = StringFromLiteral("-1");
    // Must agree with the text "-1" above; both mean that there is no maximum.
    column.maximum = -1;
    mSortDirections[i] = kListSortAscending;
  }
  mColumns[0].width = bounds.right - bounds.left;
  // Inside this constructor the virtual LayoutChanged call reaches the empty version of this
  // class, not an override in a layer above.
  ListSetBorder(true);
}

// Releases the texts of all 64 columns, used or not. The header buttons are taken down by Close,
// not here.
CommonListbox::~CommonListbox() {
  for (int32_t i = 0; i < kListMaxColumns; ++i) {
    StringRelease(mHeadings[i]);
    StringRelease(mColumns[i].widthExpression);
    StringRelease(mColumns[i].minimumExpression);
    StringRelease(mColumns[i].maximumExpression);
  }
}

void CommonListbox::LayoutChanged() {}

void CommonListbox::SetColumnsResizable(bool resizable) {
  for (ListColumn& column : mColumns) column.resizable = resizable;
}

void CommonListbox::SortByColumn(int32_t) {}

void CommonListbox::HeadingPressed(int32_t) {}

void CommonListbox::SetBounds(const Rect& rect, bool redraw) {
  SubPane::SetBounds(rect, redraw);
  // Runs after the base call so that the star shares are worked out from the new bounds.
  if (mStarTotal > 0) ListRecalculateColumnWidths();
}

void CommonListbox::Close() {
  // The buttons were created with this pane as their parent, so they are closed before the pane
  // itself.
  ListDestroyHeaderButtons();
  SubPane::Close();
}

bool CommonListbox::PassesClicksThrough() { return false; }

bool CommonListbox::AdjustInvalidRect(Rect* rect) {
  *rect = mBounds;
  // The incoming rectangle is discarded: the result is the whole pane less one pixel on each side,
  // so 0 to 100 becomes 1 to 99.
  InsetRect(rect, 1, 1);
  return true;
}

// The insets are stored before LayoutChanged runs, so an override already sees the new values.
void CommonListbox::ListSetBorder(bool on) {
  mHasBorder = on;
  mInsetTop = on ? 1 : 0;
  mInsetLeft = on ? 1 : 0;
  mInsetBottom = on ? 2 : 0;
  mInsetRight = on ? 2 : 0;
  LayoutChanged();
  Refresh(true);
}

int32_t CommonListbox::ListColumnHeaderType(int32_t column) const {
  return column < 0 || column >= kListMaxColumns ? 0 : mColumns[column].headerType;
}

void CommonListbox::SetAlignmentPair(int32_t column, int32_t alignment, int32_t offset) {
  if (column < 0 || column >= kListMaxColumns) return;
  mColumns[column].alignment = alignment;
  mColumns[column].alignmentOffset = offset;
  // Starts at -1 because the chain begins with the left filler; the entry after it is column 0.
  int32_t position = -1;
  for (CommonListboxHeader* entry = mHeader; entry; entry = entry->mNext, ++position) {
    if (position == column && !entry->mFiller) entry->mButton->SetAlignment(alignment, offset);
  }
  mWidthsValid = 0;
  ColumnChanged(column);
}

void CommonListbox::ListSetColumnAlignment(int32_t column, int32_t alignment) {
  if (column < 0 || column >= kListMaxColumns) return;
  SetAlignmentPair(column, alignment, mColumns[column].alignmentOffset);
}

void CommonListbox::ListSetColumnAlignmentOffset(int32_t column, int32_t offset) {
  if (column < 0 || column >= kListMaxColumns) return;
  SetAlignmentPair(column, mColumns[column].alignment, offset);
}

void CommonListbox::ListSetColumnCount(int32_t count) {
  // A count of -5 becomes 0 and 70 becomes 64, the size of the column arrays.
  mColumnCount = count < 0 ? 0 : count > kListMaxColumns ? kListMaxColumns : count;
  ListRecalculateColumnWidths();
}

// Edges are 32-bit: 64 columns of the widest width still add up exactly.
void CommonListbox::ListComputeColumnPositions() {
  if (mColumnCount == 0) return;
  Rect content{};
  GetContentRect(&content);
  // Each column starts where the one before it ends. With a content left of 10, a scroll of 4 and
  // widths 50 and 30, the edges are 6 to 56 and 56 to 86. The loop also covers unused columns.
  int32_t left = content.left - mHorizontalScroll;
  for (ListColumn& column : mColumns) {
    column.left = left;
    column.right = left + column.width;
    left = column.right;
  }
}

}  // namespace kq
