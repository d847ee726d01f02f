// A list pane of the tests' own over the generic list layers: a GtkFixed in a
// real window that draws each row as a plain band (selected rows in one
// colour, others white), sends presses above the rows to the header, and
// records what the list tells its provider and delegate.
#pragma once

#include <gtest/gtest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../ui/PaneTestSupport.h"
#include "graphics/Graphics.h"
#include "kernel/application/MainLoop.h"
#include "listbox/NuListbox.h"
#include "support/OwnedString.h"
#include "support/PointerMove.h"
#include "support/RaisedExceptions.h"
#include "support/SettleDisplay.h"
#include "ui/GTKHelpers.h"
#include "ui/SignalConnectGTK.h"

namespace kq::test {

constexpr uint32_t kSelectedRowColour = 0x3366CC;
constexpr uint32_t kRowColour = 0xFFFFFF;

inline RGBColor ColourOf(uint32_t rgb) { return RGBColorFromRGB(rgb); }

class TestList final : public NuListbox, public NuListboxProvider, public NuListboxDelegate {
 public:
  TestList(SubPane* parent, const Rect& bounds, bool multiple)
      : NuListbox(this, this, parent, -1, bounds, true, multiple) {
    mWidget = gtk_fixed_new();
    PanePutInWindow(this, true);
    SignalConnectBridged<&TestList::Exposed>(mWidget, "expose-event", static_cast<Pane*>(this));
  }

  static gboolean Exposed(GtkWidget*, GdkEventExpose*, gpointer data) {
    auto* self = static_cast<TestList*>(static_cast<Pane*>(data));
    if (self->mClosing) return FALSE;
    Graphics* graphics = self->NewGraphics();
    self->Draw(graphics);
    GraphicsDelete(graphics);
    return FALSE;
  }

  // The column layer's redraw requests.
  void InvalidateRows(int32_t, int32_t) override { Refresh(false); }
  void InvalidateRow(int32_t) override { Refresh(false); }
  void ColumnChanged(int32_t) override {}
  void RowsChanged(int32_t) override {
    UpdateVerticalScrollBar();
    Refresh(false);
  }
  // The row layer leaves the columns' width to the pane.
  int32_t TotalColumnsWidth() override { return ScrollingListbox::TotalColumnsWidth(); }
  void ColumnResized(int32_t column) override { trace.push_back("resized " + std::to_string(column)); }
  void HeadingPressed(int32_t column) override { trace.push_back("heading " + std::to_string(column)); }
  // Hovering over the header, as the application's list pane passes it on.
  void MouseMove(int32_t x, int32_t y) override { ListHeaderMouseMove(mBounds.left + x, mBounds.top + y); }

  // Provider.
  void EraseArea(Graphics* graphics, const Rect& area) override {
    graphics->SetForeColor(kWhiteColor);
    graphics->PaintRect(area);
  }
  void DrawRow(Graphics* graphics, int32_t, const Rect& rect, bool selected) override {
    graphics->SetForeColor(ColourOf(selected ? kSelectedRowColour : kRowColour));
    graphics->PaintRect(rect);
  }
  void DrawRowOwnContext(int32_t row, const Rect& rect, bool selected) override {
    Graphics* graphics = NewGraphics();
    DrawRow(graphics, row, rect, selected);
    GraphicsDelete(graphics);
  }
  bool MouseDownOutsideRows(int32_t x, int32_t y, uint16_t modifiers) override {
    trace.push_back("outside");
    return ListHeaderMouseDown(x, y, modifiers);
  }
  bool RowClicked(int32_t row, int32_t, int32_t, uint16_t) override {
    trace.push_back("row " + std::to_string(row));
    return false;
  }

  // Delegate.
  void DoubleClick(NuListbox*) override { trace.push_back("double"); }
  void SelectionChanging(NuListbox*) override { trace.push_back("changing"); }
  void SelectionChanged(NuListbox*) override { trace.push_back("changed"); }
  void ContentScrolled(NuListbox*, int32_t pixels) override { trace.push_back("scrolled " + std::to_string(pixels)); }

  // The selected rows, in order.
  std::vector<int32_t> Selected() const {
    std::vector<int32_t> rows;
    for (int32_t row = 0; row < mRowCount; ++row) {
      if (NuListboxIsRowSelected(row)) rows.push_back(row);
    }
    return rows;
  }
  // The ranges as "first+count", in list order.
  std::vector<std::string> Ranges() const {
    std::vector<std::string> ranges;
    for (NuListboxSelectionRange* r = mRanges; r; r = r->next) {
      ranges.push_back(std::to_string(r->first) + "+" + std::to_string(r->count));
    }
    return ranges;
  }
  // What was recorded since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(trace);
    return taken;
  }

  std::vector<std::string> trace;
};

inline std::string Text(TULOstring s) { return std::string(StringCStringConst(&s), StringLength(s)); }

// The string's text, the reference given back.
inline std::string Taken(TULOstring s) {
  OwnedString owned(s);
  return Text(s);
}

// A window of 400 by 300 with one list pane.
class ListPaneTest : public GtkPaneTest {
 protected:
  void SetUp() override {
    GtkPaneTest::SetUp();
    if (IsSkipped()) return;
    window = NewTestWindow(400, 300);
  }

  TestList* NewList(const Rect& bounds = MakeRect(10, 10, 312, 210), bool multiple = true) {
    return new TestList(window, bounds, multiple);
  }

  static void SetWidths(TestList* list, const std::vector<std::string>& texts) {
    list->ListSetColumnCount(static_cast<int32_t>(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i) {
      OwnedString text(MakeString(texts[i]));
      list->ListSetColumnWidthExpression(static_cast<int32_t>(i), text.s);
    }
  }

  static std::vector<int32_t> Widths(TestList* list) {
    std::vector<int32_t> widths;
    for (int32_t i = 0; i < list->ListColumnCount(); ++i) widths.push_back(list->ListColumnWidth(i));
    return widths;
  }

  Window* window = nullptr;
};

// The same window on the screen, played by the user through xdotool.
class ListUserTest : public ListPaneTest {
 protected:
  void SetUp() override {
    ListPaneTest::SetUp();
    if (IsSkipped()) return;
    if (!g_find_program_in_path("xdotool")) GTEST_SKIP() << "no xdotool";
  }

  void Open() {
    WindowShow(window);
    gtk_window_set_keep_above(window->GetGtkWindow(), TRUE);
    ASSERT_TRUE(RunMainLoopUntil([this] {
      GdkWindow* shown = GTK_WIDGET(window->GetGtkWindow())->window;
      return shown && gdk_window_is_viewable(shown);
    }));
    XDoTool("");
  }

  // The screen point of (x, y) in the window's content.
  GdkPoint ScreenPoint(int32_t x, int32_t y) const {
    gint originX = 0, originY = 0;
    gdk_window_get_origin(GTK_WIDGET(window->GetGtkWindow())->window, &originX, &originY);
    return GdkPoint{originX + x, originY + WindowContentTop(window) + y};
  }

  // Raises the window first, for windows of other tests to stay out of the way.
  void XDoTool(const std::string& arguments) {
    GdkWindow* shown = GTK_WIDGET(window->GetGtkWindow())->window;
    const std::string command =
        "xdotool windowactivate --sync " + std::to_string(GDK_WINDOW_XID(shown)) + " " + arguments;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    Settle();
  }

  // Lets the display deliver what the user did, with the main loop's drags.
  static void Settle() {
    SettleDisplay();
    for (int i = 0; i < 3; ++i) MainLoopDoEvents(false);
    SettleDisplay();
  }

  void MoveTo(int32_t x, int32_t y) {
    const GdkPoint p = ScreenPoint(x, y);
    XDoTool(PointerMove(p.x, p.y));
  }
  void Click(int32_t x, int32_t y, const std::string& modifiers = "") {
    MoveTo(x, y);
    if (!modifiers.empty()) XDoTool("keydown " + modifiers);
    XDoTool("click 1");
    if (!modifiers.empty()) XDoTool("keyup " + modifiers);
  }
  // Presses at the first point, moves through the others and lets go at the last.
  void Drag(const std::vector<GdkPoint>& points) {
    MoveTo(points.front().x, points.front().y);
    XDoTool("mousedown 1");
    for (size_t i = 1; i < points.size(); ++i) MoveTo(points[i].x, points[i].y);
    XDoTool("mouseup 1");
  }

  // The colour on the screen at a point of the window's content, as 0xRRGGBB.
  uint32_t Pixel(int32_t x, int32_t y) const {
    const GdkPoint p = ScreenPoint(x, y);
    GdkPixbuf* pixel =
        gdk_pixbuf_get_from_drawable(nullptr, gdk_get_default_root_window(), nullptr, p.x, p.y, 0, 0, 1, 1);
    const guchar* bytes = gdk_pixbuf_get_pixels(pixel);
    const uint32_t rgb = bytes[0] << 16 | bytes[1] << 8 | bytes[2];
    g_object_unref(pixel);
    return rgb;
  }
};

}  // namespace kq::test
