// The lowest layer of the drawn list box: a pane that owns the column table
// (at most 64 columns), turns each column's width expressions (pixels,
// percent of the list's width, a share of what is left) into pixel widths and
// edges, and keeps the headings, alignments, header types and sort directions
// that its header bar of bevel buttons shows. It draws nothing; the layers
// above supply the geometry (ScrollingListbox), the rows (NuListbox) and the
// cells.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/strings/StringRecord.h"
#include "ui/Pane.h"

namespace kq {

class CommonListboxHeader;

constexpr int32_t kListMaxColumns = 64;

// Kinds of width expression.
enum ListWidthKind : int32_t {
  kListWidthPixels = 0,
  kListWidthPercent = 1,
  kListWidthStar = 2,
  kListWidthError = 3,
};

// Widths parsed from text never leave this range; NaN reads as 0.
constexpr int32_t kListWidthLimit = 32767;

// Per-column sort directions.
constexpr int32_t kListSortAscending = 1;
constexpr int32_t kListSortDescending = -1;
constexpr int32_t kListSortNone = 0;

struct ListColumn {
  uint8_t widthChanged;  // the pixel width was set since the expression was stored
  uint8_t minimumChanged;
  uint8_t maximumChanged;
  uint8_t resizable;             // the user may drag the right divider
  TULOstring widthExpression;    // nil reads as "*"
  TULOstring minimumExpression;  // "0" at start
  TULOstring maximumExpression;  // "-1" at start: no maximum
  int32_t width;
  int32_t minimum;
  int32_t maximum;  // -1: none
  int32_t left;     // pane coordinates, horizontal scroll applied
  int32_t right;
  int32_t alignment;
  int32_t alignmentOffset;
  int32_t headerType;  // 0: a heading that can be clicked
};
static_assert(sizeof(ListColumn) == 48 && offsetof(ListColumn, widthExpression) == 4 &&
                  offsetof(ListColumn, width) == 16 && offsetof(ListColumn, left) == 28 &&
                  offsetof(ListColumn, headerType) == 44,
              "list column record");

// The kind of a width expression and its number (the pixels, the percentage
// or the share's weight), clamped to 0 .. kListWidthLimit. A text
// whose last character is not "%", "*" or a digit raises
// UnsupportedFormatException and gives kListWidthError.
ListWidthKind ListParseWidthExpression(TULOstring text, double* value);

// The number of a text as StringVal reads it, clamped to 0 .. kListWidthLimit,
// NaN as 0.
int32_t ListClampedWidth(double value);

class CommonListbox : public SubPane {
 public:
  CommonListbox(SubPane* parent, int32_t panelIndex, const Rect& bounds);
  ~CommonListbox() override;

  // Called after the border changes.
  virtual void LayoutChanged();
  // The rows' area and the header bar's area, window coordinates.
  virtual void GetContentRect(Rect* rect) = 0;
  virtual void GetHeaderRect(Rect* rect) = 0;
  virtual void UpdateHorizontalScrollBar() = 0;
  // -1, -1: every row.
  virtual void InvalidateRows(int32_t first, int32_t last) = 0;
  virtual void InvalidateRow(int32_t row) = 0;
  // The column's alignment or alignment offset changed.
  virtual void ColumnChanged(int32_t column) = 0;
  // Rows were inserted or removed at the index.
  virtual void RowsChanged(int32_t index) = 0;
  // After a divider drag or a pixel width change.
  virtual void ColumnResized(int32_t column) = 0;
  virtual void SetColumnsResizable(bool resizable);
  virtual void SortByColumn(int32_t column);
  // A heading was clicked (or pressed from code).
  virtual void HeadingPressed(int32_t column);

  void SetBounds(const Rect& rect, bool redraw) override;
  void Close() override;
  bool PassesClicksThrough() override;
  bool AdjustInvalidRect(Rect* rect) override;

  void ListSetBorder(bool on);

  // New references; a changed pixel width is turned back into text first.
  TULOstring ListColumnWidthExpression(int32_t column);
  TULOstring ListColumnMinWidthExpression(int32_t column);
  TULOstring ListColumnMaxWidthExpression(int32_t column);
  // A bad text raises and changes nothing.
  void ListSetColumnWidthExpression(int32_t column, TULOstring text);
  void ListSetColumnMinWidthExpression(int32_t column, TULOstring text);
  void ListSetColumnMaxWidthExpression(int32_t column, TULOstring text);
  void ListSetColumnMinWidthActual(int32_t column, int32_t pixels);
  void ListSetColumnMaxWidthActual(int32_t column, int32_t pixels);

  // Columns 0 to 63, unchecked.
  int32_t ListColumnWidth(int32_t column) const { return mColumns[column].width; }
  int32_t ListColumnMinWidth(int32_t column) const { return mColumns[column].minimum; }
  int32_t ListColumnMaxWidth(int32_t column) const { return mColumns[column].maximum; }
  int32_t ListColumnLeft(int32_t column) const { return mColumns[column].left; }
  int32_t ListColumnRight(int32_t column) const { return mColumns[column].right; }
  int32_t ListColumnAlignment(int32_t column) const { return mColumns[column].alignment; }
  int32_t ListColumnAlignmentOffset(int32_t column) const { return mColumns[column].alignmentOffset; }
  // 0 outside 0 to 63.
  int32_t ListColumnHeaderType(int32_t column) const;

  void ListRecalculateColumnWidths();
  void ListComputeColumnPositions();
  // The path of divider drags and of the pixel-width setter.
  void ListResizeColumn(int32_t column, int32_t pixels);
  // Columns outside 0 to 63 are ignored.
  void ListSetColumnAlignment(int32_t column, int32_t alignment);
  void ListSetColumnAlignmentOffset(int32_t column, int32_t offset);

  int32_t ListColumnCount() const { return mColumnCount; }
  // Clamped to 0 .. 64; the widths and the header follow.
  void ListSetColumnCount(int32_t count);
  bool ListHasStarColumns() const { return mStarTotal != 0; }
  int32_t ListContentWidth();

  // The header bar (CommonListboxHeader.cpp).
  void ListRebuildHeader();
  int32_t ListHeaderHeight();
  // -1: every heading joined by tabs; outside -1 to 63: "".
  TULOstring ListGetHeadingText(int32_t column);
  // -1: tab-separated headings up to the first CR; an empty heading reads as
  // its column number.
  void ListSetHeadingText(int32_t column, TULOstring text);
  // -1: every used column.
  void ListSetHeaderType(int32_t column, int32_t type);
  int32_t ListColumnSortDirection(int32_t column) const { return mSortDirections[column]; }
  // Columns 0 to 63.
  void ListSetColumnSortDirection(int32_t column, int32_t direction, bool force);
  void ListSetPressedHeading(int32_t column);
  int32_t ListPressedHeading() const { return mPressedHeading; }
  void ListDestroyHeaderButtons();
  // Header mouse input, window coordinates.
  bool ListHeaderMouseDown(int32_t x, int32_t y, uint16_t modifiers);
  void ListHeaderMouseMove(int32_t x, int32_t y);
  void ListHeaderMouseExit();
  void ListHeaderDragDivider(int32_t x, int32_t y);
  void ListHeaderTrackMouse(int32_t x, int32_t y);
  // The column hit, or -1; *onDivider tells a divider of a resizable column.
  int32_t ListHeaderHitTest(int32_t x, int32_t y, CommonListboxHeader** entry, bool* onDivider);
  // 0 free, 1 at the lower limit, 2 at the upper limit; *width is clamped.
  int32_t ListClampColumnWidth(int32_t column, int32_t* width, int32_t pointerX);
  // The column whose divider is being dragged, or -1.
  int32_t ListDraggedColumn();
  // The first entry of the header chain (the left filler), or nil.
  CommonListboxHeader* ListHeaderChain() const { return mHeader; }

  ListColumn mColumns[kListMaxColumns];
  uint8_t mResizeDrag = 0;
  int32_t mWidthSlack = 0;
  uint8_t mScrollBarUpdatePending = 0;
  uint8_t mLayoutPending = 0;
  uint8_t mHasBorder = 0;
  uint8_t mHeaderPresent = 0;
  int32_t mColumnCount = 1;
  CommonListboxHeader* mHeader = nullptr;
  TULOstring mHeadings[kListMaxColumns] = {};
  int32_t mSortDirections[kListMaxColumns];
  int32_t mLastStarShare = 0;
  int32_t mHorizontalScroll = 0;
  int32_t mPressedHeading = 0;
  int32_t mInsetTop = 0;
  int32_t mInsetLeft = 0;
  int32_t mInsetBottom = 0;
  int32_t mInsetRight = 0;
  double mStarTotal = 0;
  uint8_t mWidthsValid = 0;

 private:
  TULOstring ReadExpression(int32_t column, TULOstring ListColumn::*text, uint8_t ListColumn::*changed,
                            int32_t ListColumn::*pixels, const char* starText);
  void SetLimitExpression(int32_t column, TULOstring text, bool maximum);
  void SetAlignmentPair(int32_t column, int32_t alignment, int32_t offset);
  void RewriteStarWeights();
};

}  // namespace kq
