/*
 * Calls the Metacity frame functions and checks that they report zero or null, leave the caller's
 * border variables as they were and bring no libmetacity mapping into the process.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ui/MetacityTheme.h"

namespace kq {
namespace {

bool MetacityLibraryMapped() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find("libmetacity") != std::string::npos) return true;
  }
  return false;
}

TEST(FrameThemeTest, WithoutAThemeLibraryFramesAreNeitherMeasuredNorDrawn) {
  // Minus one cannot pass for a border of zero, so even a call that wrote zeros would be noticed.
  int32_t borders[4] = {-1, -1, -1, -1};
  EXPECT_EQ(0, MetacityGetFrameBorders(0, &borders[0], &borders[1], &borders[2], &borders[3]));
  for (int32_t border : borders) EXPECT_EQ(-1, border) << "nothing is written";
  EXPECT_EQ(nullptr, MetacityDrawFrame(nullptr, 100, 80, 0, true, true, true, true, nullptr, false));
  EXPECT_FALSE(MetacityLibraryMapped()) << "the GTK 3 theme library must stay out of this process";
}

}  // namespace
}  // namespace kq
