// Random width, minimum and maximum expressions over 0 to 64 columns of a
// list whose width changes, with divider drags in between: after every
// recalculation no width is negative, the edges never decrease, and a last
// column that takes a share fills the list's width exactly.
#include <gtk/gtk.h>

#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "listbox/CommonListbox.h"

namespace {

using namespace kq;

// The column layer alone, its rows' area the bounds less the border.
class FuzzList final : public CommonListbox {
 public:
  explicit FuzzList(const Rect& bounds) : CommonListbox(nullptr, -1, bounds) {}
  void GetContentRect(Rect* rect) override {
    SetRect(rect, static_cast<int16_t>(mBounds.left + mInsetLeft), static_cast<int16_t>(mBounds.top + mInsetTop),
            static_cast<int16_t>(mBounds.right - mInsetRight), static_cast<int16_t>(mBounds.bottom - mInsetBottom));
  }
  void GetHeaderRect(Rect* rect) override { *rect = Rect{}; }
  void UpdateHorizontalScrollBar() override {}
  void InvalidateRows(int32_t, int32_t) override {}
  void InvalidateRow(int32_t) override {}
  void ColumnChanged(int32_t) override {}
  void RowsChanged(int32_t) override {}
  void ColumnResized(int32_t) override {}
};

// Texts near the forms the parser tells apart, or any bytes.
std::string Expression(fuzz::FuzzInput& in) {
  static const char* const kForms[] = {"", "*", "2*", "0.5*", "100", "-7", "50%", "1e12", "1e12%", "1e400*",
                                       "nan", "nan%", "inf*", "12a", "abc1", "  30 %", "3 *", "-1", "0*", "1e-300*"};
  if (in.Flag()) return in.Pick(kForms);
  return in.Text();
}

Rect BoundsOfWidth(uint32_t width) {
  Rect bounds{};
  SetRect(&bounds, 0, 0, static_cast<int16_t>(width), 100);
  return bounds;
}

void CheckLayout(FuzzList& list) {
  list.ListRecalculateColumnWidths();
  const int32_t count = list.ListColumnCount();
  int64_t sum = 0;
  for (int32_t i = 0; i < count; ++i) {
    FUZZ_CHECK(list.ListColumnWidth(i) >= 0);
    FUZZ_CHECK(list.ListColumnRight(i) >= list.ListColumnLeft(i));
    if (i > 0) FUZZ_CHECK(list.ListColumnLeft(i) == list.ListColumnRight(i - 1));
    sum += list.ListColumnWidth(i);
  }
  if (count == 0) return;
  for (int32_t i = count; i < kListMaxColumns; ++i) FUZZ_CHECK(list.ListColumnLeft(i) == list.ListColumnRight(i - 1));
  // A share in the last column takes whatever the others leave (when the
  // shares weigh anything at all: "0*" everywhere shares nothing).
  double weight = 0;
  fuzz::OwnedString last(list.ListColumnWidthExpression(count - 1));
  const int32_t total = list.ListContentWidth() + 2;
  if (ListParseWidthExpression(last.s, &weight) == kListWidthStar && list.mStarTotal > 0 &&
      sum - list.ListColumnWidth(count - 1) <= total) {
    FUZZ_CHECK(sum == total);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::PrepareRuntime();
  // Panes make their tooltips group at construction; without a display GTK
  // complains about it, which is no finding of the column layer.
  static const bool gtkReady = gtk_init_check(nullptr, nullptr) ||
                               (g_log_set_handler("GLib-GObject", G_LOG_LEVEL_MASK, [](const gchar*, GLogLevelFlags,
                                                                                        const gchar*, gpointer) {},
                                                  nullptr),
                                false);
  (void)gtkReady;
  fuzz::FuzzInput in(data, size);
  FuzzList* list = new FuzzList(BoundsOfWidth(in.Below(2000)));
  list->ListSetColumnCount(static_cast<int32_t>(in.Below(66)));
  for (int steps = 0; steps < 200 && !in.Empty(); ++steps) {
    const int32_t column = static_cast<int32_t>(in.Below(kListMaxColumns));
    switch (in.Below(7)) {
      case 0:
      case 1: {
        fuzz::OwnedString text(StringFromLiteral(Expression(in).c_str()));
        list->ListSetColumnWidthExpression(column, text.s);
        break;
      }
      case 2: {
        fuzz::OwnedString text(StringFromLiteral(Expression(in).c_str()));
        list->ListSetColumnMinWidthExpression(column, text.s);
        break;
      }
      case 3: {
        fuzz::OwnedString text(StringFromLiteral(Expression(in).c_str()));
        list->ListSetColumnMaxWidthExpression(column, text.s);
        break;
      }
      case 4:
        list->ListSetColumnCount(static_cast<int32_t>(in.Below(66)));
        break;
      case 5:
        list->ListResizeColumn(column, static_cast<int32_t>(in.U32()));
        break;
      default:
        list->SetBounds(BoundsOfWidth(in.Below(2000)), false);
        break;
    }
    CheckLayout(*list);
  }
  list->Close();
  return 0;
}
