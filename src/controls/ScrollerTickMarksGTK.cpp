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

}  // namespace

// Without a positive page step there is no next mark: none are placed. The
// walk is in 64 bits so that a step near the top of the range ends it.
void Scroller::ScrollerUpdateTickMarks() {
  if (!mSlider || mTickStyle == kScrollerNoTicks) return;
  const MarkFunctions& marks = Marks();
  if (!marks.clear || !marks.add) return;
  GtkScale* scale = GTK_SCALE(mWidget);
  marks.clear(scale);
  const GtkPositionType position = mTickStyle == kScrollerTicksBottomRight ? GTK_POS_BOTTOM : GTK_POS_TOP;
  const int64_t step = ScrollerGetPageStep();
  if (step <= 0) return;
  const int64_t maximum = ScrollerGetMaximum();
  for (int64_t value = ScrollerGetMinimum(); value <= maximum; value += step) {
    marks.add(scale, static_cast<gdouble>(value), position, nullptr);
  }
}

}  // namespace kq
