// What the user does to a list-box pane and the application's events that
// follow, in the list's order: MouseDown, CellClick, then a check box, a
// disclosure triangle or the list layer's selection (Change when the button
// comes up), MouseUp last; KeyDown before the list layer's navigation.
#include <cstring>

#include "kernel/strings/TextEncoding.h"
#include "kernel/strings/TextEncodingCodes.h"
#include "listbox/CommonListboxHeader.h"
#include "listbox/ListCellGeometry.h"
#include "listbox/RuntimeListbox.h"
#include "ui/ActionInterfaces.h"
#include "ui/DataBindingInterfaces.h"
#include "ui/Menu.h"
#include "ui/MenuItemObject.h"
#include "ui/MenuServices.h"
#include "ui/MenuTree.h"
#include "ui/PaneMouse.h"
#include "ui/PaneSlots.h"
#include "ui/WindowFocusGTK.h"

namespace kq {
namespace {

using PlainHandler = void (*)(RuntimeObjectHeader*);
using IndexHandler = int32_t (*)(RuntimeObjectHeader*, int32_t);
using PairHandler = int32_t (*)(RuntimeObjectHeader*, int32_t, int32_t);
using CellPointHandler = int32_t (*)(RuntimeObjectHeader*, int32_t, int32_t, int32_t, int32_t);
using CompareHandler = int32_t (*)(RuntimeObjectHeader*, int32_t, int32_t, int32_t, int32_t*);
using KeyHandler = int32_t (*)(RuntimeObjectHeader*, TULOstring);

// KeyDown compares arrow keys by these character codes, and only in a hierarchical list.
constexpr uint32_t kLeftArrow = 28;
constexpr uint32_t kRightArrow = 29;

// Only the low byte of a handler's result counts: 0x100 reads as false, 0x101 as true.
bool Took(int32_t result) { return static_cast<uint8_t>(result) != 0; }

// The pane is held around every handler; true when the handler closed it.
class HeldPane {
 public:
  // Each HeldPane takes one hold and gives it back once, either in Closed() or in the destructor.
  explicit HeldPane(SubPane* pane) : mPane(pane) { pane->Retain(); }
  // Gives up the hold at once, so call it a single time, after the last use of the pane that needs
  // protection. When Release() returns true, mClosing is not read; callers that get true return
  // without touching members.
  bool Closed() {
    mReleased = true;
    return mPane->Release() || mPane->mClosing;
  }
  // Covers the paths that never ask Closed(), such as handlers whose closing of the pane changes
  // nothing afterwards.
  ~HeldPane() {
    if (!mReleased) mPane->Release();
  }
  HeldPane(const HeldPane&) = delete;
  HeldPane& operator=(const HeldPane&) = delete;

 private:
  SubPane* mPane;
  bool mReleased = false;
};

// The key string lives only for the lookup. The reference is unlocked whether or not it led to a
// menu to enable.
void EnableItemNamed(const char* name) {
  TULOstring key = StringFromLiteral(name);
  RuntimeObjectHeader* item = RuntimeMenuReference(key);
  StringRelease(key);
  if (Menu* menu = MenuOf(item)) menu->Enable();
  RuntimeUnlockObject(item);
}

bool ItemNamed(Menu* item, const char* name) {
  TULOstring key = StringFromLiteral(name);
  const bool matches = MenuNamesMatch(item->mName, key);
  StringRelease(key);
  return matches;
}

}  // namespace

// insideChange keeps a handler that changes the selection from firing Change again inside itself.
// The owner is copied and locked because the flag must be cleared on it after the handler, when
// mOwner may no longer be usable.
void RuntimeListbox::FireChange() {
  auto handler = reinterpret_cast<PlainHandler>(Handler(kListboxChange));
  if (!handler || AsListbox(mOwner)->insideChange) return;
  RuntimeObjectHeader* owner = mOwner;
  RuntimeLockObject(owner);
  AsListbox(owner)->insideChange = 1;
  handler(owner);
  AsListbox(owner)->insideChange = 0;
  RuntimeUnlockObject(owner);
}

// The handler's result is ignored and the pane is not held here; CheckboxClicked holds it around
// the call.
void RuntimeListbox::FireCellAction(int32_t row, int32_t column) {
  auto handler = reinterpret_cast<PairHandler>(Handler(kListboxCellAction));
  if (handler) handler(mOwner, row, column);
}

// True means the caller has nothing more to do: either the handler took the press or the pane is
// closed.
bool RuntimeListbox::FireHeaderPressed(int32_t column) {
  auto handler = reinterpret_cast<IndexHandler>(Handler(kListboxHeaderPressed));
  if (!handler) return false;
  HeldPane held(this);
  const bool took = Took(handler(mOwner, column));
  return held.Closed() || took;
}

void RuntimeListbox::FireExpandRow(int32_t row) {
  // Rows added by nested expansions go under the innermost expanding row.
  const int32_t outerRow = mExpandingRow;
  // A handler may expand a further row and so come back here. If row 2's handler expands row 3,
  // mExpandingRow goes 2, 3, 2, and then back to what it was before row 2.
  mExpandingRow = row;
  if (auto handler = reinterpret_cast<IndexHandler>(Handler(kListboxExpandRow))) handler(mOwner, row);
  mExpandingRow = outerRow;
}

void RuntimeListbox::FireCollapseRow(int32_t row) {
  if (auto handler = reinterpret_cast<IndexHandler>(Handler(kListboxCollapseRow))) handler(mOwner, row);
}

bool RuntimeListbox::FireSortColumn(int32_t column) {
  auto handler = reinterpret_cast<IndexHandler>(Handler(kListboxSortColumn));
  return handler && Took(handler(mOwner, column));
}

bool RuntimeListbox::HasCompareRows() { return Handler(kListboxCompareRows) != nullptr; }

// The handler writes the order into *result. Without a handler this returns false and leaves
// *result as it was.
bool RuntimeListbox::FireCompareRows(int32_t row1, int32_t row2, int32_t column, int32_t* result) {
  auto handler = reinterpret_cast<CompareHandler>(Handler(kListboxCompareRows));
  return handler && Took(handler(mOwner, row1, row2, column, result));
}

void RuntimeListbox::DoubleClick(NuListbox*) {
  if (auto handler = reinterpret_cast<PlainHandler>(Handler(kListboxDoubleClick))) handler(mOwner);
}

void RuntimeListbox::NotifyReceivers(const char* method) {
  // The run-time's own receivers keep their methods in the interface's table.
  NotifyInterfaceReceivers(mReceivers, ListSelectionNotificationReceiverInterface(), method);
}

void RuntimeListbox::SelectionChanging(NuListbox*) { NotifyReceivers("selectionChanging"); }

void RuntimeListbox::SelectionChanged(NuListbox*) {
  // The hold spans both notifications: the Change handler may close the pane, and mClosing must
  // still be readable to decide whether the receivers are told.
  HeldPane held(this);
  FireChange();
  if (!mClosing) NotifyReceivers("selectionChanged");
}

// Walks the columns, taking off each width. With widths 50 and 80 and no scroll, x 50 is column 0
// at 50, x 51 is column 1 at 1, and x 60 is column 1 at 10. Right of the last column the result is
// mColumnCount, which is no valid index, so callers must check it before using mColumns or a cell.
int32_t RuntimeListbox::ColumnAtX(int32_t xInList, int32_t* xInColumn) {
  int32_t remaining = xInList + mHorizontalScroll - 1;
  int32_t column = 0;
  while (column < mColumnCount && remaining >= mColumns[column].width) {
    remaining -= mColumns[column].width;
    ++column;
  }
  *xInColumn = remaining + 1;
  return column;
}

bool RuntimeListbox::ListboxCellFromPoint(int32_t x, int32_t y, int32_t* row, int32_t* column) {
  int32_t xInRow = 0, yInRow = 0;
  *row = -1;
  *column = -1;
  // The point comes in relative to the pane, while the hit test works in the coordinates of
  // mBounds. A hit right of the last column still returns true, with *column equal to
  // mColumnCount.
  if (!NuListboxHitTest(x + mBounds.left, y + mBounds.top, row, &xInRow, &yInRow)) return false;
  int32_t xInColumn = 0;
  *column = ColumnAtX(xInRow, &xInColumn);
  return true;
}

// The application's handler comes first, then the cell editor, then the list layer. The handler
// gets coordinates relative to the pane.
bool RuntimeListbox::MouseDown(int32_t x, int32_t y, uint16_t modifiers) {
  if (mOwner && Handler(kListboxMouseDown)) {
    auto handler = reinterpret_cast<PairHandler>(Handler(kListboxMouseDown));
    HeldPane held(this);
    const bool took = Took(handler(mOwner, x - mBounds.left, y - mBounds.top));
    if (held.Closed()) return true;
    if (took) {
      // Sends the drags and the release that follow to the application's handlers instead of the
      // list layer.
      mMouseDownHandled = 1;
      RuntimeSetMouseDownPane(this);
      return true;
    }
  }
  if (EditorMouseDown(x, y, modifiers)) return true;
  return NuListbox::MouseDown(x, y, modifiers);
}

bool RuntimeListbox::MouseDownOutsideRows(int32_t x, int32_t y, uint16_t modifiers) {
  const bool handled = ListHeaderMouseDown(x, y, modifiers);
  // Tracking starts only if the button is still down after the header has dealt with the press;
  // MouseDrag then moves a divider instead of selecting rows.
  if (PaneIsMouseButtonDown(this)) {
    mHeaderTracking = 1;
    RuntimeSetMouseDownPane(this);
  }
  return handled;
}

// True ends the click here; false lets the list layer select the row. x counts from the left of
// the rows' area, y from the top of the row.
bool RuntimeListbox::RowClicked(int32_t row, int32_t x, int32_t y, uint16_t modifiers) {
  {
    // The edit's handlers may close the window.
    HeldPane held(this);
    EndCellEdit();
    if (held.Closed()) return true;
  }
  int32_t xInColumn = 0;
  const int32_t column = ColumnAtX(x, &xInColumn);
  if (auto handler = reinterpret_cast<CellPointHandler>(Handler(kListboxCellClick))) {
    HeldPane held(this);
    const bool took = Took(handler(mOwner, row, column, xInColumn, y));
    if (held.Closed() || took) return true;
  }
  // A bound cell has no record to hold a check state or text: the click selects, as on a plain cell.
  if (IsBound()) return false;
  // The handlers above may have removed rows, so the row is checked again before the store is
  // asked about it.
  if (row >= mStore.RowCount()) return true;
  // A click right of the last column has column equal to mColumnCount and skips both cell tests,
  // but can still reach the triangle or start a drag.
  if (column < mColumnCount && CheckboxClicked(row, column, x, y)) return true;
  if (column < mColumnCount && EditableClicked(row, column)) return true;
  if (mHierarchical && ToggleDisclosure(row, x)) return true;
  const bool dragEnabled = mEnableDrag || mEnableDragReorder;
  // With Shift or Control down no drag starts, so the click goes on to the list layer's selection.
  if (dragEnabled && !(modifiers & (kModifierShift | kModifierControl))) return StartRowDrag(row);
  return false;
}

// Rebuilds the box's place from the row's band, the column's left and the row's depth, then tests
// the click against it. False means the click was not on a box, and RowClicked tries the next
// target.
bool RuntimeListbox::CheckboxClicked(int32_t row, int32_t column, int32_t x, int32_t y) {
  if (mStore.EffectiveCellType(row, column) != TypeCheckbox) return false;
  Rect content{};
  GetContentRect(&content);
  const Rect rowRect = RowBand(row);
  const int32_t textStart = ListCellTextStart(CellLeft(column), column, mStore.RowDepth(row), mHierarchical != 0);
  const Rect area = ListCheckboxArea(rowRect, textStart);
  const int32_t windowX = content.left + x;
  if (!ListCheckboxHit(area, windowX) || rowRect.top + y >= rowRect.bottom) return false;
  CellEntry* cell = mStore.CellAt(row, column, true);
  if (!cell) return false;
  // Two-way toggle: whatever state other than 0 the cell has becomes CheckUnchecked. It is stored
  // and redrawn before CellAction, so the handler already finds the new state.
  cell->checkState = cell->checkState != 0 ? CheckUnchecked : CheckChecked;
  RedrawCells(row, column);
  HeldPane held(this);
  FireCellAction(row, column);
  // The answer does not matter: the click is used up either way, and no member is touched
  // afterwards.
  held.Closed();
  return true;
}

// Plain rows return false, so a click on them goes on to selection. The hit test is horizontal
// only, with the right edge excluded: a triangle from 10 to 20 takes 10 to 19.
bool RuntimeListbox::ToggleDisclosure(int32_t row, int32_t x) {
  RowEntry* entry = mStore.RowAt(row);
  if (!entry || entry->expandState == RowPlain) return false;
  Rect content{};
  GetContentRect(&content);
  const Rect triangle = ListDisclosureRect(RowBand(row), entry->depth);
  const int32_t windowX = content.left + x;
  if (windowX < triangle.left || windowX >= triangle.right) return false;
  HeldPane held(this);
  // entry is not used after this choice, since expanding or collapsing may change the rows. The
  // list is refreshed only if the pane is still open.
  if (entry->expandState == RowCollapsed) {
    mStore.ExpandRow(row);
  } else {
    CollapseRow(row);
  }
  if (held.Closed()) return true;
  RefreshList();
  PaneClearFocus();
  return true;
}

// The selected rows under the folder go one by one; the application hears
// of the changed selection once, when all of them have gone.
bool RuntimeListbox::CollapseRow(int32_t row) {
  // Entries are compared, not row numbers: when three rows above it go, a selected row 7 becomes
  // row 4 but keeps its entry, and that is no change of selection.
  SimpleVector<RowEntry*> before;
  CollectSelectedEntries(before);
  HeldPane held(this);
  // Holds back the notifications for the single rows while they go; NotifyChanged() below sends
  // the one that counts.
  ++mNotifyNesting;
  const bool collapsed = mStore.CollapseRow(row);
  if (held.Closed()) return collapsed;
  if (mNotifyNesting > 0) --mNotifyNesting;
  SimpleVector<RowEntry*> after;
  CollectSelectedEntries(after);
  bool same = before.Count() == after.Count();
  // The pointers are only compared, never followed, because entries in the first list may be gone
  // by now.
  for (uint32_t i = 0; same && i < after.Count(); ++i) same = before[i] == after[i];
  if (!same) NotifyChanged();
  return collapsed;
}

void RuntimeListbox::CollectSelectedEntries(SimpleVector<RowEntry*>& entries) {
  SimpleVector<int32_t> rows;
  CollectSelectedRows(rows);
  for (uint32_t i = 0; i < rows.Count(); ++i) entries.Append(mStore.RowAt(rows[i]));
}

void RuntimeListbox::MouseDrag(int32_t x, int32_t y) {
  // Returns even without a MouseDrag handler: the list layer never saw this press, so it must not
  // see its drag.
  if (mMouseDownHandled) {
    if (auto handler = reinterpret_cast<PairHandler>(Handler(kListboxMouseDrag))) {
      HeldPane held(this);
      handler(mOwner, x - mBounds.left, y - mBounds.top);
    }
    return;
  }
  if (mHeaderTracking) {
    ListHeaderDragDivider(x, y);
    return;
  }
  NuListbox::MouseDrag(x, y);
}

void RuntimeListbox::MouseUp(int32_t x, int32_t y) {
  if (mMouseDownHandled) {
    // Both flags are cleared before the handler runs, so it starts with the press already over and
    // no member is needed after it.
    mMouseDownHandled = 0;
    mHeaderTracking = 0;
    if (auto handler = reinterpret_cast<PairHandler>(Handler(kListboxMouseUp))) {
      HeldPane held(this);
      handler(mOwner, x - mBounds.left, y - mBounds.top);
    }
    return;
  }
  // The flag is read before it is cleared. A header press that resized nothing ends here; one with
  // mResizeDrag set goes on to the list layer.
  const bool tracking = mHeaderTracking;
  mHeaderTracking = 0;
  if (tracking && !mResizeDrag) return;
  NuListbox::MouseUp(x, y);
}

void RuntimeListbox::MouseMove(int32_t x, int32_t y) {
  Rect header{};
  GetHeaderRect(&header);
  // Without a header the rectangle is empty, so mHeaderPresent is tested too. Everywhere below the
  // header counts as having left it.
  if (mHeaderPresent && mBounds.top + y <= header.bottom) {
    ListHeaderMouseMove(mBounds.left + x, mBounds.top + y);
  } else {
    ListHeaderMouseExit();
  }
  if (mActive) TrackHelpTag(x, y);
}

void RuntimeListbox::MouseExit() {
  ListHeaderMouseExit();
  HideHelpTag();
}

void RuntimeListbox::TrackHelpTag(int32_t x, int32_t y) {
  int32_t row = -1, column = -1;
  CellEntry* cell = ListboxCellFromPoint(x, y, &row, &column) ? mStore.CellAt(row, column, false) : nullptr;
  if (!cell || StringLength(cell->helpTag) == 0) {
    HideHelpTag();
    return;
  }
  // Still over the same cell: the tip is left as it is rather than shown again at every move.
  if (row == mHelpTagRow && column == mHelpTagColumn) return;
  mHelpTagRow = row;
  mHelpTagColumn = column;
  mHelpTip->SetText(cell->helpTag);
  mHelpTip->Show(cell->textRect.left, ListboxCellRect(row, column).top);
}

void RuntimeListbox::HideHelpTag() {
  // A row of -1 means that no tip is up, so repeated calls do nothing.
  if (mHelpTagRow < 0) return;
  mHelpTip->Hide();
  mHelpTagRow = -1;
  mHelpTagColumn = -1;
}

bool RuntimeListbox::HelpTagCell(int32_t* row, int32_t* column) const {
  *row = mHelpTagRow;
  *column = mHelpTagColumn;
  return mHelpTagRow >= 0;
}

// The handler gets the character's low byte as a one-byte string, in the default encoding or else
// Latin-1. If it takes the key or closes the pane, nothing else sees it.
bool RuntimeListbox::KeyDown(uint32_t character, int32_t keyCode, uint16_t modifiers) {
  if (mKeyDownHandler) {
    const uint8_t byte = static_cast<uint8_t>(character);
    TextEncodingCode encoding = DefaultTextEncoding();
    TULOstring key = StringFromBytes(&byte, 1, encoding ? encoding : kEncodingLatin1);
    HeldPane held(this);
    const bool took = Took(reinterpret_cast<KeyHandler>(mKeyDownHandler)(mOwner, key));
    StringRelease(key);
    if (held.Closed() || took) return true;
  }
  if (mHierarchical && (character == kLeftArrow || character == kRightArrow)) {
    const int32_t row = NuListboxFirstSelectedRow();
    HeldPane held(this);
    // Left collapses and Right expands the first selected row. With no selection, or when nothing
    // changed, the key goes on to the list layer.
    const bool changed = row >= 0 && (character == kLeftArrow ? CollapseRow(row) : mStore.ExpandRow(row));
    if (held.Closed() || changed) return true;
  }
  return NuListbox::KeyDown(character, keyCode, modifiers);
}

// Codes below 128 take the KeyDown path. Higher ones reach the handler as UTF-8, U+00E9 as the two
// bytes C3 A9, and if not taken go to SubPane, past the list layer's navigation.
bool RuntimeListbox::KeyDownCode(uint32_t code, int32_t keyCode, uint16_t modifiers) {
  if (code < 128) return KeyDown(code, keyCode, modifiers);
  if (mKeyDownHandler) {
    char utf8[8] = {};
    // g_unichar_to_utf8 writes at most 6 bytes and no terminator, hence the explicit length.
    const gint length = g_unichar_to_utf8(static_cast<gunichar>(code), utf8);
    TULOstring key = StringFromBytes(utf8, static_cast<uint32_t>(length), kEncodingUTF8);
    HeldPane held(this);
    const bool took = Took(reinterpret_cast<KeyHandler>(mKeyDownHandler)(mOwner, key));
    StringRelease(key);
    if (held.Closed() || took) return true;
  }
  return SubPane::KeyDownCode(code, keyCode, modifiers);
}

void RuntimeListbox::GotFocus() {
  RefreshList();
  ClearWindowFocus(this);
  NuListbox::GotFocus();
  HeldPane held(this);
  if (auto handler = reinterpret_cast<PlainHandler>(Handler(kListboxGotFocus))) handler(mOwner);
  // Checked again after the handler, which may have closed the pane; the hold keeps these fields
  // readable.
  if (mOwner && !mClosing) NotifyActionReceivers(AsListbox(mOwner)->gotFocusReceivers);
}

void RuntimeListbox::LostFocus() {
  NuListbox::LostFocus();
  RefreshList();
  HeldPane held(this);
  if (auto handler = reinterpret_cast<PlainHandler>(Handler(kListboxLostFocus))) handler(mOwner);
  if (mOwner && !mClosing) NotifyActionReceivers(AsListbox(mOwner)->lostFocusReceivers);
}

void RuntimeListbox::Activate() {
  NuListbox::Activate();
  // Entries without a button are skipped; the flag is set directly on each button.
  for (CommonListboxHeader* entry = ListHeaderChain(); entry; entry = entry->mNext) {
    if (entry->mButton) entry->mButton->mActive = 1;
  }
}

void RuntimeListbox::Deactivate() {
  NuListbox::Deactivate();
  for (CommonListboxHeader* entry = ListHeaderChain(); entry; entry = entry->mNext) {
    if (entry->mButton) entry->mButton->mActive = 0;
  }
}

// Select All needs multiple selection and Copy a selected row. Both are enabled before the
// application's handler runs, and the list layer comes last, unless the handler closed the pane.
void RuntimeListbox::EnableMenuItems() {
  if (mMultipleSelection) EnableItemNamed("EditSelectAll");
  if (NuListboxFirstSelectedRow() >= 0) EnableItemNamed("EditCopy");
  if (auto handler = reinterpret_cast<PlainHandler>(Handler(kListboxEnableMenuItems))) {
    HeldPane held(this);
    handler(mOwner);
    if (held.Closed()) return;
  }
  NuListbox::EnableMenuItems();
}

bool RuntimeListbox::MenuItemAction(Menu* item) {
  if (ItemNamed(item, "EditSelectAll") && mMultipleSelection) {
    SelectAllRows();
    return true;
  }
  // If nothing was copied the command is not used up and goes on to the list layer.
  if (ItemNamed(item, "EditCopy") && CopySelectedRows()) return true;
  return NuListbox::MenuItemAction(item);
}

}  // namespace kq
