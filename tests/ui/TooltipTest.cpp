/*
 * Shows tooltips through ShowTooltip and then looks at the GTK popup and label behind the one that
 * CurrentTooltip returns. That current tooltip is shared by the whole program, so the fixture
 * hides it after each test to keep one test's tooltip from reaching the next. The last test makes
 * a tooltip with NewTooltipImp instead and deletes it itself.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

#include "support/OwnedString.h"
#include "ui/TooltipImpGTK.h"

namespace kq {
namespace {

using test::BytesOf;
using test::MakeString;
using test::OwnedString;

class TooltipTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  }
  void TearDown() override { HideTooltip(); }

  // A null current tooltip stays null through the cast, so callers can compare the result with
  // nullptr.
  static TooltipImpGTK* Shown() { return static_cast<TooltipImpGTK*>(CurrentTooltip()); }
};

TEST_F(TooltipTest, HidingWithoutATooltipDoesNothing) {
  HideTooltip();
  EXPECT_EQ(nullptr, CurrentTooltip());
}

TEST_F(TooltipTest, ShowPutsTheTextAtTheScreenPoint) {
  OwnedString text(MakeString("Saves the file"));
  ShowTooltip(text.s, 40, 60, false);
  TooltipImpGTK* tooltip = Shown();
  ASSERT_NE(nullptr, tooltip);
  EXPECT_EQ(nullptr, tooltip->Owner());
  EXPECT_TRUE(GTK_WIDGET_VISIBLE(tooltip->Popup()));
  EXPECT_STREQ("Saves the file", gtk_label_get_text(GTK_LABEL(tooltip->Label())));
  EXPECT_TRUE(gtk_label_get_line_wrap(GTK_LABEL(tooltip->Label())));
  EXPECT_EQ(GDK_WINDOW_TYPE_HINT_TOOLTIP, gtk_window_get_type_hint(GTK_WINDOW(tooltip->Popup())));
  // Both start at 0, which differs from the expected 40 and 60, so the values must come from GTK.
  gint x = 0;
  gint y = 0;
  gtk_window_get_position(GTK_WINDOW(tooltip->Popup()), &x, &y);
  EXPECT_EQ(40, x);
  EXPECT_EQ(60, y);
}

TEST_F(TooltipTest, ShowingAgainReusesTheTooltip) {
  OwnedString first(MakeString("first"));
  OwnedString second(MakeString("second"));
  ShowTooltip(first.s, 0, 0, true);
  TooltipImpGTK* tooltip = Shown();
  ShowTooltip(second.s, 5, 5, false);
  // The same pointer means the second call changed the existing object: its auto-hide flag went
  // from true to false and its text was replaced.
  EXPECT_EQ(tooltip, Shown());
  EXPECT_FALSE(tooltip->AutoHide());
  EXPECT_EQ("second", BytesOf(tooltip->Text()));
  EXPECT_STREQ("second", gtk_label_get_text(GTK_LABEL(tooltip->Label())));
}

TEST_F(TooltipTest, HideForgetsTheTooltip) {
  OwnedString text(MakeString("gone"));
  ShowTooltip(text.s, 0, 0, true);
  ASSERT_NE(nullptr, Shown());
  HideTooltip();
  EXPECT_EQ(nullptr, CurrentTooltip());
}

TEST_F(TooltipTest, AnEmptyTextShowsAnEmptyLabel) {
  // A null string counts as empty text, and the label then holds "".
  ShowTooltip(nullptr, 0, 0, false);
  ASSERT_NE(nullptr, Shown());
  EXPECT_STREQ("", gtk_label_get_text(GTK_LABEL(Shown()->Label())));
}

TEST_F(TooltipTest, PaneTooltipsStartHiddenAndAutoHiding) {
  TooltipImp* tooltip = NewTooltipImp(nullptr);
  EXPECT_TRUE(tooltip->AutoHide());
  EXPECT_FALSE(GTK_WIDGET_VISIBLE(static_cast<TooltipImpGTK*>(tooltip)->Popup()));
  delete tooltip;
}

}  // namespace
}  // namespace kq
