// The list pane's side of cell editing: the cell brought into view, the
// editor's rectangle, the horizontal scroll that moves it, the quiet
// reselection after an edit, and the cell events the editor fires.
#include <algorithm>

#include "kernel/application/Application.h"
#include "listbox/ListCellEditor.h"
#include "listbox/ListCellGeometry.h"
#include "listbox/RuntimeListbox.h"

namespace kq {
namespace {

using CellHandler = void (*)(RuntimeObjectHeader*, int32_t, int32_t);
using CellKeyHandler = int32_t (*)(RuntimeObjectHeader*, int32_t, int32_t, TULOstring);

// The time of the last click on an editable cell, for every list of the process.
uint32_t gLastEditableClick = 0;

// The editor keeps this far inside the rows' area on the left and right.
constexpr int16_t kEditorInset = 2;

// The scroll that shows the span [left, right) of the content's width
// [contentLeft, contentRight), from the current scroll.
int32_t ScrollShowing(int32_t scroll, int32_t left, int32_t right, int32_t contentLeft, int32_t contentRight) {
  const bool fits = right - left <= contentRight - contentLeft;
  if (!fits) return right > contentLeft && left < contentRight ? scroll : scroll + left - contentLeft;
  if (right > contentRight) return scroll + right - contentRight;
  if (left < contentLeft) return scroll - (contentLeft - left);
  return scroll;
}

}  // namespace

// The editor and its TextField are made for the first edit: a list that is
// never edited holds neither.
void RuntimeListbox::StartCellEdit(int32_t row, int32_t column, bool selectAll) {
  if (mClosing) return;
  if (!mCellEditor) mCellEditor = ListCellEditor::New(this, DefaultTextStyle());
  // The edit's handlers may close the window and free the list.
  if (!HoldChain()) return;
  mCellEditor->End(true, false);
  if (ReleaseChain()) return;
  mCellEditor->Start(row, column, selectAll);
}

bool RuntimeListbox::EditableClicked(int32_t row, int32_t column) {
  if (mStore.EffectiveCellType(row, column) != TypeEditable) return false;
  const auto now = static_cast<uint32_t>(CurrentEventTicks());
  if (row == NuListboxFirstSelectedRow() && now - gLastEditableClick > GetDoubleClickTicks()) {
    StartCellEdit(row, column, true);
    return true;
  }
  gLastEditableClick = now;
  return false;
}

bool RuntimeListbox::EditorMouseDown(int32_t x, int32_t y, uint16_t modifiers) {
  if (!mCellEditor || !mCellEditor->Editing()) return false;
  EditControl* editor = mCellEditor->Pane();
  return editor->HitTest(x, y) && editor->MouseDown(x, y, modifiers);
}

void RuntimeListbox::EndCellEdit() {
  if (mCellEditor) mCellEditor->End(true, false);
}

void RuntimeListbox::EndCellEditForRemoval(int32_t index, int32_t count) {
  const int32_t row = mCellEditor ? mCellEditor->Row() : -1;
  if (row < 0) return;
  const bool removed = row >= index && row - index < count;
  mCellEditor->End(!removed, false);
}

bool RuntimeListbox::EditedCell(int32_t* row, int32_t* column) {
  const bool editing = mCellEditor && mCellEditor->Editing();
  *row = editing ? mCellEditor->Row() : -1;
  *column = editing ? mCellEditor->Column() : -1;
  return editing;
}

TULOstring RuntimeListbox::EditorText() { return mCellEditor->Pane()->GetTextUTF8(); }

void RuntimeListbox::ScrollCellIntoView(int32_t row, int32_t column) {
  if (mVerticalBar) NuListboxScrollRowIntoView(row);
  if (!mHorizontalBar || column < 0 || column >= kListMaxColumns) return;
  Rect content{};
  GetContentRect(&content);
  const int32_t left = CellLeft(column);
  const int32_t scroll =
      ScrollShowing(mHorizontalScroll, left, left + mColumns[column].width, content.left, content.right);
  if (scroll != mHorizontalScroll) SetHorizontalScroll(scroll);
}

Rect RuntimeListbox::CellEditorRect(int32_t row, int32_t column) {
  const Rect cell = ListboxCellRect(row, column);
  const int32_t textStart =
      ListCellSlotStarts(ListCellTextStart(cell.left, column, mStore.RowDepth(row), mHierarchical != 0),
                         mStore.EffectiveCellType(row, column) == TypeCheckbox, mStore.CellPicture(row, column) != nullptr)
          .text;
  const Rect text = ListCellTextRect(cell, textStart, mStore.EffectiveAlignmentOffset(row, column));
  Rect content{};
  GetContentRect(&content);
  InsetRect(&content, kEditorInset, 0);
  Rect placed{};
  if (!SectRect(&text, &content, &placed)) return Rect{};
  return placed;
}

void RuntimeListbox::SelectOnlyRow(int32_t row) {
  const bool alreadyAlone = NuListboxSelectedCount() == 1 && NuListboxIsRowSelected(row);
  if (alreadyAlone) {
    NuListboxScrollRowIntoView(row);
  } else {
    NuListboxSetListIndex(row, true);
  }
}

void RuntimeListbox::SelectRowQuietly(int32_t row) {
  ++mNotifyNesting;
  ++mSilentDeselect;
  NuListboxSetListIndex(row, false);
  if (mSilentDeselect > 0) --mSilentDeselect;
  if (mNotifyNesting > 0) --mNotifyNesting;
}

void RuntimeListbox::ContentScrolled(NuListbox*, int32_t) {
  if (mCellEditor) mCellEditor->Place();
}

void RuntimeListbox::SetHorizontalScroll(int32_t value) {
  Rect content{};
  GetContentRect(&content);
  const int32_t most = mHorizontalBar ? mHorizontalBar->ScrollerGetMaximum()
                                      : TotalColumnsWidth() - (content.right - content.left);
  value = std::clamp(value, 0, std::max(most, 0));
  if (mHorizontalBar) {
    mHorizontalBar->ScrollerSetValue(value);
    return;
  }
  ScrollHorizontallyTo(value);
}

void RuntimeListbox::ScrollHorizontallyTo(int32_t value) {
  if (value == mHorizontalScroll) return;
  mHorizontalScroll = value;
  ListComputeColumnPositions();
  if (mHeaderPresent) ListRebuildHeader();
  RefreshList();
  if (mCellEditor) mCellEditor->Place();
}

void RuntimeListbox::FireCellTextChange(int32_t row, int32_t column) {
  if (auto handler = reinterpret_cast<CellHandler>(Handler(kListboxCellTextChange))) handler(mOwner, row, column);
}

void RuntimeListbox::FireCellGotFocus(int32_t row, int32_t column) {
  if (auto handler = reinterpret_cast<CellHandler>(Handler(kListboxCellGotFocus))) handler(mOwner, row, column);
}

void RuntimeListbox::FireCellLostFocus(int32_t row, int32_t column) {
  if (auto handler = reinterpret_cast<CellHandler>(Handler(kListboxCellLostFocus))) handler(mOwner, row, column);
}

bool RuntimeListbox::FireCellKeyDown(int32_t row, int32_t column, TULOstring key) {
  auto handler = reinterpret_cast<CellKeyHandler>(Handler(kListboxCellKeyDown));
  return handler && static_cast<uint8_t>(handler(mOwner, row, column, key)) != 0;
}

}  // namespace kq
