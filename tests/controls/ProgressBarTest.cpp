// The progress bar: determinate fractions, pulsing while Maximum is 0 or
// less, the direction of a tall bar, and a drawn length that never overflows.
#include "ControlsTestSupport.h"
#include "controls/ProgressBar.h"

namespace kq::test {
namespace {

// Four of the trough's units never hold the fill: a trough of 104 has room for 100, so 50 of 100
// gives 50.
TEST(ProgressBarDrawing, FilledLengthStaysWithinTheTroughForAnyValueAndMaximum) {
  struct Case {
    int32_t trough, value, maximum, length;
  };
  // A value past the maximum stops at 100, a negative one gives 0, and a maximum of 0 or less
  // gives 0 instead of a division. With INT32_MAX for both, value times room no longer fits 32
  // bits, yet the fill must be 100. The last row is the widest trough: (32767 - 4) / 2 is 16381,
  // rounded down.
  const Case cases[] = {
      {104, 50, 100, 50},          {104, 150, 100, 100},       {104, -5, 100, 0},
      {104, 50, 0, 0},             {104, 50, -100, 0},         {104, INT32_MAX, INT32_MAX, 100},
      {104, INT32_MIN, INT32_MAX, 0}, {104, INT32_MAX, 1, 100}, {INT16_MAX, 1, 2, (INT16_MAX - 4) / 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgressFilledLength(c.trough, c.value, c.maximum), c.length)
        << c.trough << " " << c.value << "/" << c.maximum;
  }
}

class ProgressBarTest : public StandardControlTest {
 protected:
  RuntimeObjectHeader* Bar(const Rect& bounds) {
    return Add(ObjectDefinitionConvert(ProgressBarClassDefinition()), "Bar", bounds);
  }
  static ProgressBar* Pane(RuntimeObjectHeader* bar) { return static_cast<ProgressBar*>(AsControlObject(bar)->pane); }
  static GtkProgressBar* Widget(RuntimeObjectHeader* bar) { return GTK_PROGRESS_BAR(Pane(bar)->GetWidget()); }
};

TEST_F(ProgressBarTest, MaximumSwitchesBetweenPulsingAndAFraction) {
  RuntimeObjectHeader* bar = Bar(MakeRect(20, 20, 220, 40));
  // No Maximum has been set at this point, so the bar opens pulsing even though its value is 30.
  progressValueSetter(bar, 0, 30);
  OpenShown();
  EXPECT_TRUE(Pane(bar)->IsPulsing());
  struct Case {
    int32_t maximum, value;
    bool pulsing;
    double fraction;
  };
  // The rows run on one bar in this order, so it goes from a fraction to pulsing and back again.
  const Case cases[] = {{100, 30, false, 0.3}, {100, 150, false, 1.0}, {100, -7, false, 0.0},
                        {0, 50, true, 0.0},    {-3, 50, true, 0.0},    {INT32_MAX, INT32_MAX, false, 1.0}};
  for (const Case& c : cases) {
    progressMaximumSetter(bar, 0, c.maximum);
    progressValueSetter(bar, 0, c.value);
    EXPECT_EQ(Pane(bar)->IsPulsing(), c.pulsing) << c.maximum;
    if (!c.pulsing) {
      EXPECT_DOUBLE_EQ(gtk_progress_bar_get_fraction(Widget(bar)), c.fraction) << c.value;
    }
    // Values that cause pulsing are stored as given: -3 reads back as -3, not as 0.
    EXPECT_EQ(progressMaximumGetter(bar, 0), c.maximum);
  }
}

// Twenty wide and a hundred high, the bar turns upright without any property asking for it.
TEST_F(ProgressBarTest, ABarTallerThanWideFillsUpwards) {
  RuntimeObjectHeader* tall = Bar(MakeRect(20, 20, 40, 120));
  progressMaximumSetter(tall, 0, 10);
  OpenShown();
  EXPECT_EQ(gtk_progress_bar_get_orientation(Widget(tall)), GTK_PROGRESS_BOTTOM_TO_TOP);
  EXPECT_FALSE(Pane(tall)->IsPulsing());
}

}  // namespace
}  // namespace kq::test
