// The records of one list-box row and its cells, and the value codes that
// cells, columns and the list share. Rows and cells are internal records of
// the list pane, not run-time objects: nothing outside the pane holds them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/application/Toolbox.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

enum ListCellType : uint8_t { TypeDefault = 0, TypeNormal = 1, TypeCheckbox = 2, TypeEditable = 3 };

enum ListAlignment : int32_t { AlignDefault = 0, AlignLeft = 1, AlignCenter = 2, AlignRight = 3, AlignDecimal = 4 };

enum ListBorder : int32_t {
  BorderDefault = 0,
  BorderNone = 1,
  BorderThinDotted = 2,
  BorderThinSolid = 3,
  BorderThickSolid = 4,
  BorderDoubleThinSolid = 5
};

enum ListBorderSide : int32_t { BorderSideTop = 0, BorderSideLeft = 1, BorderSideBottom = 2, BorderSideRight = 3 };

enum ListCheckState : int32_t { CheckUnchecked = 0, CheckChecked = 1, CheckIndeterminate = 2 };

// Any other non-zero direction sorts descending.
enum ListSortDirection : int32_t { SortNone = 0, SortAscending = 1, SortDescending = -1 };

enum ListExpandState : int16_t { RowPlain = -1, RowCollapsed = 0, RowExpanded = 1 };

enum ListStyleBits : uint8_t { CellStyleBold = 1, CellStyleItalic = 2, CellStyleUnderline = 4 };

// Cells exist for columns 0-255; the column layer keeps settings for 0-63.
constexpr int32_t kListCellColumnLimit = 256;
constexpr int32_t kListColumnLimit = 64;

struct CellEntry {
  CellEntry* next;  // the row's next cell, in creation order
  uint8_t styleBits;
  TULOstring text;
  RuntimeObjectHeader* picture;
  uint8_t column;
  uint8_t cellType;
  int32_t checkState;
  int32_t alignment;
  int32_t alignmentOffset;
  int16_t textSize;    // points; 0 takes the list's size
  Rect textRect;       // where drawing last put the text; all -1 until then
  RuntimeObjectHeader* tag;
  TULOstring helpTag;
  int32_t borders[4];  // indexed by ListBorderSide
};

static_assert(sizeof(CellEntry) == 68, "cell record");
static_assert(offsetof(CellEntry, styleBits) == 4 && offsetof(CellEntry, text) == 8 &&
                  offsetof(CellEntry, picture) == 12 && offsetof(CellEntry, column) == 16 &&
                  offsetof(CellEntry, cellType) == 17 && offsetof(CellEntry, checkState) == 20 &&
                  offsetof(CellEntry, alignment) == 24 && offsetof(CellEntry, alignmentOffset) == 28 &&
                  offsetof(CellEntry, textSize) == 32 && offsetof(CellEntry, textRect) == 34 &&
                  offsetof(CellEntry, tag) == 44 && offsetof(CellEntry, helpTag) == 48 &&
                  offsetof(CellEntry, borders) == 52,
              "cell record fields");

struct RowEntry {
  int16_t expandState;  // ListExpandState
  uint16_t depth;       // nesting level; 0 at the top
  CellEntry* cells;     // owned chain
  RuntimeObjectHeader* tag;
};

static_assert(sizeof(RowEntry) == 12, "row record");
static_assert(offsetof(RowEntry, expandState) == 0 && offsetof(RowEntry, depth) == 2 &&
                  offsetof(RowEntry, cells) == 4 && offsetof(RowEntry, tag) == 8,
              "row record fields");

// Nil when memory runs out (and for a column outside 0-255). The text is shared, not copied.
CellEntry* NewCellEntry(int32_t column, TULOstring text);
// Destroys the cell alone, not the cells after it.
void DestroyCellEntry(CellEntry* cell);

// Takes the chain; nil when memory runs out, and the chain is destroyed then.
RowEntry* NewRowEntry(CellEntry* cells, uint16_t depth, int16_t expandState);
// Destroys the whole chain and releases the tag.
void DestroyRowEntry(RowEntry* row);

// The row's cell of that column, or nil.
CellEntry* RowCellOfColumn(const RowEntry* row, int32_t column);
// Makes a missing cell at the end of the chain; nil when the row has no cell
// at all, the column lies outside 0-255, or memory runs out.
CellEntry* RowCellOfColumnMade(RowEntry* row, int32_t column);

// Replaces a held object reference, keeping the new one and letting the old go.
void ReplaceHeldObject(RuntimeObjectHeader** slot, RuntimeObjectHeader* object);

}  // namespace kq
