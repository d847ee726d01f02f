// Slider tick marks, placed at the minimum and every page step up to the
// maximum, with functions that older GTK+ lacks.
#include "controls/Scroller.h"
#include "ui/GTKHelpers.h"

namespace kq {
namespace {

using ClearMarks = void (*)(GtkScale* scale);
using AddMark = void (*)(GtkScale* scale, gdouble value, GtkPositionType position, const gchar* markup);

struct MarkFunctions {
  ClearMarks clear;
  AddMark add;
};

MarkFunctions LookUpMarks() {
  MarkFunctions functions{};
  GtkFunctionLookup(&functions.clear, "gtk_scale_clear_marks");
  GtkFunctionLookup(&functions.add, "gtk_scale_add_mark");
  return functions;
}

const MarkFunctions& Marks() { return GtkFunctionTable<&LookUpMarks>(); }

// More marks than a slider has pixels would only run together, and GTK copies
// its whole list of marks for every mark added: past this many, every n-th
// page step carries one.
constexpr int64_t kMostTickMarks = 1024;

int64_t MarkStep(int64_t minimum, int64_t maximum, int64_t pageStep) {
  const int64_t count = (maximum - minimum) / pageStep + 1;
  return count > kMostTickMarks ? pageStep * ((count + kMostTickMarks - 1) / kMostTickMarks) : pageStep;
}

}  // namespace

// Without a positive page step there is no next mark: none are placed. The
// walk is in 64 bits so that a step near the top of the range ends it. GTK
// files each new mark into its sorted list: added from the top down, each
// one goes first.
void Scroller::ScrollerUpdateTickMarks() {
  if (!mSlider || mTickStyle == kScrollerNoTicks) return;
  const MarkFunctions& marks = Marks();
  if (!marks.clear || !marks.add) return;
  GtkScale* scale = GTK_SCALE(mWidget);
  marks.clear(scale);
  const GtkPositionType position = mTickStyle == kScrollerTicksBottomRight ? GTK_POS_BOTTOM : GTK_POS_TOP;
  const int64_t step = ScrollerGetPageStep();
  if (step <= 0) return;
  const int64_t minimum = ScrollerGetMinimum();
  const int64_t maximum = ScrollerGetMaximum();
  if (maximum < minimum) return;
  const int64_t markStep = MarkStep(minimum, maximum, step);
  for (int64_t value = minimum + (maximum - minimum) / markStep * markStep; value >= minimum; value -= markStep) {
    marks.add(scale, static_cast<gdouble>(value), position, nullptr);
  }
}

}  // namespace kq
