/*
 * Checks that StdioHasUnreadInput is true only while a stream holds bytes read ahead and not yet
 * taken.
 */
#include "files/StdioReadAhead.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

TEST(StdioReadAheadTest, OnlyBytesReadAheadAndNotYetTakenCount) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  EXPECT_FALSE(StdioHasUnreadInput(file)) << "nothing read yet";
  std::fputs("abc", file);
  EXPECT_FALSE(StdioHasUnreadInput(file)) << "pending writes";
  // C requires a reposition or flush between writing to a stream and reading from it.
  std::rewind(file);
  EXPECT_EQ(std::fgetc(file), 'a');
  EXPECT_TRUE(StdioHasUnreadInput(file));
  char rest[4] = {};
  EXPECT_EQ(std::fread(rest, 1, sizeof rest, file), 2u);
  EXPECT_FALSE(StdioHasUnreadInput(file)) << "all taken";
  EXPECT_FALSE(StdioHasUnreadInput(nullptr));
  std::fclose(file);
}

}  // namespace
}  // namespace kq
