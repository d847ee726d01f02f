// The progress bar's pane over a GtkProgressBar, and the task that pulses
// an indeterminate bar.
#include <algorithm>

#include "controls/HandlerCalls.h"
#include "controls/ProgressBar.h"
#include "controls/WidgetPaint.h"
#include "kernel/application/BackgroundTask.h"
#include "ui/GTKHelpers.h"
#include "ui/PaneSlots.h"

namespace kq {

// Takes 2 pixels off at each end and scales the rest: a trough of 104 with value 50 of 200 gives
// 100 * 50 / 200 = 25, and value 300 is held at 200 and gives 100. A trough shorter than 4 can
// give a negative length, which DrawInto treats as no bar.
int32_t ProgressFilledLength(int32_t troughLength, int32_t value, int32_t maximum) {
  if (maximum <= 0) return 0;
  const int64_t clamped = std::clamp<int64_t>(value, 0, maximum);
  return static_cast<int32_t>((int64_t{troughLength} - 4) * clamped / maximum);
}

namespace {

constexpr int32_t kPulsePeriodTicks = 10;
constexpr double kPulseStep = 0.1;

// Indexes into the class's event table, so the order must be the same there.
enum : int32_t { kMouseDown = 0, kMouseDrag, kMouseUp };

class ProgressBarGTK;

// Holds a plain pointer to the pane that owns it. The pane deletes the task in its destructor, so
// the pointer doesn't outlive its target.
class ProgressBackgroundTask final : public BackgroundTask {
 public:
  explicit ProgressBackgroundTask(ProgressBarGTK* pane) : BackgroundTask(kPulsePeriodTicks), mPane(pane) {}
  void Run() override;

 private:
  ProgressBarGTK* mPane;
};

class ProgressBarGTK final : public ProgressBar {
 public:
  ProgressBarGTK(RuntimeObjectHeader* owner, SubPane* parent, int32_t panelIndex, const Rect& bounds, int32_t value,
                 int32_t maximum)
      : ProgressBar(parent, panelIndex, bounds), mValue(value), mMaximum(maximum), mOwner(owner) {
    mWidget = gtk_progress_bar_new();
    PanePutInWindow(this, true);
    // A bar taller than it is wide fills upwards. This is decided once, from the first bounds.
    if (bounds.bottom - bounds.top > bounds.right - bounds.left) {
      gtk_progress_bar_set_orientation(Bar(), GTK_PROGRESS_BOTTOM_TO_TOP);
    }
    // Shows the first value too: a positive maximum ends in SetValue, any other starts the
    // pulsing.
    SetMaximum(maximum);
  }
  ~ProgressBarGTK() override { delete mPulse; }

  void SetValue(int32_t value) override {
    mValue = value;
    // With no usable maximum there is no fraction to show, but the value is kept and appears once
    // SetMaximum gets a positive one.
    if (mMaximum < 1) return;
    gtk_progress_bar_set_fraction(Bar(), std::clamp(static_cast<double>(value) / mMaximum, 0.0, 1.0));
  }

  void SetMaximum(int32_t maximum) override {
    mMaximum = maximum;
    if (maximum <= 0) {
      gtk_progress_bar_set_pulse_step(Bar(), kPulseStep);
      // A task already running is kept, so going from 0 to -1 doesn't start a second one.
      if (!mPulse) mPulse = new ProgressBackgroundTask(this);
      return;
    }
    delete mPulse;
    mPulse = nullptr;
    SetValue(mValue);
  }

  bool IsPulsing() const override { return mPulse != nullptr; }

  void Pulse() {
    // A hidden bar, or one whose widget has no GDK window yet, skips the step while the task goes
    // on running.
    if (IsVisible() && mWidget->window) gtk_progress_bar_pulse(Bar());
  }

  // The handler gets window coordinates, unlike MouseDrag and MouseUp.
  bool MouseDown(int32_t x, int32_t y, uint16_t) override {
    return FirePaneMouseDown(mOwner, ProgressBarEventHook(kMouseDown), this, x, y);
  }
  void MouseDrag(int32_t x, int32_t y) override { CallPointHandler(kMouseDrag, x, y); }
  void MouseUp(int32_t x, int32_t y) override { CallPointHandler(kMouseUp, x, y); }

  // Paints the trough and the bar from the theme's own parts instead of asking the widget. A
  // pulsing bar gets an empty trough, since its filled length is 0.
  void DrawInto(Graphics* graphics) override {
    WidgetPaintTarget target(graphics, this);
    if (target.drawable) {
      const GdkRectangle& r = target.area;
      gtk_paint_box(mWidget->style, target.drawable, GTK_STATE_NORMAL, GTK_SHADOW_IN, &target.area, mWidget, "trough",
                    r.x, r.y, r.width, r.height);
      const bool vertical = r.height > r.width;
      const int32_t length = ProgressFilledLength(vertical ? mHeight : mWidth, mValue, mMaximum);
      if (length > 0) {
        // A vertical bar grows from the bottom: in an area 100 high a length of 30 starts 68 below
        // the top and ends at 98, clear of the 2-pixel border.
        GdkRectangle bar = vertical ? GdkRectangle{r.x + 2, r.y + r.height - length - 2, r.width - 4, length}
                                    : GdkRectangle{r.x + 2, r.y + 2, length, r.height - 4};
        gtk_paint_box(mWidget->style, target.drawable, GTK_STATE_PRELIGHT, GTK_SHADOW_OUT, &target.area, mWidget,
                      "bar", bar.x, bar.y, bar.width, bar.height);
      }
    }
    SubPane::DrawInto(graphics);
  }

 private:
  GtkProgressBar* Bar() const { return GTK_PROGRESS_BAR(mWidget); }
  void CallPointHandler(int32_t event, int32_t x, int32_t y) {
    FirePaneDragHandler(mOwner, ProgressBarEventHook(event), this, x, y);
  }

  int32_t mValue;
  int32_t mMaximum;
  ProgressBackgroundTask* mPulse = nullptr;
  RuntimeObjectHeader* mOwner;
};

// Defined down here because the call needs the complete ProgressBarGTK, which the task class above
// knows only by its forward declaration.
void ProgressBackgroundTask::Run() { mPane->Pulse(); }

}  // namespace

ProgressBar* NewProgressBarPane(RuntimeObjectHeader* owner, SubPane* parent, int32_t panelIndex, const Rect& bounds,
                                int32_t value, int32_t maximum) {
  return new ProgressBarGTK(owner, parent, panelIndex, bounds, value, maximum);
}

}  // namespace kq
