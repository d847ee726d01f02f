/*
 * Places the parts of a list row by plain integer arithmetic, keeping no state between calls. A
 * row rectangle comes first; a text start is worked out from its left edge, and the slot, check
 * box and text functions take that start as given. Sums are done in 32 or 64 bits and narrowed to
 * 16 only when MakeRect builds the result, so intermediate values may leave the 16-bit range.
 */
#include "listbox/ListCellGeometry.h"

#include <algorithm>

#include "listbox/ListRowEntry.h"

namespace kq {
namespace {

constexpr int32_t kTextMargin = 4;
constexpr int32_t kHierarchicalTextStart = 20;
constexpr int32_t kSmallestHierarchicalRow = 18;
constexpr int32_t kRowPadding = 4;
constexpr int32_t kLargestCheckboxArea = 20;
constexpr int32_t kRightMargin = 5;
constexpr int32_t kLeftmostText = -4;

// Saturates instead of wrapping: 40000 becomes 32767, where a bare cast would turn it into -25536
// and throw the rectangle to the other side.
int16_t Clamp16(int32_t value) { return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX)); }

Rect MakeRect(int32_t top, int32_t left, int32_t bottom, int32_t right) {
  return Rect{Clamp16(top), Clamp16(left), Clamp16(bottom), Clamp16(right)};
}

int32_t Height(const Rect& r) { return r.bottom - r.top; }

}  // namespace

int32_t ListRowHeight(int32_t defaultRowHeight, int32_t fontRowHeight, bool hierarchical) {
  // Zero counts as a set height; only a negative one falls back to the font. A font height of 12
  // gives 16 in a flat list and 18 + 4 = 22 in a hierarchical one.
  if (defaultRowHeight >= 0) return defaultRowHeight;
  if (hierarchical) fontRowHeight = std::max(fontRowHeight, kSmallestHierarchicalRow);
  return fontRowHeight + kRowPadding;
}

Rect ListRowRect(const Rect& content, int32_t row, int32_t firstVisibleRow, int32_t rowHeight) {
  // The 64-bit product keeps a far row from overflowing. With content top 10, row 5, first visible
  // row 3 and height 20, the top is 10 + 2 * 20 = 50; rows above the first visible one get a
  // smaller top than the content.
  int64_t top = content.top + static_cast<int64_t>(row - static_cast<int64_t>(firstVisibleRow)) * rowHeight;
  top = std::clamp<int64_t>(top, INT16_MIN, INT16_MAX);
  return MakeRect(static_cast<int32_t>(top), content.left, static_cast<int32_t>(top) + rowHeight, content.right);
}

int32_t ListCellTextStart(int32_t cellLeft, int32_t column, int32_t depth, bool hierarchical) {
  // At depth 2 and cell left 0 the text starts at 24 + 20 = 44. The disclosure triangle of a row
  // with the same left covers 28 to 40, so it ends 4 pixels before the text.
  if (column == 0 && hierarchical) return cellLeft + depth * kListIndentPerLevel + kHierarchicalTextStart;
  return cellLeft + kTextMargin;
}

ListCellSlots ListCellSlotStarts(int32_t textStart, bool hasCheckbox, bool hasPicture) {
  ListCellSlots slots{textStart, textStart, textStart};
  // A check box moves both later slots, a picture only the text. From a start of 44, both together
  // give 44, 64 and 84; a picture alone stays at 44 with the text at 64.
  if (hasCheckbox) slots.picture = slots.text = textStart + kListSlotWidth;
  if (hasPicture) slots.text += kListSlotWidth;
  return slots;
}

Rect ListDisclosureRect(const Rect& row, int32_t depth) {
  int32_t left = row.left + depth * kListIndentPerLevel + kTextMargin;
  int32_t top = row.top + (Height(row) - kListDisclosureSize) / 2;
  return MakeRect(top, left, top + kListDisclosureSize, left + kListDisclosureSize);
}

Rect ListCheckboxArea(const Rect& row, int32_t textStart) {
  // The square shrinks with a low row but stops growing at 20: a row 16 high is filled, one 30
  // high leaves 5 pixels above and below.
  int32_t side = std::min(Height(row), kLargestCheckboxArea);
  int32_t top = row.top + (Height(row) - side) / 2;
  return MakeRect(top, textStart, top + side, textStart + side);
}

Rect ListCheckboxGlyph(const Rect& area) {
  int32_t top = (area.top + area.bottom) / 2 - kListCheckboxGlyphSize / 2;
  return MakeRect(top, area.left, top + kListCheckboxGlyphSize, area.left + kListCheckboxGlyphSize);
}

// The right edge is exclusive, and the clickable strip is wider than the glyph. Only x is tested,
// so the row must already be known.
bool ListCheckboxHit(const Rect& area, int32_t x) { return x >= area.left && x < area.left + kListCheckboxClickWidth; }

Rect ListCellTextRect(const Rect& cell, int32_t textStart, int32_t alignmentOffset) {
  // A negative offset pulls the text left by at most 4 pixels, which in a flat cell is just the
  // margin, so the text cannot start before the cell.
  return MakeRect(cell.top, textStart + std::max(alignmentOffset, kLeftmostText), cell.bottom,
                  cell.right - kRightMargin);
}

int32_t ListTextLeft(int32_t alignment, int32_t offset, int32_t textStart, int32_t cellRight, int32_t textWidth,
                     int32_t decimalWidth) {
  // With text start 4 and cell right 105, 96 pixels are available. Text 40 wide then starts at 32
  // when centred and at 60 when right-aligned, ending 5 before the cell edge.
  const int32_t available = cellRight - textStart - kRightMargin;
  int32_t x = offset;
  if (alignment == AlignCenter) {
    x = offset + (available - textWidth) / 2;
  } else if (alignment == AlignRight || (alignment == AlignDecimal && decimalWidth < 0)) {
    // Text without a decimal separator ends where the separators of the other rows stand, so whole
    // numbers line up with fractions.
    x = offset + available - textWidth;
  } else if (alignment == AlignDecimal) {
    x = offset + available - decimalWidth;
  }
  // Text too wide for the cell makes x negative when centred or right-aligned; the limit keeps its
  // beginning in view and lets the end run over.
  return textStart + std::max(x, kLeftmostText);
}

uint32_t ListFirstLineLength(const uint8_t* bytes, uint32_t length) {
  const uint8_t* end = bytes + length;
  const uint8_t* stop = std::find(bytes, end, '\r');
  // Searching only up to the CR finds whichever comes first. With neither present, the whole
  // length is returned.
  stop = std::find(bytes, stop, '\n');
  return static_cast<uint32_t>(stop - bytes);
}

// Half the width, plus a half, rounded to the nearest with ties to even; at least 1.
int32_t ListBorderInset(int32_t lineWidth) {
  int32_t twice = lineWidth + 1;  // twice (lineWidth / 2 + 1/2)
  int32_t rounded = twice / 2;
  // Width 2 gives 1.5, which becomes 2; width 4 gives 2.5, which stays 2.
  if (twice % 2 != 0 && rounded % 2 != 0) ++rounded;
  return std::max(1, rounded);
}

Rect ListBorderLineRect(const Rect& cell, int32_t side, const int32_t (&widths)[4]) {
  // All four insets are needed for any side, because a line's ends lie on the lines it meets. For
  // a cell 0, 0, 20, 100 with widths of 1, the top line spans x from -1 to 100, the extra 1
  // covering the corner pixel.
  const int32_t top = cell.top - ListBorderInset(widths[BorderSideTop]);
  const int32_t left = cell.left - ListBorderInset(widths[BorderSideLeft]);
  const int32_t bottom = cell.bottom - ListBorderInset(widths[BorderSideBottom]);
  const int32_t right = cell.right - ListBorderInset(widths[BorderSideRight]);
  switch (side) {
    case BorderSideTop:
      return MakeRect(top, left, top + widths[BorderSideTop], right + 1);
    case BorderSideLeft:
      return MakeRect(top, left, bottom + 1, left + widths[BorderSideLeft]);
    case BorderSideBottom:
      return MakeRect(bottom, left, bottom + widths[BorderSideBottom], right + 1);
    default:
      return MakeRect(top, right, bottom + 1, right + widths[BorderSideRight]);
  }
}

}  // namespace kq
