// Where the parts of a list-box row go: the row height, the cell's text
// start after the indentation, the disclosure triangle, the check box and the
// picture slot, the text rectangle and position, and where border lines lie.
// Pixels; rectangles are 16-bit (top, left, bottom, right).
#pragma once

#include <cstdint>

#include "kernel/application/Toolbox.h"

namespace kq {

constexpr int32_t kListIndentPerLevel = 12;
constexpr int32_t kListDisclosureSize = 12;
constexpr int32_t kListCheckboxGlyphSize = 12;
constexpr int32_t kListCheckboxClickWidth = 16;
// A check box or a picture moves the text this far right.
constexpr int32_t kListSlotWidth = 20;

// DefaultRowHeight when not negative; else the font's row height (at least
// 18 in a hierarchical list) plus 4.
int32_t ListRowHeight(int32_t defaultRowHeight, int32_t fontRowHeight, bool hierarchical);

// The row's band across the content, counted from the first visible row.
Rect ListRowRect(const Rect& content, int32_t row, int32_t firstVisibleRow, int32_t rowHeight);

// Column 0 of a hierarchical list is indented by depth; everything else starts 4 in.
int32_t ListCellTextStart(int32_t cellLeft, int32_t column, int32_t depth, bool hierarchical);

// Where a cell's check box, picture and text start: each slot the cell has
// pushes what follows it one slot width to the right.
struct ListCellSlots {
  int32_t checkbox;
  int32_t picture;
  int32_t text;
};
ListCellSlots ListCellSlotStarts(int32_t textStart, bool hasCheckbox, bool hasPicture);

Rect ListDisclosureRect(const Rect& row, int32_t depth);

// The square a check box takes at the text start, centred in the row.
Rect ListCheckboxArea(const Rect& row, int32_t textStart);
Rect ListCheckboxGlyph(const Rect& area);
bool ListCheckboxHit(const Rect& area, int32_t x);

// Where the text (and the cell editor) goes.
Rect ListCellTextRect(const Rect& cell, int32_t textStart, int32_t alignmentOffset);

// The text's left edge for an alignment. decimalWidth is the width of the
// text before its decimal separator, -1 when it has none.
int32_t ListTextLeft(int32_t alignment, int32_t offset, int32_t textStart, int32_t cellRight, int32_t textWidth,
                     int32_t decimalWidth);

// Bytes of the text's first line: up to the first CR, and of that up to the first LF.
uint32_t ListFirstLineLength(const uint8_t* bytes, uint32_t length);

// How far before a cell edge a border line of that width lies.
int32_t ListBorderInset(int32_t lineWidth);

// The pixels a border line covers: side 0 top, 1 left, 2 bottom, 3 right;
// widths of the four sides in the same order, each end of a line taking the
// inset of the side it meets.
Rect ListBorderLineRect(const Rect& cell, int32_t side, const int32_t (&widths)[4]);

}  // namespace kq
