// Rows appended one at a time and a block at a time are found again by
// their numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/RowCache.h"

namespace kq::test {
namespace {

// Seeks to the row, then reads as many bytes as the caller expects; "none" means the seek gave no
// file, "short" that the read failed or came up short.
std::string RowAt(RowCache* cache, int32_t row, uint32_t length) {
  DataFile* file = RowCacheSeekToRow(cache, row);
  if (!file) return "none";
  std::string bytes(length, '\0');
  uint32_t got = 0;
  // A zero length skips the read, so an empty row passes on the seek alone.
  if (length && (!file->Read(bytes.data(), length, &got) || got != length)) return "short";
  return bytes;
}

TEST(RowCache, RowsAppendedInBlocksAreFoundByNumber) {
  RowCache* cache = NewRowCache();
  ASSERT_NE(cache, nullptr);
  DataFile* file = RowCacheAppend(cache);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(file->Write("first", 5));
  // Cuts the seven bytes into "abc", an empty row and "defg".
  const std::vector<uint32_t> lengths = {3, 0, 4};
  ASSERT_TRUE(RowCacheAppendRows(cache, "abcdefg", lengths.data(), 3));
  // An empty block succeeds even with null lengths and adds no row.
  EXPECT_TRUE(RowCacheAppendRows(cache, "", nullptr, 0));
  file = RowCacheAppend(cache);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(file->Write("last", 4));
  ASSERT_TRUE(RowCacheSync(cache));
  EXPECT_EQ(RowCacheCount(cache), 5);
  EXPECT_EQ(RowAt(cache, 0, 5), "first");
  EXPECT_EQ(RowAt(cache, 1, 3), "abc");
  EXPECT_EQ(RowAt(cache, 2, 0), "");
  EXPECT_EQ(RowAt(cache, 3, 4), "defg");
  EXPECT_EQ(RowAt(cache, 4, 4), "last");
  // 5 bytes of "first", 3 of "abc" and 0 of the empty row precede it.
  EXPECT_EQ(RowCacheRowOffset(cache, 3), 8u);
  EXPECT_EQ(RowAt(cache, 5, 1), "none");
  EXPECT_FALSE(RowCacheAppendRows(nullptr, "a", lengths.data(), 1));
  RowCacheDelete(cache);
}

}  // namespace
}  // namespace kq::test
