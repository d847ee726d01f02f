// The third layer of the list box: the row count, the selected rows as
// unmerged ranges, the top row, and what clicks, Shift- and Control-clicks,
// drags across rows, the wheel and the navigation keys do to selection and
// scrolling. The rows' contents belong to a NuListboxProvider, which draws
// them and may take clicks; a NuListboxDelegate hears of double clicks,
// selection changes and scrolling. A press held down gives one pair of
// selection notifications, however many rows the drag crosses.
#pragma once

#include <cstddef>
#include <cstdint>

#include "listbox/ScrollingListbox.h"

namespace kq {

class NuListbox;

// Draws the rows and takes clicks on them.
class NuListboxProvider {
 public:
  // Fills the area (window coordinates) with the list's background.
  virtual void EraseArea(Graphics* graphics, const Rect& area) = 0;
  virtual void DrawRow(Graphics* graphics, int32_t row, const Rect& rect, bool selected) = 0;
  // Draws the row with a drawing context of the provider's own.
  virtual void DrawRowOwnContext(int32_t row, const Rect& rect, bool selected) = 0;
  // A press above the rows' area (the header and the border strip); true
  // when handled.
  virtual bool MouseDownOutsideRows(int32_t x, int32_t y, uint16_t modifiers) = 0;
  // (x, y) relative to the row's top-left corner; true: the provider took the
  // click and the list changes nothing.
  virtual bool RowClicked(int32_t row, int32_t x, int32_t y, uint16_t modifiers) = 0;

 protected:
  ~NuListboxProvider() = default;
};

// Hears what the user did; every default does nothing.
class NuListboxDelegate {
 public:
  virtual void DoubleClick(NuListbox* list);
  // Before and after a change of the selection.
  virtual void SelectionChanging(NuListbox* list);
  virtual void SelectionChanged(NuListbox* list);
  // The rows moved down by that many pixels (negative: up).
  virtual void ContentScrolled(NuListbox* list, int32_t pixels);
  virtual bool DragReorderRows(int32_t newPosition, int32_t parentRow);

 protected:
  ~NuListboxDelegate() = default;
};

// Ranges are never merged: two may touch.
struct NuListboxSelectionRange {
  NuListboxSelectionRange* next;
  int32_t first;
  int32_t count;
};
static_assert(sizeof(NuListboxSelectionRange) == 12, "selection range");

// What tells a double click from two clicks.
struct NuListboxClickTracker {
  int32_t lastX = -1;
  int32_t lastY = -1;
  uint8_t isDouble = 0;
  uint8_t lastContextual = 0;
  uint32_t lastTime = 0;  // ticks
  uint32_t lastModifiers = 0;
  int32_t toleranceX = 4;
  int32_t toleranceY = 4;
};

class NuListbox : public ScrollingListbox {
 public:
  NuListbox(NuListboxDelegate* delegate, NuListboxProvider* provider, SubPane* parent, int32_t panelIndex,
            const Rect& bounds, bool constantRowHeight, bool multipleSelection);
  ~NuListbox() override;

  virtual bool FocusOnClick();
  virtual void ScrollerValueChanged(Scroller* scroller, int32_t oldValue, int32_t newValue);
  virtual void FlushUpdates();
  virtual void ScrollHorizontallyTo(int32_t value);
  virtual void SetHorizontalScroll(int32_t value);
  virtual void FocusRingChanged();
  // The provider's side of a removal may run first in a layer above.
  virtual void NuListboxRemoveRows(int32_t index, int32_t count);
  virtual void DrawFocusRing(Graphics* graphics);

  int32_t RowCount() override { return mRowCount; }
  int32_t TotalColumnsWidth() override;
  void ValueChanged(Scroller* scroller, int32_t oldValue, int32_t newValue) override;

  // Erases the rows' area and has the provider draw each row that shows.
  void Draw(Graphics* graphics) override;
  bool MouseDown(int32_t x, int32_t y, uint16_t modifiers) override;
  bool ContextualClick(int32_t x, int32_t y, uint16_t modifiers) override;
  void MouseDrag(int32_t x, int32_t y) override;
  void MouseUp(int32_t x, int32_t y) override;
  void LostFocus() override;
  void GotFocus() override;
  bool AcceptsFocus() override;
  void SetBounds(const Rect& rect, bool redraw) override;
  void BroadcastState(int32_t code) override;
  bool KeyDown(uint32_t character, int32_t keyCode, uint16_t modifiers) override;
  bool KeyDownCode(uint32_t code, int32_t keyCode, uint16_t modifiers) override;
  bool GetVisibleBounds(Rect* rect) override;
  void GetBounds(Rect* rect) override;
  void DrawInto(Graphics* graphics) override;
  bool MouseWheel(int32_t x, int32_t y, int32_t dx, int32_t dy) override;
  using ScrollingListbox::MouseWheel;

  int32_t NuListboxRowCount() const { return mRowCount; }
  int32_t NuListboxSelectedCount() const;
  bool NuListboxIsRowSelected(int32_t row) const;
  // -1 when nothing is selected.
  int32_t NuListboxFirstSelectedRow() const;
  int32_t NuListboxLastSelectedRow() const;
  // The smallest selected row after *row; false when none.
  bool NuListboxNextSelectedRow(int32_t* row) const;
  int32_t NuListboxScrollPosition() const { return mTopRow; }
  NuListboxSelectionRange* NuListboxSelectionRanges() const { return mRanges; }
  int32_t NuListboxLastVisibleRow();
  // (x, y) window coordinates; the point comes back relative to the row.
  bool NuListboxHitTest(int32_t x, int32_t y, int32_t* row, int32_t* xInRow, int32_t* yInRow);
  // The visible part of rows first .. first + count - 1; false when none.
  bool NuListboxRowRect(int32_t first, int32_t count, Rect* rect, bool* clipped);

  void NuListboxSetRowSelected(int32_t row, bool selected);
  void NuListboxSelectRange(int32_t from, int32_t to);
  // Selects only the row (none outside the rows).
  void NuListboxSetListIndex(int32_t row, bool scroll);
  void NuListboxClearSelection();
  void NuListboxSelectAll();
  void NuListboxInsertRows(int32_t index, int32_t count);
  void NuListboxSetAnchor(int32_t row) { mAnchor = row; }
  void NuListboxResetAnchor() { mAnchor = -1; }
  void NuListboxScrollTo(int32_t oldTop, int32_t newTop);
  void NuListboxSetScrollPosition(int32_t row);
  void NuListboxScrollRowIntoView(int32_t row);
  void NuListboxInvalidateAll();

  NuListboxSelectionRange* mRanges = nullptr;
  uint8_t mDeselectDrag = 0;
  NuListboxClickTracker* mClickTracker;
  int32_t mRowCount = 0;
  uint8_t mFullRedrawPending = 1;
  int32_t mTopRow = 0;
  uint8_t mConstantRowHeight;
  uint8_t mInDrawInto = 0;
  NuListboxProvider* mProvider;
  int32_t mAnchor = 0;
  uint8_t mHasFocus = 0;
  uint8_t mDragMoved = 0;
  int32_t mDragRow = -1;
  int32_t mMultipleSelection;
  int32_t mLastClickedRow = -1;
  int32_t mShiftAnchor = -1;
  uint8_t mEnableDrag = 0;
  uint8_t mDrawFocusRing = 1;
  uint8_t mEnableDragReorder = 0;
  uint8_t mRequiresSelection = 0;
  uint16_t mNotifyNesting = 0;
  uint8_t mSilentDeselect = 0;
  // Set by every change of the selection: a press that changed nothing, as
  // a click on the row already alone selected, reports no change.
  uint8_t mSelectionEdited = 0;
  NuListboxDelegate* mListDelegate;

 protected:
  // The press raised the nesting count, so its release lowers it.
  uint8_t mPressNotifying = 0;

  void NotifyChanging();
  void NotifyChanged();
  // The double-click test of a press; the press becomes the last one.
  bool IsDoubleClick(int32_t x, int32_t y, uint16_t modifiers);
  void SelectClickedRow(int32_t row, uint16_t modifiers);
  void DragSelect(int32_t x, int32_t y);
  void EndPress();
  void MoveSelectionUp(bool extend);
  void MoveSelectionDown(bool extend);
  // Selects only the row with the anchor moved to it; a row already alone
  // selected stays so, and nothing is reported.
  void SelectOnly(int32_t row, bool scroll);
  // Whether the selection is the row alone (none, for a row not in the list).
  bool SelectionIsOnly(int32_t row) const;
};

}  // namespace kq
