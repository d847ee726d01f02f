// The ListBox accessors of single cells: text, style bits, tags, check
// states, types, alignments and borders. Cells exist for columns 0 to 255;
// a setter makes the cell's record when it is missing.
#include "listbox/ListboxAccess.h"
#include "listbox/ListboxAccessors.h"

namespace kq {
namespace {

// ListboxCheckCell takes the highest column allowed, not a count, so a limit of 256 becomes 255.
constexpr int32_t kLastCellColumn = kListCellColumnLimit - 1;

// The pane of a list that has the cell; raises for a missing row or a column outside 0-255.
RuntimeListbox* PaneWithCell(RuntimeObjectHeader* list, int32_t row, int32_t column) {
  // A list without a pane gives null before the check runs, so it raises nothing even for a bad
  // row. Callers take null as a reason to stop.
  RuntimeListbox* pane = ListboxPaneOf(list);
  return pane && ListboxCheckCell(pane, row, column, kLastCellColumn) ? pane : nullptr;
}

// The cell's record as it stands, nil when missing or while bound.
CellEntry* ExistingCell(RuntimeObjectHeader* list, int32_t row, int32_t column) {
  // The check comes before the bound test, so a bad row raises for a bound list too. The false
  // passed to CellAt means look up only: reading a cell does not create its record.
  RuntimeListbox* pane = PaneWithCell(list, row, column);
  return pane && !ListboxIsBound(list) ? pane->Store().CellAt(row, column, false) : nullptr;
}

// Stores a value into the cell's record, made when missing, and redraws the cell.
template <typename Field, typename Value>
void SetCellField(RuntimeObjectHeader* list, int32_t row, int32_t column, Field CellEntry::*field, Value value) {
  // The field type comes from the member pointer, and the value is converted to it without a range
  // check, so a caller has to pass one that fits. Fields that hold an object or a string have
  // setters of their own, since a plain assignment would lose track of the old one.
  RuntimeListbox* pane = PaneWithCell(list, row, column);
  if (!pane || ListboxIsBound(list)) return;
  CellEntry* cell = pane->Store().CellAt(row, column, true);
  // Even when asked to make a record the store may return null; then nothing is stored and nothing
  // redrawn.
  if (!cell) return;
  cell->*field = static_cast<Field>(value);
  pane->RedrawCells(row, column);
}

// A cell without a record reads as off for each bit, as does any cell of a bound list.
bool StyleBit(RuntimeObjectHeader* list, int32_t row, int32_t column, uint8_t bit) {
  CellEntry* cell = ExistingCell(list, row, column);
  return cell && (cell->styleBits & bit) != 0;
}

// A missing record is made even for a cleared bit, and the cell redrawn.
void SetStyleBit(RuntimeObjectHeader* list, int32_t row, int32_t column, uint8_t bit, bool on) {
  RuntimeListbox* pane = PaneWithCell(list, row, column);
  if (!pane || ListboxIsBound(list)) return;
  ListRowStore& store = pane->Store();
  // Looking up before making shows whether the record is new, which decides below whether an
  // unchanged value may skip the redraw.
  CellEntry* cell = store.CellAt(row, column, false);
  const bool made = cell == nullptr;
  if (made) cell = store.CellAt(row, column, true);
  if (!cell) return;
  // With styleBits 5 (binary 101), clearing bit 4 gives 1 and leaves the other style alone;
  // setting bit 4 gives 5 again. The cast brings the int result of the operators back to a byte.
  const auto bits = static_cast<uint8_t>(on ? cell->styleBits | bit : cell->styleBits & ~bit);
  // An existing record that already has the wanted bits ends here, without a redraw.
  if (!made && bits == cell->styleBits) return;
  cell->styleBits = bits;
  pane->RedrawCells(row, column);
}

// Cell borders take columns up to the column count itself.
int32_t CellBorder(RuntimeObjectHeader* list, int32_t row, int32_t column, int32_t side) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  // The bound is inclusive, so a list of 3 columns accepts columns 0 to 3 here. Borders do not
  // pass through PaneWithCell and are not refused while the list is bound.
  if (!pane || !ListboxCheckCell(pane, row, column, pane->ListColumnCount())) return -1;
  return pane->Store().EffectiveBorder(side, row, column, false);
}

// Applies the same column bound as CellBorder, so a border that can be set can also be read back.
void SetCellBorder(RuntimeObjectHeader* list, int32_t row, int32_t column, int32_t side, int32_t style) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (pane && ListboxCheckCell(pane, row, column, pane->ListColumnCount())) {
    pane->Store().SetCellBorder(side, row, column, style);
  }
}

}  // namespace

// Goes straight to the store, without PaneWithCell or the bound test, so a bound list is asked
// too. Without a pane the result is a null string.
TULOstring listGetCell(RuntimeObjectHeader* list, int32_t row, int32_t column) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  return pane ? pane->Store().CellRangeText(row, column, true) : nullptr;
}

// Counterpart of listGetCell with the same direct path; without a pane the text is not kept.
void listSetCell(RuntimeObjectHeader* list, int32_t row, int32_t column, TULOstring text) {
  if (RuntimeListbox* pane = ListboxPaneOf(list)) pane->Store().SetCellText(row, column, text, false);
}

// Bold, italic and underline share the one styleBits byte; their accessors differ only in the bit
// they pass.
bool listGetCellBold(RuntimeObjectHeader* list, int32_t row, int32_t column) {
  return StyleBit(list, row, column, CellStyleBold);
}

void listSetCellBold(RuntimeObjectHeader* list, int32_t row, int32_t column, bool bold) {
  SetStyleBit(list, row, column, CellStyleBold, bold);
}

bool listGetCellItalic(RuntimeObjectHeader* list, int32_t row, int32_t column) {
  return StyleBit(list, row, column, CellStyleItalic);
}

void listSetCellItalic(RuntimeObjectHeader* list, int32_t row, int32_t column, bool italic) {
  SetStyleBit(list, row, column, CellStyleItalic, italic);
}

bool listGetCellUnderline(RuntimeObjectHeader* list, int32_t row, int32_t column) {
  return StyleBit(list, row, column, CellStyleUnderline);
}

void listSetCellUnderline(RuntimeObjectHeader* list, int32_t row, int32_t column, bool underline) {
  SetStyleBit(list, row, column, CellStyleUnderline, underline);
}

// Asks for a redraw alone; no record is made or changed.
void listInvalidateCell(RuntimeObjectHeader* list, int32_t row, int32_t column) {
  if (RuntimeListbox* pane = ListboxPaneOf(list)) pane->RedrawCells(row, column);
}

RuntimeObjectHeader* listGetCellTag(RuntimeObjectHeader* list, int32_t row, int32_t column) {
  CellEntry* cell = ExistingCell(list, row, column);
  RuntimeObjectHeader* tag = cell ? cell->tag : nullptr;
  // The caller gets a lock of its own and has to give it back; the record keeps the one it holds.
  if (tag) RuntimeLockObject(tag);
  return tag;
}

void listSetCellTag(RuntimeObjectHeader* list, int32_t row, int32_t column, RuntimeObjectHeader* tag) {
  RuntimeListbox* pane = PaneWithCell(list, row, column);
  if (!pane || ListboxIsBound(list)) return;
  if (CellEntry* cell = pane->Store().CellAt(row, column, true)) {
    // The record holds its tag, so the swap goes through ReplaceHeldObject rather than
    // SetCellField, which would overwrite the pointer alone. A null tag still makes the record.
    ReplaceHeldObject(&cell->tag, tag);
    pane->RedrawCells(row, column);
  }
}

TULOstring ListGetCellHelpTag(RuntimeObjectHeader* list, int32_t row, int32_t column) {
  CellEntry* cell = ExistingCell(list, row, column);
  // The string is shared, so the caller has its own reference and the record keeps its text. A
  // cell without a record gives a null string.
  return cell ? StringShare(cell->helpTag) : nullptr;
}

void ListSetCellHelpTag(RuntimeObjectHeader* list, int32_t row, int32_t column, TULOstring helpTag) {
  RuntimeListbox* pane = PaneWithCell(list, row, column);
  if (!pane || ListboxIsBound(list)) return;
  if (CellEntry* cell = pane->Store().CellAt(row, column, true)) StringAssign(&cell->helpTag, &helpTag);
}

bool listCellCheckGetter(RuntimeObjectHeader* list, int32_t row, int32_t column) {
  CellEntry* cell = ExistingCell(list, row, column);
  // Reduces the state to a Boolean: indeterminate counts as checked. ListCellStateGetter tells the
  // two apart.
  return cell && (cell->checkState == CheckChecked || cell->checkState == CheckIndeterminate);
}

void listCellCheckSetter(RuntimeObjectHeader* list, int32_t row, int32_t column, bool checked) {
  // Tested ahead of SetCellField, whose cell check would otherwise come first: on a bound list
  // this setter returns quietly for a bad row, where ListCellStateSetter raises.
  if (ListboxIsBound(list)) return;
  SetCellField(list, row, column, &CellEntry::checkState, checked ? CheckChecked : CheckUnchecked);
}

int32_t ListCellStateGetter(RuntimeObjectHeader* list, int32_t row, int32_t column) {
  CellEntry* cell = ExistingCell(list, row, column);
  return cell ? cell->checkState : CheckUnchecked;
}

// Writes the same field as listCellCheckSetter, so both getters see the result.
void ListCellStateSetter(RuntimeObjectHeader* list, int32_t row, int32_t column, int32_t state) {
  SetCellField(list, row, column, &CellEntry::checkState, state);
}

int32_t listCellTypeGetter(RuntimeObjectHeader* list, int32_t row, int32_t column) {
  CellEntry* cell = ExistingCell(list, row, column);
  // A missing record and a bound list both read as the default type, so the default does not show
  // whether a record exists.
  return cell ? cell->cellType : static_cast<uint8_t>(TypeDefault);
}

void listCellTypeSetter(RuntimeObjectHeader* list, int32_t row, int32_t column, int32_t type) {
  SetCellField(list, row, column, &CellEntry::cellType, type);
}

int32_t listCellAlignmentGetter(RuntimeObjectHeader* list, int32_t row, int32_t column) {
  CellEntry* cell = ExistingCell(list, row, column);
  return cell ? cell->alignment : AlignDefault;
}

void listCellAlignmentSetter(RuntimeObjectHeader* list, int32_t row, int32_t column, int32_t alignment) {
  SetCellField(list, row, column, &CellEntry::alignment, alignment);
}

int32_t listCellAlignmentOffsetGetter(RuntimeObjectHeader* list, int32_t row, int32_t column) {
  CellEntry* cell = ExistingCell(list, row, column);
  return cell ? cell->alignmentOffset : 0;
}

void listCellAlignmentOffsetSetter(RuntimeObjectHeader* list, int32_t row, int32_t column, int32_t offset) {
  SetCellField(list, row, column, &CellEntry::alignmentOffset, offset);
}

// The eight border accessors differ only in the side they pass; range check and storage are in
// CellBorder and SetCellBorder.
int32_t listGetCellBorderTop(RuntimeObjectHeader* list, int32_t row, int32_t column) {
  return CellBorder(list, row, column, BorderSideTop);
}

void listSetCellBorderTop(RuntimeObjectHeader* list, int32_t row, int32_t column, int32_t style) {
  SetCellBorder(list, row, column, BorderSideTop, style);
}

int32_t listGetCellBorderLeft(RuntimeObjectHeader* list, int32_t row, int32_t column) {
  return CellBorder(list, row, column, BorderSideLeft);
}

void listSetCellBorderLeft(RuntimeObjectHeader* list, int32_t row, int32_t column, int32_t style) {
  SetCellBorder(list, row, column, BorderSideLeft, style);
}

int32_t listGetCellBorderBottom(RuntimeObjectHeader* list, int32_t row, int32_t column) {
  return CellBorder(list, row, column, BorderSideBottom);
}

void listSetCellBorderBottom(RuntimeObjectHeader* list, int32_t row, int32_t column, int32_t style) {
  SetCellBorder(list, row, column, BorderSideBottom, style);
}

int32_t listGetCellBorderRight(RuntimeObjectHeader* list, int32_t row, int32_t column) {
  return CellBorder(list, row, column, BorderSideRight);
}

void listSetCellBorderRight(RuntimeObjectHeader* list, int32_t row, int32_t column, int32_t style) {
  SetCellBorder(list, row, column, BorderSideRight, style);
}

}  // namespace kq
