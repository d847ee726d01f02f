/*
 * Covers three string layouts: one length byte with at most 255 bytes of text, a compact integer
 * length with the text, and text ended by a line feed. The first two differ on failure: a cut-off
 * short string replaces the old value with the bytes that arrived, while a cut-off string of
 * compact length leaves it as it was. The wrappers add a text encoding, scrambling and a check
 * that a mechanism is set.
 */
#include <gtest/gtest.h>

#include "TypedStreamTestBytes.h"
#include "files/FileStreamTestSupport.h"
#include "files/MechanismStrings.h"
#include "files/TypedStreamReader.h"
#include "files/TypedStreamWriter.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using Bytes = std::vector<uint8_t>;
using test::OwnedString;

TEST(TypedStreamStringsTest, ShortStringKeepsAtMost255Bytes) {
  for (size_t length : {size_t{0}, size_t{1}, size_t{255}, size_t{300}}) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    OwnedString s(test::MakeString(text));
    FileHandle stream;
    EXPECT_TRUE(MechanismWritePString(stream, s.s));
    // For 300 bytes the text is cut to 255 and the length byte is FF; storing the low byte of 300
    // would give 44 and lose the reader's place.
    const size_t kept = std::min<size_t>(length, 255);
    Bytes expected{static_cast<uint8_t>(kept)};
    expected.insert(expected.end(), text.begin(), text.begin() + kept);
    EXPECT_EQ(expected, test::StreamBytes(stream)) << length;

    stream.SetPosition(0);
    // The old text exposes a read that succeeds without setting the value, which matters most for
    // length 0.
    OwnedString read(test::MakeString("old"));
    EXPECT_TRUE(MechanismReadPString(stream, &read.s));
    EXPECT_EQ(text.substr(0, kept), test::BytesOf(read.s));
  }
}

TEST(TypedStreamStringsTest, ShortStringCutOffByTheEndFails) {
  FileHandle stream;
  test::FillStream(stream, {5, 'a', 'b'});
  OwnedString read(test::MakeString("old"));
  EXPECT_FALSE(MechanismReadPString(stream, &read.s));
  EXPECT_EQ("ab", test::BytesOf(read.s));
  FileHandle empty;
  EXPECT_FALSE(MechanismReadPString(empty, &read.s));
  EXPECT_EQ("", test::BytesOf(read.s));
}

TEST(TypedStreamStringsTest, WriteLineEndsWithOneLineFeed) {
  OwnedString s(test::MakeString("text"));
  FileHandle stream;
  EXPECT_TRUE(MechanismWriteLine(stream, s.s));
  // A null string is written as an empty line.
  EXPECT_TRUE(MechanismWriteLine(stream, nullptr));
  EXPECT_EQ((Bytes{'t', 'e', 'x', 't', '\n', '\n'}), test::StreamBytes(stream));
}

TEST(TypedStreamStringsTest, WriterLineIsConvertedToItsEncoding) {
  OwnedString s(test::MakeString("\xE9", kEncodingLatin1));
  FileHandle stream;
  // The target encoding is the second field of the writer; MechanismWriteLine is given none.
  FileStreamWriter writer{&stream, kEncodingUTF8};
  EXPECT_TRUE(writer.WriteLine(s.s));
  EXPECT_EQ((Bytes{0xC3, 0xA9, '\n'}), test::StreamBytes(stream));
}

TEST(TypedStreamStringsTest, StringIsItsCompactLengthAndBytes) {
  OwnedString s(test::MakeString("abc"));
  FileHandle stream;
  FileStreamWriter writer{&stream};
  EXPECT_TRUE(writer.WriteString(s.s));
  EXPECT_TRUE(writer.WriteString(nullptr));
  EXPECT_EQ((Bytes{0x03, 'a', 'b', 'c', 0x00}), test::StreamBytes(stream));

  stream.SetPosition(0);
  // This reader is given no encoding, and the string it makes is marked as unspecified.
  FileStreamReader reader{&stream};
  OwnedString read;
  EXPECT_TRUE(reader.ReadString(&read.s));
  EXPECT_EQ("abc", test::BytesOf(read.s));
  EXPECT_EQ(kEncodingUnspecified, read.s->encoding);
  EXPECT_TRUE(reader.ReadString(&read.s));
  EXPECT_EQ("", test::BytesOf(read.s));
  EXPECT_TRUE(stream.IsEOF()) << "the empty string takes its one length byte";
}

TEST(TypedStreamStringsTest, StringCutOffByTheEndFailsAndKeepsTheOldValue) {
  // The inputs end before the length, within it (80 announces another byte) and two bytes short of
  // the 4 claimed.
  for (const Bytes& input : {Bytes{}, Bytes{0x80}, Bytes{0x04, 'a', 'b'}}) {
    FileHandle stream;
    test::FillStream(stream, input);
    FileStreamReader reader{&stream};
    OwnedString read(test::MakeString("old"));
    EXPECT_FALSE(reader.ReadString(&read.s));
    EXPECT_EQ("old", test::BytesOf(read.s));
  }
}

// The length comes from the data: a claim past what the stream holds must not
// become a buffer of that size.
TEST(TypedStreamStringsTest, AClaimedLengthCostsOnlyWhatTheStreamHolds) {
  const struct {
    std::string claim;  // a CompactInt
    bool unknownLength;
    uint32_t largestRead;
  } cases[] = {
      {"\xBF\xFF\xFF\xFF\x07", false, 1},  // 2147483647, refused before reading
      {"\x80\xE1\xEB\x17", false, 1},      // 100000000
      {"\x80\xE1\xEB\x17", true, 8192},    // the same from a pipe, read as it comes
      {"\xBF\xFF\xFF\xFF\x07", true, 8192},
  };
  for (const auto& c : cases) {
    // PieceReads tells the largest single request. A limit of 1 leaves room for reading the length
    // byte by byte but not for asking for the text. Without a known length the reader has to go on
    // in pieces until the data ends after "abc".
    test::PieceReads stream(c.claim + "abc", {}, c.unknownLength);
    FileStreamReader reader{&stream};
    OwnedString read(test::MakeString("old"));
    EXPECT_FALSE(reader.ReadString(&read.s));
    EXPECT_EQ("old", test::BytesOf(read.s));
    EXPECT_LE(stream.LargestRequest(), c.largestRead) << c.unknownLength;
  }
}

TEST(TypedStreamStringsTest, NegativeLengthReadsAsEmpty) {
  FileHandle stream;
  // 45 is the sign bit 40 with magnitude 5, a length of -5. The read succeeds and replaces the old
  // value.
  test::FillStream(stream, {0x45});
  FileStreamReader reader{&stream};
  OwnedString read(test::MakeString("old"));
  EXPECT_TRUE(reader.ReadString(&read.s));
  EXPECT_EQ("", test::BytesOf(read.s));
}

TEST(TypedStreamStringsTest, WrappersWithoutAMechanismReportAndFail) {
  FileStreamWriter writer;
  FileStreamReader reader;
  uint8_t byte = 0;
  int32_t value = 0;
  EXPECT_FALSE(writer.WriteByte(1));
  EXPECT_FALSE(writer.WriteString(nullptr));
  EXPECT_FALSE(reader.ReadByte(&byte));
  EXPECT_FALSE(reader.ReadCompactInt(&value));
  // Four calls make four reports, so a call built on others must not report again at each level.
  ASSERT_EQ(4u, test::Asserts().reports.size());
  for (const auto& report : test::Asserts().reports) EXPECT_EQ("mechanism", report.condition);
}

TEST(TypedStreamStringsTest, ScrambledRecordsReadBackInOrder) {
  FileHandle stream;
  FileStreamWriter writer{&stream};
  // The call returns false although it does turn scrambling on, so the result is no sign of
  // failure.
  EXPECT_FALSE(writer.SetScramble(true));
  OwnedString s(test::MakeString("name"));
  writer.WriteString(s.s);
  writer.WriteLong(-5);
  writer.WriteCompactInt(100000);
  MemoryHandle* stored = stream.DetachHandle();
  ASSERT_NE(nullptr, stored);
  // Unscrambled, the first byte would be 04, the length of "name".
  EXPECT_NE(0x04, stored->data[0]);

  FileHandle copy;
  // Attaching the handle leaves the duty to dispose it with the test.
  copy.AttachHandle(stored);
  FileStreamReader reader{&copy};
  EXPECT_FALSE(reader.SetScramble(true));
  OwnedString read;
  int32_t l = 0, c = 0;
  // Nothing in the data tells a string from a number, so the reads follow the order of the writes.
  EXPECT_TRUE(reader.ReadString(&read.s));
  EXPECT_TRUE(reader.ReadLong(&l));
  EXPECT_TRUE(reader.ReadCompactInt(&c));
  EXPECT_EQ("name", test::BytesOf(read.s));
  EXPECT_EQ(-5, l);
  EXPECT_EQ(100000, c);
  DisposeHandle(stored);
}

}  // namespace
}  // namespace kq
