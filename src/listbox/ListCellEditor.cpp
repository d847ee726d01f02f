// The list box's cell editor: where it sits, how an edit starts and ends,
// and how the edit pane's keys and focus become the list's cell events.
#include "listbox/ListCellEditor.h"

#include "listbox/RuntimeListbox.h"
#include "ui/ControlObject.h"

namespace kq {
namespace {

constexpr uint8_t kEnterKey = 3;
constexpr uint8_t kReturnKey = 13;
constexpr uint8_t kEscapeKey = 27;

// Where the editor waits while no cell is edited.
const Rect kHiddenBounds{-10, -10, -10, -10};

// The list and the editor outlive a handler that closes the window until
// the hold ends; the list may be deleted then, so nothing follows it.
class EditHold {
 public:
  EditHold(RuntimeListbox* list, EditControl* pane) : mList(list), mPane(pane) {
    mPane->Retain();
    mHeld = mList->HoldChain();
  }
  ~EditHold() {
    mPane->Release();
    if (mHeld) mList->ReleaseChain();
  }
  bool Closed() const { return mList->mClosing || mPane->mClosing; }
  EditHold(const EditHold&) = delete;
  EditHold& operator=(const EditHold&) = delete;

 private:
  RuntimeListbox* mList;
  EditControl* mPane;
  bool mHeld;
};

// The list's style with the cell's face bits, and the cell's size when it has one.
TextStyle CellStyle(RuntimeListbox* list, int32_t row, int32_t column, const CellEntry* cell) {
  TextStyle style{};
  style.fontName = list->mFontName;
  TextStyleFlagsUnpack(&style, static_cast<uint8_t>(list->mTextFace | cell->styleBits));
  style.unit = list->mTextUnit;
  const int16_t size = list->Store().EffectiveTextSize(row, column);
  style.size = size > 0 ? size : list->mTextSize;
  return style;
}

int32_t EditorAlignment(int32_t cellAlignment) {
  return cellAlignment == AlignRight || cellAlignment == AlignDecimal ? kEditAlignRight : kEditAlignLeft;
}

}  // namespace

ListCellEditor::ListCellEditor(RuntimeListbox* list, RuntimeObjectHeader* textField)
    : RuntimeEditRouter(textField), mList(list) {}

ListCellEditor* ListCellEditor::New(RuntimeListbox* list, const TextStyle& style) {
  RuntimeObjectHeader* textField = ObjectDefinitionNewInstance(TextFieldClassDefinition());
  auto* editor = new ListCellEditor(list, textField);
  editor->mPane = EditControlCreateSingleLine(editor, list, list->mPanelIndex, kHiddenBounds, false, style);
  editor->mPane->mOwner = textField;
  if (textField) AsControlObject(textField)->pane = editor->mPane;
  editor->SetShown(false);
  return editor;
}

ListCellEditor::~ListCellEditor() {
  if (RuntimeObjectHeader* textField = Owner()) AsControlObject(textField)->pane = nullptr;
  RuntimeUnlockObject(Owner());
}

// The list closes with its window, which may already be letting go of its
// panes: nothing is held and nothing fires, the edit is simply dropped.
void ListCellEditor::Close() {
  mRow = mColumn = -1;
  if (RuntimeObjectHeader* textField = Owner()) AsControlObject(textField)->pane = nullptr;
  if (!mPane->mClosing) mPane->Close();
}

void ListCellEditor::SetShown(bool shown) {
  mPane->mFocusSuppressed = !shown;
  mPane->Show(shown);
  if (RuntimeObjectHeader* textField = Owner()) AsControlObject(textField)->visible = shown;
}

void ListCellEditor::Start(int32_t row, int32_t column, bool selectAll) {
  EditHold hold(mList, mPane);
  mList->ScrollCellIntoView(row, column);
  mList->SelectOnlyRow(row);
  if (hold.Closed()) return;
  CellEntry* cell = mList->Store().CellAt(row, column, true);
  if (!cell) return;
  const TextStyle style = CellStyle(mList, row, column, cell);
  mPane->SetTextStyle(style);
  TULOstring empty = StringFromLiteral("");
  mPane->SetText(cell->text ? cell->text : empty);
  StringRelease(empty);
  mPane->SetAlignment(EditorAlignment(mList->Store().EffectiveAlignment(row, column)));
  SetShown(true);
  mRow = row;
  mColumn = column;
  Place();
  PaneTakeFocus(mPane);
  if (hold.Closed() || !Edits(row, column)) return;
  mList->RedrawCells(row, column);
  const int32_t length = mPane->TextLength();
  mPane->SetSelection(selectAll ? 0 : length, length);
}

void ListCellEditor::End(bool keep, bool quiet) {
  if (mEnding || mRow < 0 || mColumn < 0) return;
  mEnding = 1;
  const int32_t row = mRow, column = mColumn;
  EditHold hold(mList, mPane);
  const uint32_t generation = mList->Store().Generation();
  const bool fire = keep && !quiet;
  if (fire) {
    if (CellEntry* cell = mList->Store().CellAt(row, column, true)) {
      TULOstring typed = mPane->GetTextUTF8();
      StringRelease(cell->text);
      cell->text = typed;
    }
    mList->FireCellAction(row, column);
  }
  if (!hold.Closed()) {
    mPane->SetBounds(kHiddenBounds, false);
    mList->RedrawCells(row, column);
    if (!quiet) mList->FireCellLostFocus(row, column);
  }
  // A handler that moved the rows leaves the selection where the list put it.
  if (!hold.Closed() && mList->Store().Generation() == generation) mList->SelectRowQuietly(row);
  mRow = mColumn = -1;
  if (!hold.Closed()) SetShown(false);
  mEnding = 0;
}

void ListCellEditor::Place() {
  if (mRow < 0 || mColumn < 0) return;
  mPane->SetBounds(mList->CellEditorRect(mRow, mColumn), false);
}

void ListCellEditor::TextChange(EditControl* pane) {
  RuntimeEditRouter::TextChange(pane);
  if (Editing()) mList->FireCellTextChange(mRow, mColumn);
}

void ListCellEditor::GotFocus(EditControl* pane) {
  RuntimeEditRouter::GotFocus(pane);
  if (Editing()) mList->FireCellGotFocus(mRow, mColumn);
}

void ListCellEditor::LostFocus(EditControl* pane) {
  RuntimeEditRouter::LostFocus(pane);
  if (Editing()) End(true, false);
}

bool ListCellEditor::KeyDownString(EditControl* pane, TULOstring key, uint16_t modifiers, int32_t extra) {
  if (!Editing()) return RuntimeEditRouter::KeyDownString(pane, key, modifiers, extra);
  const int32_t row = mRow, column = mColumn;
  mList->ScrollCellIntoView(row, column);
  if (RuntimeEditRouter::KeyDownString(pane, key, modifiers, extra)) return true;
  EditHold hold(mList, mPane);
  if (mList->FireCellKeyDown(row, column, key) || hold.Closed() || !Edits(row, column)) return true;
  const uint8_t first = StringLength(key) ? *StringBytes(&key) : 0;
  return EndByKey(row, first);
}

bool ListCellEditor::EndByKey(int32_t row, uint8_t key) {
  if (key == kEscapeKey) {
    End(false, false);
  } else if (key == kReturnKey || key == kEnterKey) {
    End(true, false);
  } else {
    return false;
  }
  if (mList->mClosing || mRow >= 0) return true;
  PaneTakeFocus(mList);
  if (!mList->mClosing && mList->NuListboxIsRowSelected(row)) mList->NuListboxScrollRowIntoView(row);
  return true;
}

}  // namespace kq
