/*
 * Works out the setting that applies to a cell: its own value when set, otherwise the one the host
 * gives for the column or the whole list. Borders have a step in between, where the touching side
 * of the neighbouring cell can win.
 */
#include "listbox/ListRowStore.h"

namespace kq {
namespace {

// A column outside this range gets a fixed default from the cell type, alignment, offset and text
// size lookups, without the host being asked.
bool HasColumnSettings(int32_t column) { return column >= 0 && column < kListColumnLimit; }

struct Neighbour {
  int32_t rowStep;
  int32_t columnStep;
  int32_t facingSide;
};

// Two cells share each inner edge: the bottom of row 3 is the top of row 4, so a bottom side leads
// one row down and faces that cell's top.
Neighbour NeighbourOn(int32_t side) {
  switch (side) {
    case BorderSideTop:
      return {-1, 0, BorderSideBottom};
    case BorderSideLeft:
      return {0, -1, BorderSideRight};
    case BorderSideBottom:
      return {1, 0, BorderSideTop};
    default:
      return {0, 1, BorderSideLeft};
  }
}

}  // namespace

uint8_t ListRowStore::EffectiveCellType(int32_t row, int32_t column) const {
  if (!HasColumnSettings(column)) return TypeDefault;
  CellEntry* cell = CellAt(row, column, false);
  if (cell && cell->cellType != TypeDefault) return cell->cellType;
  return mHost->ColumnDefaultCellType(column);
}

int32_t ListRowStore::EffectiveAlignment(int32_t row, int32_t column) const {
  if (!HasColumnSettings(column)) return AlignDefault;
  CellEntry* cell = CellAt(row, column, false);
  if (cell && cell->alignment != AlignDefault) return cell->alignment;
  return mHost->ColumnAlignment(column);
}

// A cell whose alignment is set keeps its own offset, even 0.
int32_t ListRowStore::EffectiveAlignmentOffset(int32_t row, int32_t column) const {
  if (!HasColumnSettings(column)) return 0;
  CellEntry* cell = CellAt(row, column, false);
  // Only a cell with default alignment and offset 0 takes the column's offset; default alignment
  // with offset 6 keeps the 6.
  if (cell && (cell->alignment != AlignDefault || cell->alignmentOffset != 0)) return cell->alignmentOffset;
  return mHost->ColumnAlignmentOffset(column);
}

int16_t ListRowStore::EffectiveTextSize(int32_t row, int32_t column) const {
  if (!HasColumnSettings(column)) return 0;
  CellEntry* cell = CellAt(row, column, false);
  // Zero means unset, and the fallback is the list's size, not one of the column.
  if (cell && cell->textSize != 0) return cell->textSize;
  return mHost->ListTextSize();
}

int32_t ListRowStore::EffectiveBorder(int32_t side, int32_t row, int32_t column, bool combined) const {
  if (side < BorderSideTop || side > BorderSideRight) return BorderDefault;
  int32_t style = BorderDefault;
  CellEntry* cell = HasColumnSettings(column) ? CellAt(row, column, false) : nullptr;
  if (cell) {
    style = cell->borders[side];
    if (combined) {
      Neighbour n = NeighbourOn(side);
      int32_t neighbourColumn = column + n.columnStep;
      // The neighbour's column is checked again because column 0 has -1 on its left.
      CellEntry* other = HasColumnSettings(neighbourColumn) ? CellAt(row + n.rowStep, neighbourColumn, false) : nullptr;
      int32_t facing = other ? other->borders[n.facingSide] : BorderDefault;
      // Styles are compared as numbers, so the order of the enum values decides which of the two
      // borders wins.
      if (facing >= style) style = facing;
    }
  }
  if (style != BorderDefault) return style;
  // The argument is true for top and bottom, which are horizontal lines, and false for left and
  // right.
  return mHost->GridLineStyle(side == BorderSideTop || side == BorderSideBottom);
}

// Gives the thickness in pixels; a style not listed has width 0 and so covers nothing.
int32_t ListBorderLineWidth(int32_t style) {
  switch (style) {
    case BorderThinDotted:
    case BorderThinSolid:
      return 1;
    case BorderThickSolid:
      return 2;
    case BorderDoubleThinSolid:
      return 3;
    default:
      return 0;
  }
}

}  // namespace kq
