// The ListBox accessors of cell editing (EditCell, ActiveCell) and the
// debugger's reads of a cell or row by one encoded index.
#include "listbox/ListCellEditor.h"
#include "listbox/ListboxAccess.h"
#include "listbox/ListboxAccessors.h"
#include "ui/ControlObject.h"

namespace kq {
namespace {

// The debugger packs a cell into one word: the row in the low 24 bits, the
// column in the high 8.
constexpr uint32_t kEncodedRowMask = 0x00FFFFFF;
constexpr int kEncodedColumnShift = 24;

int32_t EncodedRow(int32_t encoded) { return static_cast<int32_t>(static_cast<uint32_t>(encoded) & kEncodedRowMask); }
int32_t EncodedColumn(int32_t encoded) {
  return static_cast<int32_t>(static_cast<uint32_t>(encoded) >> kEncodedColumnShift);
}

}  // namespace

// Columns run up to the column count, but never past the list's 64 column records.
void listEditCell(RuntimeObjectHeader* list, int32_t row, int32_t column) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane || ListboxIsBound(list)) return;
  if (!ListboxCheckCell(pane, row, column, ListboxLastColumnSlot(list))) return;
  pane->StartCellEdit(row, column, false);
}

// Nil while no cell is edited: the editor then shows nothing to work on.
RuntimeObjectHeader* listActiveCellGetter(RuntimeObjectHeader* list, int32_t) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  ListCellEditor* editor = pane ? pane->CellEditor() : nullptr;
  RuntimeObjectHeader* textField = editor && editor->Editing() ? editor->TextFieldObject() : nullptr;
  if (!textField) return nullptr;
  AsControlObject(textField)->visible = 1;
  RuntimeLockObject(textField);
  return textField;
}

TULOstring DebuggerCellTextGetter(RuntimeObjectHeader* list, int32_t encodedIndex) {
  return listGetCell(list, EncodedRow(encodedIndex), EncodedColumn(encodedIndex));
}

RuntimeObjectHeader* DebuggerCellTagGetter(RuntimeObjectHeader* list, int32_t encodedIndex) {
  return listGetCellTag(list, EncodedRow(encodedIndex), EncodedColumn(encodedIndex));
}

RuntimeObjectHeader* DebuggerRowTagGetter(RuntimeObjectHeader* list, int32_t encodedIndex) {
  return ListGetRowTag(list, EncodedRow(encodedIndex));
}

}  // namespace kq
