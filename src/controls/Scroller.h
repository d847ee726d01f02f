// The pane of every scroll bar and slider: a SubPane over a GtkRange that
// keeps an integer value model on the range's floating-point adjustment,
// reports value and focus changes to its delegate, fires its control's mouse
// events itself, steps on the wheel, places slider tick marks and paints an
// image of itself into a Graphics.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "ui/Pane.h"

namespace kq {

class Scroller;

// What a scroller tells its owner. Nobody deletes a delegate through this
// interface.
class ScrollerDelegate {
 public:
  // The value differs from the one last reported.
  virtual void ValueChanged(Scroller* scroller, int32_t oldValue, int32_t newValue);
  virtual void GotFocus(Scroller* scroller);
  virtual void LostFocus(Scroller* scroller);
  virtual bool MouseWheel(Scroller* scroller, int32_t x, int32_t y, int32_t dx, int32_t dy);

 protected:
  ~ScrollerDelegate() = default;
};

// Slider tick marks.
enum ScrollerTickStyle : int32_t {
  kScrollerNoTicks = 0,
  kScrollerTicksTopLeft = 1,
  kScrollerTicksBottomRight = 2,
};

// The compiled MouseDown, MouseDrag and MouseUp events of the control that
// owns a scroller (a ScrollBar's or a Slider's).
struct ScrollerMouseHooks {
  const ObjectHook* down;
  const ObjectHook* drag;
  const ObjectHook* up;
};

class Scroller : public SubPane {
 public:
  Scroller(bool vertical, ScrollerDelegate* delegate, SubPane* window, int32_t panelIndex, const Rect& bounds,
           bool liveScroll, bool slider, int32_t tickStyle);
  ~Scroller() override;

  virtual int32_t ScrollerGetValue();
  virtual void ScrollerSetValue(int32_t value);
  virtual void ScrollerSetMinimum(int32_t value);
  virtual void ScrollerSetMaximum(int32_t value);

  bool MouseDown(int32_t x, int32_t y, uint16_t modifiers) override;
  void MouseDrag(int32_t x, int32_t y) override;
  void MouseUp(int32_t x, int32_t y) override;
  Pane* GetContentPane() override;
  void LostFocus() override;
  void GotFocus() override;
  void DrawInto(Graphics* graphics) override;
  bool MouseWheel(int32_t x, int32_t y, int32_t dx, int32_t dy) override;

  int32_t ScrollerGetMinimum();
  int32_t ScrollerGetMaximum();
  int32_t ScrollerGetLineStep();
  int32_t ScrollerGetPageStep();
  void ScrollerSetLineStep(int32_t step);
  void ScrollerSetPageStep(int32_t step);
  void ScrollerUpdateTickMarks();
  // Reports a value that differs from the last reported one to the delegate.
  void ScrollerReportValue();

  // The control whose mouse events the pane fires (not held); nil for none.
  void SetOwner(RuntimeObjectHeader* control, const ScrollerMouseHooks& hooks);
  RuntimeObjectHeader* Owner() const { return mOwner; }
  // 0 leaves the wheel to the line step.
  void SetWheelStep(int32_t step) { mWheelStep = step; }
  int32_t WheelStep();
  bool IsSlider() const { return mSlider; }
  bool IsVertical() const { return mVertical; }
  int32_t TickStyle() const { return mTickStyle; }
  void SetTickStyle(int32_t style) { mTickStyle = style; }
  bool AcceptFocusFlag() const { return mAcceptFocus; }
  void SetAcceptFocusFlag(bool accept) { mAcceptFocus = accept; }

 private:
  GtkAdjustment* Adjustment();
  // A valid range enables the pane again unless its control is disabled.
  void ApplyRange(int32_t minimum, int32_t maximum);
  // A maximum that only grows the range past the value waits for the next
  // pass of the main loop; whatever reads or moves the range first applies it.
  bool CanDeferMaximum(int32_t minimum, int32_t maximum);
  void DeferMaximum(int32_t maximum);
  void ApplyDeferredMaximum();
  void ForgetDeferredMaximum();
  static int ApplyDeferredMaximumWhenIdle(void* scroller);
  void PaintSlider(Graphics* graphics);

  uint8_t mSlider;
  int32_t mLastReported = 0;
  ScrollerDelegate* mScrollerDelegate;
  int32_t mWheelStep = 0;
  uint8_t mAcceptFocus = 0;
  RuntimeObjectHeader* mOwner = nullptr;
  uint8_t mVertical;
  int32_t mTickStyle;
  uint8_t mMaximumPending = 0;
  uint8_t mMinimumPending = 0;
  int32_t mPendingMaximum = 0;
  int32_t mPendingMinimum = 0;
  uint32_t mDeferredMaximumSource = 0;
  int32_t mDeferredMaximum = 0;
  ScrollerMouseHooks mMouseHooks{};
};

Scroller* ScrollerNewHorizontal(ScrollerDelegate* delegate, SubPane* window, int32_t panelIndex, const Rect& bounds,
                                bool liveScroll);
Scroller* ScrollerNewVertical(ScrollerDelegate* delegate, SubPane* window, int32_t panelIndex, const Rect& bounds,
                              bool liveScroll);
// Horizontal when the bounds are at least as wide as tall.
Scroller* ScrollerNewForRect(ScrollerDelegate* delegate, SubPane* window, int32_t panelIndex, const Rect& bounds,
                             bool liveScroll);
Scroller* ScrollerNewSlider(ScrollerDelegate* delegate, SubPane* window, int32_t panelIndex, const Rect& bounds,
                            bool liveScroll, int32_t tickStyle);

// A scroll-bar image for drawing into a Graphics: trough, two steppers and a
// thumb placed at (value - minimum) / (maximum - minimum) along the track.
// Also paints the scroll bars of multi-line edit fields.
void PaintScrollbar(GtkWidget* widget, Graphics* graphics, Point topLeft, Point bottomRight, bool vertical,
                    bool enabled, int32_t value, int32_t minimum, int32_t maximum);

}  // namespace kq
