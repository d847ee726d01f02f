#include <gtest/gtest.h>

#include <cstring>

#include "plugins/PluginControlAccessors.h"
#include "ui/ControlObject.h"

namespace kq::test {
namespace {

// A control before its pane is made: its own bounds stand for the pane's.
TEST(PluginControlAccessors, ControlBoundsWithoutAPaneAreTheStoredOnes) {
  ControlObject control;
  std::memset(&control, 0, sizeof control);
  control.top = 10;
  control.left = -20;
  control.bottom = 30;
  control.right = 400;
  Rect bounds{1, 2, 3, 4};
  GetControlBounds(&control.header, &bounds);
  EXPECT_EQ(bounds.top, 10);
  EXPECT_EQ(bounds.left, -20);
  EXPECT_EQ(bounds.bottom, 30);
  EXPECT_EQ(bounds.right, 400);
}

TEST(PluginControlAccessors, ControlBoundsOfNilDoNothing) {
  ControlObject control;
  std::memset(&control, 0, sizeof control);
  Rect bounds{1, 2, 3, 4};
  GetControlBounds(nullptr, &bounds);
  EXPECT_EQ(bounds.top, 1);
  EXPECT_EQ(bounds.right, 4);
  GetControlBounds(&control.header, nullptr);
}

}  // namespace
}  // namespace kq::test
