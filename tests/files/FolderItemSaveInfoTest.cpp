/*
 * Checks how an item's location is turned into bytes or a URL and back. Blob, Record and kTail
 * build the bytes by hand, so that SaveInfo can be compared byte for byte and
 * FolderItemImpUnixFromSaveInfo can be fed damaged input. Further tests move a folder between
 * saving and resolving, and convert between paths and file URLs.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "files/FolderItemFixtures.h"
#include "files/FolderItemImpUnix.h"
#include "files/SaveInfo.h"
#include "support/TempFolder.h"

namespace kq {
namespace {

using test::PathOf;
using test::PosixItem;
using test::Taken;

// The length 5 is explicit because the literal begins with a NUL, which would otherwise end it at
// once.
std::string Blob(const std::string& records, int mode = 2) {
  return std::string("\x00\xF1\xD1\x73\x01", 5) + static_cast<char>(mode) + records;
}

// The tag is stored low byte first but the length high byte first: Record(1, "/tmp") gives 01 00,
// then 00 00 00 04, then the four path bytes.
std::string Record(uint16_t tag, const std::string& text) {
  const uint32_t n = static_cast<uint32_t>(text.size());
  std::string record{static_cast<char>(tag & 0xFF), static_cast<char>(tag >> 8), static_cast<char>(n >> 24),
                     static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
  return record + text;
}

const std::string kTail = Record(3, "\1") + Record(4, std::string(1, '\0')) + Record(0, "");

TEST(SaveInfoTest, BlobBytesOfEachMode) {
  test::TempFolder temp;
  mkdir((temp.path + "/other").c_str(), 0700);
  const std::string path = temp.path + "/f.txt";
  auto file = PosixItem(path);
  auto base = PosixItem(temp.path + "/other");
  struct Case {
    int32_t mode;
    bool relativeTo;
    std::string bytes;
  };
  // Without a base, mode 1 falls back to the absolute path and the blob says mode 2; mode 0 writes
  // the relative record before the absolute one. An unknown mode such as 7 is kept in its byte,
  // with four zero bytes in place of a path.
  for (const Case& c :
       {Case{2, true, Blob(Record(1, path) + kTail)},
        Case{1, false, Blob(Record(1, path) + kTail)},
        Case{1, true, Blob(Record(2, "../f.txt") + kTail, 1)},
        Case{0, true, Blob(Record(2, "../f.txt") + Record(1, path) + kTail, 0)},
        Case{7, true, Blob(std::string(4, '\0') + kTail, 7)}}) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(c.bytes, Taken(file->SaveInfo(c.relativeTo ? base.get() : nullptr, c.mode)));
  }
}

TEST(SaveInfoTest, BadBlobsGiveNoItem) {
  // /tmp exists, so a null result comes from the blob and not from a missing target. The cut
  // record keeps its 6 header bytes but only 2 of the 4 path bytes it announces.
  for (const std::string& blob :
       {std::string("\x00\xF1\xD1\x74\x01\x02", 6) + Record(1, "/tmp") + kTail,  // magic
        Blob(Record(1, "/tmp") + kTail, 3),                                        // mode
        Blob(Record(1, "/tmp").substr(0, 8)),                                      // record past the end
        Blob(std::string("\x01\x00\xFF\xFF\xFF\xFF", 6)),                          // huge length
        Blob(Record(1, std::string("/tmp\0x", 6)) + kTail),                        // NUL in the path
        Blob(kTail), std::string("\x00\xF1\xD1", 3)}) {
    test::OwnedString text(test::MakeString(blob, kEncodingUnspecified));
    EXPECT_EQ(nullptr, FolderItemImpUnixFromSaveInfo(text.s, nullptr)) << testing::PrintToString(blob);
  }
}

TEST(SaveInfoTest, ModeZeroFollowsTheFolderThatWasMovedElseTheAbsolutePath) {
  test::TempFolder temp;
  for (const char* folder : {"/old", "/old/data", "/new", "/kept"}) mkdir((temp.path + folder).c_str(), 0700);
  temp.Write("old/data/f", "x");
  temp.Write("kept/g", "x");
  auto base = PosixItem(temp.path + "/old");
  auto file = PosixItem(temp.path + "/old/data/f");
  test::OwnedString blob(file->SaveInfo(base.get(), 0));
  // After the move the saved absolute path names nothing, so only the relative record, read
  // against /new, leads to the file.
  ASSERT_EQ(0, rename((temp.path + "/old/data").c_str(), (temp.path + "/new/data").c_str()));
  auto moved = PosixItem(temp.path + "/new");
  test::Item found(FolderItemImpUnixFromSaveInfo(blob.s, moved.get()));
  EXPECT_EQ(temp.path + "/new/data/f", PathOf(found.get()));

  auto kept = PosixItem(temp.path + "/kept/g");
  test::OwnedString keptBlob(kept->SaveInfo(base.get(), 0));
  test::Item absolute(FolderItemImpUnixFromSaveInfo(keptBlob.s, moved.get()));
  EXPECT_EQ(temp.path + "/kept/g", PathOf(absolute.get()));
  test::Item noBase(FolderItemImpUnixFromSaveInfo(keptBlob.s, nullptr));
  EXPECT_EQ(temp.path + "/kept/g", PathOf(noBase.get()));
}

TEST(URLPathTest, URLsOfItemsAndItemsOfURLs) {
  EXPECT_EQ("file:///", Taken(PosixItem("/")->URLPath()));
  EXPECT_EQ("file:///tmp/a%20b", Taken(PosixItem("/tmp/a b")->URLPath()));
  EXPECT_EQ("file:///tmp/", Taken(PosixItem("/tmp")->URLPath()));
  struct Case {
    std::string url;
    std::string path;
  };
  // The scheme matches in either case, while a host, an encoded NUL or an absent path gives no
  // item.
  for (const Case& c : {Case{"file:///tmp/a%20b", "/tmp/a b"}, Case{"FILE:///tmp/kqrt-none", "/tmp/kqrt-none"},
                        Case{"http://host/x", "(nil)"}, Case{"file://host/x", "(nil)"},
                        Case{"file:///tmp/a%00b", "(nil)"}, Case{"file:", "(nil)"}}) {
    SCOPED_TRACE(c.url);
    test::OwnedString url(test::MakeString(c.url));
    test::Item item(FolderItemImpFromURLPath(url.s));
    EXPECT_EQ(c.path, PathOf(item.get()));
  }
}

}  // namespace
}  // namespace kq
