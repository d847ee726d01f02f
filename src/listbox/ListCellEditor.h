// The list box's in-place cell editor: one hidden single-line edit pane per
// list, moved over the cell being edited and clipped to the rows' area. Its
// application object is a TextField instance (the list's ActiveCell), whose
// own routing runs first for every report of the pane; the cell events of
// the list follow. Return keeps the typed text, Escape drops it, and the
// pane losing the keyboard focus keeps it.
#pragma once

#include <cstdint>

#include "graphics/TextStyle.h"
#include "text/EditField.h"

namespace kq {

class RuntimeListbox;

class ListCellEditor final : public RuntimeEditRouter {
 public:
  // The TextField object and the pane, a hidden child of the list.
  static ListCellEditor* New(RuntimeListbox* list, const TextStyle& style);
  ~ListCellEditor() override;
  ListCellEditor(const ListCellEditor&) = delete;
  ListCellEditor& operator=(const ListCellEditor&) = delete;

  // Ends any edit without events or keeping the text, closes the pane and
  // detaches the TextField object from it.
  void Close();

  // Not while the ending of an edit runs.
  bool Editing() const { return mRow >= 0 && mColumn >= 0 && !mEnding; }
  bool Edits(int32_t row, int32_t column) const { return mRow == row && mColumn == column && mRow >= 0; }
  int32_t Row() const { return mRow; }
  int32_t Column() const { return mColumn; }
  EditControl* Pane() const { return mPane; }
  RuntimeObjectHeader* TextFieldObject() const { return Owner(); }

  // Selects the row and puts the editor over the cell with its text and the
  // keyboard focus; with selectAll every character is selected, otherwise
  // the caret goes after the last.
  void Start(int32_t row, int32_t column, bool selectAll);
  // Keeping copies the typed text into the cell and fires CellAction; a
  // quiet end fires nothing. Nothing while no cell is edited or an end runs.
  void End(bool keep, bool quiet);
  // Over the cell's text rectangle, never past the rows' area.
  void Place();

  // The pane's reports: the TextField's routing, then the cell events.
  void TextChange(EditControl* pane) override;
  void GotFocus(EditControl* pane) override;
  void LostFocus(EditControl* pane) override;
  bool KeyDownString(EditControl* pane, TULOstring key, uint16_t modifiers, int32_t extra) override;

 private:
  ListCellEditor(RuntimeListbox* list, RuntimeObjectHeader* textField);
  // The pane can take the focus only while a cell is edited.
  void SetShown(bool shown);
  // Ends the edit for Escape, Return or Enter; false for any other key.
  bool EndByKey(int32_t row, uint8_t key);

  RuntimeListbox* mList;
  EditControl* mPane = nullptr;
  int32_t mRow = -1;
  int32_t mColumn = -1;
  uint8_t mEnding = 0;
};

}  // namespace kq
