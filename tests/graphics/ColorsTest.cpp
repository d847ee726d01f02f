/*
 * Converts between packed 0xRRGGBB colours and their RGB, HSV and CMY components with worked
 * values, and drives the GTK colour selection dialog. The conversion tests are bare calls that
 * need no display. The dialog tests block inside selectColor, so the reply is queued as a timeout
 * beforehand and runs from the main loop while the dialog is up. One Answer record carries the
 * reply in and what the dialog showed back out, and lives on the test's stack for the whole call.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cmath>
#include <limits>

#include "graphics/Colors.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using test::MakeString;
using test::OwnedString;

TEST(ColorsTest, ComponentsAreTheBytesOfTheColour) {
  EXPECT_EQ(0x12, readColorRed(0x123456));
  EXPECT_EQ(0x34, readColorGreen(0x123456));
  EXPECT_EQ(0x56, readColorBlue(0x123456));
  EXPECT_EQ(0xFF, readColorRed(0xFFFF0000u));  // bits above 23 are not a component
}

TEST(ColorsTest, RGBClampsEachComponent) {
  EXPECT_EQ(0xFF0080u, RuntimeRGB(300, -5, 128));
  EXPECT_EQ(0x000000u, RuntimeRGB(INT32_MIN, 0, 0));
  EXPECT_EQ(0x0000FFu, RuntimeRGB(0, 0, INT32_MAX));
}

TEST(ColorsTest, UnitComponentsTruncateAndClamp) {
  // 0.5 * 255 is 127.5, which is cut to 127 (0x7F); rounding would give 0x80.
  EXPECT_EQ(0x7F0000u, ColorFromUnitRGB(0.5, 0, 0));
  EXPECT_EQ(0xFF0000u, ColorFromUnitRGB(7, -3, 0));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  // Infinities clamp to the nearer end of the range, and NaN has to come out as 0.
  EXPECT_EQ(0xFF0000u, ColorFromUnitRGB(infinity, -infinity, nan));
}

TEST(ColorsTest, HSVOfEverySector) {
  // Hue is a fraction of a full turn. 0.5 / 6 is the middle of the first sector, where the moving
  // component is 127.5, cut to 0x7F. A hue of -0.5 is clamped to 0 and gives red; wrapped round it
  // would be 0.5, which is cyan.
  const struct {
    double hue, saturation, value;
    uint32_t color;
  } cases[] = {
      {0, 0, 0.5, 0x7F7F7F},     {1.0, 1, 1, 0xFF0000},     {-0.5, 1, 1, 0xFF0000},    {0.5 / 6, 1, 1, 0xFF7F00},
      {1.5 / 6, 1, 1, 0x7FFF00}, {2.5 / 6, 1, 1, 0x00FF7F}, {3.5 / 6, 1, 1, 0x007FFF}, {4.5 / 6, 1, 1, 0x7F00FF},
      {5.5 / 6, 1, 1, 0xFF007F}, {0.25, 0.5, 1, 0xBFFF7F},  {0, 1, 0, 0x000000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.color, RuntimeHSV(c.hue, c.saturation, c.value)) << c.hue << " " << c.saturation << " " << c.value;
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(0x000000u, RuntimeHSV(nan, nan, nan));
}

TEST(ColorsTest, HueSaturationAndValueOfColours) {
  EXPECT_DOUBLE_EQ(1.0 / 3, readColorHue(0x00FF00));
  EXPECT_DOUBLE_EQ(2.0 / 3, readColorHue(0x0000FF));
  EXPECT_DOUBLE_EQ(5.0 / 6, readColorHue(0xFF00FF));  // a negative hue wraps round
  EXPECT_DOUBLE_EQ(0, readColorSaturation(0x808080));
  EXPECT_DOUBLE_EQ(0, readColorHue(0x808080));
  EXPECT_DOUBLE_EQ(0, readColorSaturation(0x000000));
  EXPECT_DOUBLE_EQ(0.5, readColorSaturation(0x804040));
  EXPECT_DOUBLE_EQ(128 / 255.0, readColorValue(0x804040));
}

TEST(ColorsTest, CMYIsTheComplementOfRGB) {
  EXPECT_DOUBLE_EQ(1, readColorCyan(0x00FFFF));
  EXPECT_DOUBLE_EQ(0, readColorMagenta(0x00FFFF));
  EXPECT_DOUBLE_EQ((255 - 0x33) / 255.0, readColorYellow(0x000033));
  EXPECT_EQ(0x00FFFFu, RuntimeCMY(1, 0, 0));
  EXPECT_EQ(0x7FFF00u, RuntimeCMY(0.5, 0, 1));
}

class SelectColorTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  }

  // What the dialog showed first, and how it is answered.
  struct Answer {
    GdkColor chosen;
    gint response;
    GdkColor shown;
    std::string title;
  };

  static gboolean AnswerDialog(gpointer data) {
    auto* answer = static_cast<Answer*>(data);
    // selectColor does not hand out its dialog, so it is looked up by type among the toplevel
    // windows.
    GList* windows = gtk_window_list_toplevels();
    for (GList* window = windows; window; window = window->next) {
      if (!GTK_IS_COLOR_SELECTION_DIALOG(window->data)) continue;
      auto* dialog = GTK_COLOR_SELECTION_DIALOG(window->data);
      GtkColorSelection* selection = GTK_COLOR_SELECTION(gtk_color_selection_dialog_get_color_selection(dialog));
      // Read before the chosen colour is set below, or the record would hold the answer instead of
      // the colour first shown.
      gtk_color_selection_get_current_color(selection, &answer->shown);
      answer->title = gtk_window_get_title(GTK_WINDOW(dialog));
      gtk_color_selection_set_current_color(selection, &answer->chosen);
      gtk_dialog_response(GTK_DIALOG(dialog), answer->response);
    }
    g_list_free(windows);
    // FALSE removes the timeout, so the answer pointer is not used again after the test returns.
    return FALSE;
  }

  bool Select(uint32_t* color, Answer* answer) {
    g_timeout_add(50, &AnswerDialog, answer);
    OwnedString prompt(MakeString("Pick one"));
    return selectColor(color, prompt.s);
  }
};

TEST_F(SelectColorTest, ConfirmedColourComesBackDividedBy257) {
  Answer answer = {{0, 0x1234, 0xABCD, 0xFFFF}, GTK_RESPONSE_OK, {}, {}};
  uint32_t color = 0x336699;
  EXPECT_TRUE(Select(&color, &answer));
  EXPECT_EQ("Pick one", answer.title);
  EXPECT_EQ(0x3333, answer.shown.red);  // each component times 257 on the way in
  EXPECT_EQ(0x6666, answer.shown.green);
  EXPECT_EQ(0x9999, answer.shown.blue);
  // 0x1234 is 4660, and 4660 / 257 is 18.1, cut to 0x12; 0xABCD gives 0xAB and 0xFFFF gives 0xFF.
  EXPECT_EQ(0x12ABFFu, color);
}

TEST_F(SelectColorTest, CancelledDialogLeavesTheColour) {
  Answer answer = {{0, 0x1234, 0xABCD, 0xFFFF}, GTK_RESPONSE_CANCEL, {}, {}};
  uint32_t color = 0x336699;
  EXPECT_FALSE(Select(&color, &answer));
  EXPECT_EQ(0x336699u, color);
}

}  // namespace
}  // namespace kq
