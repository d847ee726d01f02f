// AppendText on a multi-line EditField used as a log, in an open window: the
// view follows the end only while the end shows, LimitText drops the oldest
// characters, and the selection and the TextChange events are as for any
// other change of the text.
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "controls/ControlsTestSupport.h"
#include "support/OwnedString.h"
#include "text/EditField.h"

namespace kq::test {
namespace {

constexpr int32_t kRow = kRectControlEventCount;
constexpr int32_t kLineLength = 9;  // "line 007\n"

void OnTextChange(RuntimeObjectHeader* field) { Trace(field, "TextChange"); }

RuntimeClass* LogClass() {
  static RuntimeClass* const c = NewSubclass(EditFieldClassDefinition(), "TestLogField",
                                             {{kRow + kEditTextChange, reinterpret_cast<void*>(&OnTextChange)}});
  return c;
}

std::string Line(int32_t number) {
  char line[24];
  std::snprintf(line, sizeof line, "line %03d\n", number);
  return line;
}

// The lines from first to last, as the log holds them.
std::string Lines(int32_t first, int32_t last) {
  std::string lines;
  for (int32_t number = first; number <= last; ++number) lines += Line(number);
  return lines;
}

class EditFieldLogTest : public StandardControlTest {
 protected:
  // A multi-line field with a vertical scroll bar, a few lines high.
  RuntimeObjectHeader* Log(int32_t limit = 0, bool multiLine = true) {
    RuntimeObjectHeader* field = Add(LogClass(), "Log", MakeRect(20, 20, 220, 100));
    editMultiLineSetter(field, 0, multiLine);
    editScrollBarSetter(field, 0, 1);
    editLimitTextSetter(field, 0, limit);
    return field;
  }

  // Opens the window and waits until the log is on the screen at its size.
  void Open(RuntimeObjectHeader* field) {
    OpenWindow();
    GtkWidget* shown = EditPaneOf(field)->GetWidget();
    ASSERT_TRUE(RunMainLoopUntil([shown] { return GTK_WIDGET_MAPPED(shown) && shown->allocation.height > 1; }));
    KeepSelectionFromOtherPrograms(shown);
    Pump();
  }

  // GTK drops a text buffer's selection when another program on the display
  // takes the primary selection, as tests running beside this one do.
  static void KeepSelectionFromOtherPrograms(GtkWidget* shown) {
    if (!GTK_IS_SCROLLED_WINDOW(shown)) return;
    GtkWidget* view = gtk_bin_get_child(GTK_BIN(shown));
    if (!GTK_IS_TEXT_VIEW(view)) return;
    gtk_text_buffer_remove_selection_clipboard(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)),
                                               gtk_widget_get_clipboard(view, GDK_SELECTION_PRIMARY));
  }

  // Lets GTK lay the text out and perform the scrolls it was asked for.
  static void Pump() {
    gdk_flush();
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  }

  static void Append(RuntimeObjectHeader* field, int32_t first, int32_t last, bool pumpEach) {
    for (int32_t number = first; number <= last; ++number) {
      OwnedString line(StringFromLiteral(Line(number).c_str()));
      editAppendText(field, line.s);
      if (pumpEach) Pump();
    }
    Pump();
  }

  static std::string Text(RuntimeObjectHeader* field) {
    OwnedString text(editTextGetter(field, 0));
    return TextOf(text.s);
  }

  static GtkAdjustment* Scrolling(RuntimeObjectHeader* field) {
    return gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(EditPaneOf(field)->GetWidget()));
  }

  // Read from the scroll bar's adjustment, not from the pane.
  static bool EndShows(RuntimeObjectHeader* field) {
    GtkAdjustment* scrolling = Scrolling(field);
    return gtk_adjustment_get_value(scrolling) + gtk_adjustment_get_page_size(scrolling) >=
           gtk_adjustment_get_upper(scrolling) - 1;
  }

  // As the user dragging the scroll bar does.
  static void ScrollTo(RuntimeObjectHeader* field, double value) {
    gtk_adjustment_set_value(Scrolling(field), value);
    Pump();
  }

  static double Top(RuntimeObjectHeader* field) { return gtk_adjustment_get_value(Scrolling(field)); }

  int32_t TextChanges() {
    int32_t count = 0;
    for (const std::string& line : WindowTrace()) count += line == "TextChange Log";
    WindowTrace().clear();
    return count;
  }
};

TEST_F(EditFieldLogTest, FollowsTheEndWhileItShows) {
  for (bool pumpEach : {true, false}) {
    RuntimeObjectHeader* field = Log();
    Open(field);
    Append(field, 1, 40, pumpEach);
    EXPECT_EQ(Text(field), Lines(1, 40)) << pumpEach;
    EXPECT_GT(Top(field), 0) << pumpEach;
    EXPECT_TRUE(EndShows(field)) << pumpEach;
    EXPECT_EQ(editSelStartGetter(field, 0), 40 * kLineLength) << pumpEach;
    // A selection the user made goes: the caret follows the end.
    editSelStartSetter(field, 0, 3);
    editSelLengthSetter(field, 0, 4);
    Append(field, 41, 45, pumpEach);
    EXPECT_TRUE(EndShows(field)) << pumpEach;
    EXPECT_EQ(editSelStartGetter(field, 0), 45 * kLineLength) << pumpEach;
    EXPECT_EQ(editSelLengthGetter(field, 0), 0) << pumpEach;
    Restart();
  }
}

TEST_F(EditFieldLogTest, FollowsTheEndWhileTheOldestLinesGo) {
  for (bool pumpEach : {true, false}) {
    RuntimeObjectHeader* field = Log(20 * kLineLength);
    Open(field);
    Append(field, 1, 100, pumpEach);
    EXPECT_EQ(Text(field), Lines(81, 100)) << pumpEach;
    EXPECT_TRUE(EndShows(field)) << pumpEach;
    EXPECT_GT(Top(field), 0) << pumpEach;
    EXPECT_EQ(editSelStartGetter(field, 0), 20 * kLineLength) << pumpEach;
    Restart();
  }
}

TEST_F(EditFieldLogTest, StaysWhereTheUserScrolledTo) {
  for (bool pumpEach : {true, false}) {
    RuntimeObjectHeader* field = Log();
    Open(field);
    Append(field, 1, 40, true);
    ScrollTo(field, 0);
    editSelStartSetter(field, 0, 3);
    editSelLengthSetter(field, 0, 4);
    Append(field, 41, 60, pumpEach);
    EXPECT_EQ(Text(field), Lines(1, 60)) << pumpEach;
    EXPECT_EQ(Top(field), 0) << pumpEach;
    EXPECT_EQ(editScrollPositionGetter(field), 0) << pumpEach;
    EXPECT_FALSE(EndShows(field)) << pumpEach;
    EXPECT_EQ(editSelStartGetter(field, 0), 3) << pumpEach;
    EXPECT_EQ(editSelLengthGetter(field, 0), 4) << pumpEach;
    // Back at the end, the log follows again.
    ScrollTo(field, gtk_adjustment_get_upper(Scrolling(field)));
    Append(field, 61, 70, pumpEach);
    EXPECT_TRUE(EndShows(field)) << pumpEach;
    Restart();
  }
}

// The view keeps showing what the user scrolled to while the oldest lines
// go from above it, and the selection moves with its text.
TEST_F(EditFieldLogTest, StaysWhileTheOldestLinesGoFromAboveTheView) {
  for (bool pumpEach : {true, false}) {
    RuntimeObjectHeader* field = Log(40 * kLineLength);
    Open(field);
    Append(field, 1, 40, true);
    editScrollPositionSetter(field, 20);
    Pump();
    ScrollTo(field, Top(field) + 1);  // a row that starts above the view
    const int32_t shown = editScrollPositionGetter(field);
    editSelStartSetter(field, 0, 30 * kLineLength);
    editSelLengthSetter(field, 0, 3);
    Append(field, 41, 45, pumpEach);
    EXPECT_EQ(Text(field), Lines(6, 45)) << pumpEach;
    EXPECT_FALSE(EndShows(field)) << pumpEach;
    EXPECT_EQ(editScrollPositionGetter(field), shown - 5) << pumpEach;
    EXPECT_EQ(editSelStartGetter(field, 0), 25 * kLineLength) << pumpEach;
    EXPECT_EQ(editSelLengthGetter(field, 0), 3) << pumpEach;
    Restart();
  }
}

// An append that takes away more lines than the view shows at once still
// leaves the view on the text the user scrolled to.
TEST_F(EditFieldLogTest, StaysWhenOneAppendTakesMoreLinesThanTheViewShows) {
  for (int32_t added : {10, 20}) {
    RuntimeObjectHeader* field = Log(40 * kLineLength);
    Open(field);
    Append(field, 1, 40, true);
    editScrollPositionSetter(field, 25);
    Pump();
    const int32_t shown = editScrollPositionGetter(field);
    ASSERT_GE(shown, added) << added;
    ASSERT_FALSE(EndShows(field)) << added;
    OwnedString lines(StringFromLiteral(Lines(41, 40 + added).c_str()));
    editAppendText(field, lines.s);
    Pump();
    EXPECT_EQ(Text(field), Lines(1 + added, 40 + added)) << added;
    EXPECT_FALSE(EndShows(field)) << added;
    EXPECT_EQ(editScrollPositionGetter(field), shown - added) << added;
    Restart();
  }
}

// One TextChange for the text that arrives, one more when the oldest
// characters go; both kinds of field.
TEST_F(EditFieldLogTest, ReportsEachChangeOfTheText) {
  for (bool multiLine : {true, false}) {
    RuntimeObjectHeader* field = Log(3 * kLineLength, multiLine);
    Open(field);
    TextChanges();
    Append(field, 1, 3, false);
    EXPECT_EQ(TextChanges(), 3) << multiLine;
    Append(field, 4, 5, false);
    EXPECT_EQ(TextChanges(), 4) << multiLine;
    OwnedString nothing(StringFromLiteral(""));
    editAppendText(field, nothing.s);
    EXPECT_EQ(TextChanges(), 0) << multiLine;
    Restart();
  }
}

TEST_F(EditFieldLogTest, LimitTextKeepsTheLastCharacters) {
  RuntimeObjectHeader* field = Log(10);
  OwnedString digits(StringFromLiteral("0123456789"));
  editTextSetter(field, 0, digits.s);
  Open(field);
  OwnedString letters(StringFromLiteral("ab"));
  editAppendText(field, letters.s);
  EXPECT_EQ(Text(field), "23456789ab");
  editAppendText(field, nullptr);
  EXPECT_EQ(Text(field), "23456789ab");
}

}  // namespace
}  // namespace kq::test
