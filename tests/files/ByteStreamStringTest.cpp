/*
 * Checks two read-only streams, one over a caller's buffer and one over a runtime string. Both
 * read and seek, but refuse to write or resize: the first reports a failed check, the second sets
 * an error code. The string stream keeps a reference from SetString until Close, and it can undo
 * the scrambling while reading.
 */
#include "files/MechanismStringStorage.h"

#include <gtest/gtest.h>

#include <string>

#include "files/MechanismScramble.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

std::string ReadText(RandomAccessMechanism& m, uint32_t count) {
  std::string text(count, '\0');
  uint32_t got = 0;
  m.Read(&text[0], count, &got);
  text.resize(got);
  return text;
}

TEST(ByteStreamFilePtrTest, ReadsAndSeeksOverABufferItDoesNotOwn) {
  const char data[] = "0123456789";
  FilePtr stream;
  // The count leaves out the terminating NUL, so the stream ends after "9".
  stream.SetBuffer(data, 10);
  EXPECT_EQ(10, stream.Length());
  EXPECT_EQ("0123", ReadText(stream, 4));
  EXPECT_EQ(4, stream.Position());
  EXPECT_TRUE(stream.SetPosition(20));
  EXPECT_EQ(10, stream.Position());
  EXPECT_TRUE(stream.IsEOF());
  uint32_t got = 5;
  char byte;
  EXPECT_FALSE(stream.Read(&byte, 1, &got));
  EXPECT_EQ(0u, got);
  stream.SetPosition(8);
  EXPECT_EQ("89", ReadText(stream, 4)) << "a short read gives what is left";
  EXPECT_TRUE(stream.Close());
}

TEST(ByteStreamFilePtrTest, RefusesWritingAndResizingWithAFailedCheck) {
  const char data[] = "abc";
  FilePtr stream;
  stream.SetBuffer(data, 3);
  EXPECT_FALSE(stream.Write("x", 1));
  EXPECT_FALSE(stream.SetLength(1));
  // The recorder collects failed checks and lets the test go on. Each refused call adds one
  // report.
  ASSERT_EQ(2u, test::Asserts().reports.size());
  EXPECT_EQ("0", test::Asserts().reports[0].condition);
  EXPECT_EQ("0", test::Asserts().reports[1].condition);
  EXPECT_EQ(3, stream.Length());
  EXPECT_EQ("abc", ReadText(stream, 3));
}

TEST(ByteStreamStringTest, ReadsTheBytesOfTheString) {
  test::OwnedString text(test::MakeString("line one"));
  StringStorageMechanism stream;
  stream.SetString(text.s);
  EXPECT_EQ(8, stream.Length());
  EXPECT_EQ("line", ReadText(stream, 4));
  EXPECT_EQ(" one", ReadText(stream, 40));
  EXPECT_TRUE(stream.IsEOF());
}

TEST(ByteStreamStringTest, WritingFailsWithError100AndLeavesTheStringAlone) {
  test::OwnedString text(test::MakeString("keep"));
  StringStorageMechanism stream;
  stream.SetString(text.s);
  EXPECT_FALSE(stream.Write("xyz", 3));
  EXPECT_EQ(100, stream.lastErrorCode);
  EXPECT_FALSE(stream.SetLength(0));
  EXPECT_EQ(100, stream.lastErrorCode);
  EXPECT_EQ("keep", test::BytesOf(text.s));
  EXPECT_EQ(4, stream.Length());
  // Here a refusal is an ordinary error, with no failed check as in the buffer stream.
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST(ByteStreamStringTest, HoldsTheStringUntilClosed) {
  TULOstring text = test::MakeString("held");
  StringStorageMechanism stream;
  stream.SetString(text);
  // One reference belongs to the test and one to the stream. After the release below, only the
  // stream's is left, so the test must not touch text again.
  EXPECT_EQ(2u, text->count);
  StringRelease(text);
  EXPECT_EQ("held", ReadText(stream, 4)) << "the stream's own reference keeps the bytes";
  EXPECT_TRUE(stream.Close());
  EXPECT_EQ(0, stream.Length());
  EXPECT_TRUE(stream.IsEOF());
}

TEST(ByteStreamStringTest, NilStringIsAnEmptyStream) {
  StringStorageMechanism stream;
  stream.SetString(nullptr);
  // A null string has length 0, and the stream is at its end before any read.
  EXPECT_EQ(0, stream.Length());
  EXPECT_TRUE(stream.IsEOF());
}

TEST(ByteStreamStringTest, UnscramblesWhatItReads) {
  const std::string plain = "secret";
  std::string stored;
  uint8_t key = 195;
  for (char c : plain) {
    // The key becomes the byte just stored: 's' gives 0x73 ^ 0xC3 = 0xB0, then 'e' gives 0x65 ^
    // 0xB0 = 0xD5. The stream has to walk the same chain backwards.
    key = static_cast<uint8_t>(c ^ key);
    stored += static_cast<char>(key);
  }
  test::OwnedString text(test::MakeString(stored));
  StringStorageMechanism stream;
  stream.SetString(text.s);
  MechanismSetScramble(stream, true);
  EXPECT_EQ(plain, ReadText(stream, 6));
  EXPECT_EQ(stored, test::BytesOf(text.s)) << "the string itself is never changed";
}

}  // namespace
}  // namespace kq
