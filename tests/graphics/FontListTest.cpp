/*
 * Checks the font list: index 0 is the name "System", the font families follow from index 1, and
 * an index outside the list returns null and raises an exception. It needs a display with at least
 * one font family.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "graphics/FontList.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"

namespace kq {
namespace {

using test::BytesOf;
using test::OwnedString;

class FontListTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  }
};

TEST_F(FontListTest, SystemComesBeforeTheFamilies) {
  const int32_t count = getFontCount();
  ASSERT_GT(count, 1);  // the test display has fonts
  OwnedString system(getFontName(0));
  EXPECT_EQ("System", BytesOf(system.s));
  for (int32_t index = 1; index < count; ++index) {
    OwnedString family(getFontName(index));
    EXPECT_NE("", BytesOf(family.s)) << index;
    EXPECT_EQ(kEncodingUTF8, StringEncoding(family.s));
  }
}

TEST_F(FontListTest, IndexOutsideTheListRaisesOutOfBounds) {
  test::RecordRaises raises;
  // The two nearest bad indexes are tried: one below the first and one past the last.
  for (int32_t index : {-1, getFontCount()}) {
    EXPECT_EQ(nullptr, getFontName(index)) << index;
    // Take also empties the record, so the second index again finds exactly one exception.
    const auto raised = test::RecordRaises::Take();
    ASSERT_EQ(1u, raised.size()) << index;
    EXPECT_EQ("OutOfBoundsException", raised[0].className);
  }
}

}  // namespace
}  // namespace kq
