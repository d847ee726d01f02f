// The scroller's GTK range: construction, the integer value model and the
// bounds that wait while they would make the range empty.
#include "controls/Scroller.h"
#include "controls/WidgetDisposal.h"

#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/ControlObject.h"
#include "ui/GTKHelpers.h"
#include "ui/ControlWidgetSignalsGTK.h"
#include "ui/PaneChainHold.h"
#include "ui/SignalConnectGTK.h"

namespace kq {

void ScrollerDelegate::ValueChanged(Scroller*, int32_t, int32_t) {}
void ScrollerDelegate::GotFocus(Scroller*) {}
void ScrollerDelegate::LostFocus(Scroller*) {}
bool ScrollerDelegate::MouseWheel(Scroller*, int32_t, int32_t, int32_t, int32_t) { return false; }

namespace {

constexpr const char* kScrollerSource = "../Common/Linux/ScrollBarGTK";
constexpr double kInitialMaximum = 100;
constexpr double kInitialLineStep = 1;
constexpr double kInitialPageStep = 20;

GtkWidget* NewRangeWidget(bool vertical, bool slider) {
  if (!slider) return vertical ? gtk_vscrollbar_new(nullptr) : gtk_hscrollbar_new(nullptr);
  GtkWidget* scale = vertical ? gtk_vscale_new(nullptr) : gtk_hscale_new(nullptr);
  gtk_scale_set_draw_value(GTK_SCALE(scale), FALSE);
  return scale;
}

void ValueChangedCallback(GtkRange*, gpointer data) { static_cast<Scroller*>(data)->ScrollerReportValue(); }

int32_t Truncated(double value) { return static_cast<int32_t>(value); }

bool HorizontalFor(const Rect& bounds) { return bounds.right - bounds.left >= bounds.bottom - bounds.top; }

}  // namespace

Scroller::Scroller(bool vertical, ScrollerDelegate* delegate, SubPane* window, int32_t panelIndex, const Rect& bounds,
                   bool liveScroll, bool slider, int32_t tickStyle)
    : SubPane(window, panelIndex, bounds),
      mSlider(slider),
      mScrollerDelegate(delegate),
      mVertical(vertical),
      mTickStyle(tickStyle) {
  mWidget = NewRangeWidget(vertical, slider);
  gtk_range_set_update_policy(GTK_RANGE(mWidget), liveScroll ? GTK_UPDATE_CONTINUOUS : GTK_UPDATE_DISCONTINUOUS);
  PanePutInWindow(this, true);
  gtk_range_set_range(GTK_RANGE(mWidget), 0, kInitialMaximum);
  gtk_range_set_increments(GTK_RANGE(mWidget), kInitialLineStep, kInitialPageStep);
  SignalConnectBridged<&ValueChangedCallback>(mWidget, "value-changed", this);
  ConnectControlWidgetSignals(mWidget, this);
}

// GTK+ 2's range reads its adjustment after a value change whose handler
// may have closed the window.
Scroller::~Scroller() {
  ForgetDeferredMaximum();
  PaneDisposeWidgetOnNextPass(this);
}

GtkAdjustment* Scroller::Adjustment() {
  GtkAdjustment* adjustment = gtk_range_get_adjustment(GTK_RANGE(mWidget));
  if (!adjustment) ReportFailure(kScrollerSource, 0, "adjustment");
  return adjustment;
}

Pane* Scroller::GetContentPane() { return this; }

int32_t Scroller::ScrollerGetValue() {
  GtkAdjustment* adjustment = Adjustment();
  return adjustment ? Truncated(gtk_adjustment_get_value(adjustment)) : 0;
}

// GTK holds back a "value-changed" raised while one is being emitted until
// that emission ends; a value set from the delegate's own report is
// therefore reported here at once, while the delegate still guards itself.
// A report may close the pane: a caller that lets the application's handler
// run holds it (PaneChainHold), and nothing touches it once it is closing.
void Scroller::ScrollerSetValue(int32_t value) {
  ApplyDeferredMaximum();
  if (mClosing) return;
  gtk_range_set_value(GTK_RANGE(mWidget), value);
  if (!mClosing) ScrollerReportValue();
}

int32_t Scroller::ScrollerGetMinimum() {
  if (mMinimumPending) return mPendingMinimum;
  GtkAdjustment* adjustment = Adjustment();
  return adjustment ? Truncated(adjustment->lower) : 0;
}

int32_t Scroller::ScrollerGetMaximum() {
  if (mMaximumPending) return mPendingMaximum;
  if (mDeferredMaximumSource) return mDeferredMaximum;
  GtkAdjustment* adjustment = Adjustment();
  return adjustment ? Truncated(adjustment->upper) : 0;
}

int32_t Scroller::ScrollerGetLineStep() {
  GtkAdjustment* adjustment = Adjustment();
  return adjustment ? Truncated(adjustment->step_increment) : 0;
}

int32_t Scroller::ScrollerGetPageStep() {
  GtkAdjustment* adjustment = Adjustment();
  return adjustment ? Truncated(adjustment->page_increment) : 0;
}

void Scroller::ScrollerSetLineStep(int32_t step) {
  gtk_range_set_increments(GTK_RANGE(mWidget), step, ScrollerGetPageStep());
}

// GTK lays the range out again for every new step, even an unchanged one.
void Scroller::ScrollerSetPageStep(int32_t step) {
  if (step == ScrollerGetPageStep()) return;
  gtk_range_set_increments(GTK_RANGE(mWidget), ScrollerGetLineStep(), step);
  ScrollerUpdateTickMarks();
}

void Scroller::ApplyRange(int32_t minimum, int32_t maximum) {
  ForgetDeferredMaximum();
  gtk_range_set_range(GTK_RANGE(mWidget), minimum, maximum);
  if (!mClosing) ScrollerReportValue();
  if (mClosing) return;
  if (!mOwner || AsControlObject(mOwner)->enabled) SetEnabled(true, true);
  mMinimumPending = mMaximumPending = 0;
  ScrollerUpdateTickMarks();
}

void Scroller::ScrollerSetMinimum(int32_t value) {
  ApplyDeferredMaximum();
  if (mClosing) return;
  const int32_t maximum = ScrollerGetMaximum();
  if (maximum <= value) {
    SetEnabled(false, true);
    mMinimumPending = 1;
    mPendingMinimum = value;
    return;
  }
  ApplyRange(value, maximum);
}

void Scroller::ScrollerSetMaximum(int32_t value) {
  const int32_t minimum = ScrollerGetMinimum();
  if (minimum >= value) {
    SetEnabled(false, true);
    mMaximumPending = 1;
    mPendingMaximum = value;
  } else if (CanDeferMaximum(minimum, value)) {
    DeferMaximum(value);
  } else {
    ApplyRange(minimum, value);
  }
  if (!mClosing && value < ScrollerGetValue()) ScrollerSetValue(value);
}

// A list that adds rows one by one grows its bar's range each time; GTK lays
// the range out again for each. Only a range already in force, whose value
// the new maximum leaves where it is, may wait: nothing then reads another
// value or enabled state meanwhile.
bool Scroller::CanDeferMaximum(int32_t minimum, int32_t maximum) {
  return mEnabled && !mMinimumPending && !mMaximumPending && minimum < maximum && ScrollerGetValue() <= maximum;
}

void Scroller::DeferMaximum(int32_t maximum) {
  mDeferredMaximum = maximum;
  if (!mDeferredMaximumSource) {
    // Before the pass's events and redraws, so that no user sees the old range.
    mDeferredMaximumSource = g_idle_add_full(G_PRIORITY_HIGH, &ApplyDeferredMaximumWhenIdle, this, nullptr);
  }
}

int Scroller::ApplyDeferredMaximumWhenIdle(void* scroller) {
  auto* self = static_cast<Scroller*>(scroller);
  self->mDeferredMaximumSource = 0;
  // A closed bar that is still held may have lost its widget with its window.
  PaneChainHold hold(self);
  if (!hold.Closing()) self->ApplyRange(self->ScrollerGetMinimum(), self->mDeferredMaximum);
  return G_SOURCE_REMOVE;
}

void Scroller::ApplyDeferredMaximum() {
  if (mDeferredMaximumSource) ApplyRange(ScrollerGetMinimum(), mDeferredMaximum);
}

void Scroller::ForgetDeferredMaximum() {
  if (!mDeferredMaximumSource) return;
  g_source_remove(mDeferredMaximumSource);
  mDeferredMaximumSource = 0;
}

void Scroller::ScrollerReportValue() {
  const int32_t value = ScrollerGetValue();
  if (value == mLastReported) return;
  const int32_t previous = mLastReported;
  mLastReported = value;
  if (mScrollerDelegate) mScrollerDelegate->ValueChanged(this, previous, value);
}

void Scroller::SetOwner(RuntimeObjectHeader* control, const ScrollerMouseHooks& hooks) {
  mOwner = control;
  mMouseHooks = hooks;
}

Scroller* ScrollerNewHorizontal(ScrollerDelegate* delegate, SubPane* window, int32_t panelIndex, const Rect& bounds,
                                bool liveScroll) {
  return new Scroller(false, delegate, window, panelIndex, bounds, liveScroll, false, kScrollerNoTicks);
}

Scroller* ScrollerNewVertical(ScrollerDelegate* delegate, SubPane* window, int32_t panelIndex, const Rect& bounds,
                              bool liveScroll) {
  return new Scroller(true, delegate, window, panelIndex, bounds, liveScroll, false, kScrollerNoTicks);
}

Scroller* ScrollerNewForRect(ScrollerDelegate* delegate, SubPane* window, int32_t panelIndex, const Rect& bounds,
                             bool liveScroll) {
  return new Scroller(!HorizontalFor(bounds), delegate, window, panelIndex, bounds, liveScroll, false,
                      kScrollerNoTicks);
}

Scroller* ScrollerNewSlider(ScrollerDelegate* delegate, SubPane* window, int32_t panelIndex, const Rect& bounds,
                            bool liveScroll, int32_t tickStyle) {
  return new Scroller(!HorizontalFor(bounds), delegate, window, panelIndex, bounds, liveScroll, true, tickStyle);
}

}  // namespace kq
