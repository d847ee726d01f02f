// The second layer of the list box: the column layer with up to two scroll
// bars (Scroller panes that never take the keyboard focus). It answers the
// rows' and the header's areas, measures the row height from the list's
// text style, and shows each wanted bar, under auto-hide only while there is
// something to scroll, with its range and page kept in line with the rows and
// the columns.
#pragma once

#include <cstdint>

#include "controls/Scroller.h"  // floor: the list's scroll bars are Scroller panes
#include "listbox/CommonListbox.h"

namespace kq {

class ScrollingListbox : public CommonListbox, public ScrollerDelegate {
 public:
  ScrollingListbox(SubPane* parent, int32_t panelIndex, const Rect& bounds);
  ~ScrollingListbox() override;

  void GetContentRect(Rect* rect) override;
  void GetHeaderRect(Rect* rect) override;
  void UpdateHorizontalScrollBar() override;
  // The sum of the used columns' widths.
  virtual int32_t TotalColumnsWidth();
  // The text height of the list's style; the row is ignored at this layer.
  virtual int32_t RowHeight(int32_t row);
  virtual void AdjustRect(Rect* rect, bool applyInsets, bool applyHeader);
  virtual void ForgetRowHeight();
  virtual int32_t RowCount() = 0;

  void SetTextSize(float size) override;
  void SetTextUnit(uint8_t unit) override;
  bool DragOver(int32_t x, int32_t y, DragItem* item) override;
  bool MouseWheel(int32_t x, int32_t y, int32_t dx, int32_t dy) override;

  // ScrollerDelegate.
  void ValueChanged(Scroller* scroller, int32_t oldValue, int32_t newValue) override;
  void GotFocus(Scroller* scroller) override;
  void LostFocus(Scroller* scroller) override;
  bool MouseWheel(Scroller* scroller, int32_t x, int32_t y, int32_t dx, int32_t dy) override;
  using SubPane::GotFocus;
  using SubPane::LostFocus;

  // Rows that fit the rows' area whole (a row height of 0 counts as 12).
  int32_t VisibleRowCount();
  void ShowHorizontalScrollBar();
  void HideHorizontalScrollBar();
  void ShowVerticalScrollBar();
  void HideVerticalScrollBar();
  void UpdateVerticalScrollBar();
  // The vertical bar, then the horizontal one.
  void UpdateScrollBars();
  void SetAutoHideScrollBars(bool autoHide);
  void SetScrollBarThickness(int32_t thickness);
  // Pixels kept free at the far end of each bar; both bars move.
  void SetScrollBarEndInset(int32_t inset);
  // A wanted bar counts as shown when auto-hide is off or it is on the screen.
  bool IsVerticalBarShown();
  bool IsHorizontalBarShown();
  Scroller* VerticalBar() const { return mVerticalBar; }
  Scroller* HorizontalBar() const { return mHorizontalBar; }

  uint8_t mRowHeightValid = 0;
  int32_t mRowHeight = 0;
  int32_t mScrollTop = 0;
  uint8_t mWantHorizontalBar = 0;
  uint8_t mWantVerticalBar = 0;
  uint8_t mAutoHide = 1;
  Scroller* mVerticalBar = nullptr;
  Scroller* mHorizontalBar = nullptr;
  int32_t mBarThickness = 16;
  int32_t mBarEndInset = 0;

 protected:
  Rect HorizontalBarRect();
  Rect VerticalBarRect();
  void ShowBar(Scroller* bar, bool shown);
  // After a bar came or went: widths, rows and the horizontal bar follow.
  void RelayoutForBars();
};

}  // namespace kq
