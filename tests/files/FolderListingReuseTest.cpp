// How often a folder is read while it is walked: every opendir of this test
// program passes through the counter below on its way to the C library's.
#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>

#include "files/FolderItemFixtures.h"
#include "files/FolderItemImpUnix.h"
#include "support/TempFolder.h"

namespace {

std::atomic<int> gFolderReads{0};

}  // namespace

extern "C" DIR* opendir(const char* path) {
  using OpenDir = DIR* (*)(const char*);
  static const auto next = reinterpret_cast<OpenDir>(dlsym(RTLD_NEXT, "opendir"));
  ++gFolderReads;
  return next(path);
}

namespace kq {
namespace {

using test::PathOf;
using test::PosixItem;
using test::Taken;

class FolderListingReuseTest : public testing::Test {
 protected:
  static constexpr int kEntries = 300;

  void SetUp() override {
    for (int i = 0; i < kEntries; ++i) temp.Write("entry" + std::to_string(i), "");
  }

  test::TempFolder temp;
};

// Item(Count) down to Item(1) reads the folder once, as a walk from the first
// item does, and gives every entry once.
TEST_F(FolderListingReuseTest, AWalkFromTheEndReadsTheFolderOnce) {
  auto folder = PosixItem(temp.path);
  const int32_t count = folder->Count();
  ASSERT_EQ(count, kEntries);
  const int before = gFolderReads;
  std::set<std::string> names;
  for (int32_t index = count - 1; index >= 0; --index) {
    test::Item item(folder->Item(index, 0));
    names.insert(Taken(item->Name()));
  }
  EXPECT_EQ(gFolderReads - before, 0);
  EXPECT_EQ(names.size(), static_cast<size_t>(kEntries));
}

// Emptying the folder from its end through the items themselves: each Delete
// drops its name from the listing, which the next Item reuses.
TEST_F(FolderListingReuseTest, EmptyingAFolderFromItsEndReadsItOnce) {
  auto folder = PosixItem(temp.path);
  const int32_t count = folder->Count();
  const int before = gFolderReads;
  for (int32_t index = count - 1; index >= 0; --index) {
    test::Item item(folder->Item(index, 0));
    ASSERT_NE(item, nullptr) << index;
    ASSERT_TRUE(item->Delete()) << PathOf(item.get());
  }
  EXPECT_EQ(gFolderReads - before, 0);
  EXPECT_EQ(folder->Count(), 0);
}

// A change the walk did not make is seen: the listing is read again.
TEST_F(FolderListingReuseTest, AFolderChangedMeanwhileIsReadAgain) {
  auto folder = PosixItem(temp.path);
  ASSERT_EQ(folder->Count(), kEntries);
  test::Item last(folder->Item(kEntries - 1, 0));
  temp.Write("added", "");
  std::set<std::string> names;
  for (int32_t index = kEntries; index >= 0; --index) {
    test::Item item(folder->Item(index, 0));
    ASSERT_NE(item, nullptr) << index;
    names.insert(Taken(item->Name()));
  }
  EXPECT_EQ(names.count("added"), 1u);
  EXPECT_EQ(names.size(), static_cast<size_t>(kEntries + 1));
}

}  // namespace
}  // namespace kq
