#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "files/FileStreamTestSupport.h"
#include "files/StreamByteBuffer.h"
#include "files/TextInputStream.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using test::BytesOf;
using test::MemoryStreamWith;
using test::OwnedStream;
using test::OwnedString;
using test::PieceReads;
using Input = OwnedStream<TextInputStreamObject>;
using Lines = std::vector<std::string>;

// Every line until EOF, as the application's While Not EOF loop reads them.
Lines ReadLines(TextInputStreamObject* stream, TextEncodingObject* encoding = nullptr) {
  Lines lines;
  for (int guard = 0; !TextInputStreamEOF(stream) && guard < 10000; ++guard) {
    OwnedString line(TextInputStreamReadLine(stream, encoding));
    lines.push_back(BytesOf(line.s));
  }
  return lines;
}

TEST(TextInputStreamTest, LineEndsInAnyFillSize) {
  const std::string longLine(1500, 'x');
  const std::string crAtFillEnd = std::string(1023, 'a') + "\r\nb";
  const struct {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"a\r\nb\nc", {"a", "b", "c"}},
      {"\n\n", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\rb\r", {"a", "", "b"}},
      {longLine + "\r\n" + longLine, {longLine, longLine}},
      {crAtFillEnd, {std::string(1023, 'a'), "b"}},
  };
  const std::vector<std::vector<uint32_t>> fills = {{}, {1}, {2, 1, 3}, {1023, 5}, {7, 1024}};
  for (const auto& c : cases) {
    for (const auto& pieces : fills) {
      for (const bool unknownLength : {false, true}) {
        Input stream(NewTextInputStream(new PieceReads(c.bytes, pieces, unknownLength)));
        EXPECT_EQ(ReadLines(stream.s), c.lines)
            << c.bytes.substr(0, 12) << " fills " << pieces.size() << (unknownLength ? " pipe" : "");
        OwnedString after(TextInputStreamReadLine(stream.s, nullptr));
        EXPECT_EQ(after.s, nullptr);
      }
    }
  }
}

// A stream that knows its length is at its end at once; one that does not
// (a pipe) learns it from the first read, which gives an empty line.
TEST(TextInputStreamTest, AnEmptyStreamEndsAtOnceOrAfterOneRead) {
  for (const bool unknownLength : {false, true}) {
    Input stream(NewTextInputStream(new PieceReads("", {}, unknownLength)));
    EXPECT_EQ(TextInputStreamEOF(stream.s), !unknownLength);
    OwnedString line(TextInputStreamReadLine(stream.s, nullptr));
    EXPECT_EQ(line.s, nullptr);
    EXPECT_TRUE(TextInputStreamEOF(stream.s));
  }
}

std::string Utf16(const std::u16string& text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

// A fill of odd size splits a unit; its half waits for the next fill, and a
// last lone byte still reaches the line.
TEST(TextInputStreamTest, Utf16LinesSurviveFillsOfOddSize) {
  TextEncodingObject* utf16 = TextEncodingObjectForCode(kEncodingUTF16);
  const struct {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {Utf16(u"ab\r\ncd\nef"), {Utf16(u"ab"), Utf16(u"cd"), Utf16(u"ef")}},
      {Utf16(u"\u0d0a\r"), {Utf16(u"\u0d0a")}},  // bytes 0D 0A inside one unit are no line end
      {Utf16(u"a\r") + "\x01", {Utf16(u"a"), "\x01"}},
      {Utf16(std::u16string(600, u'z') + u"\r\nq"), {Utf16(std::u16string(600, u'z')), Utf16(u"q")}},
  };
  for (const auto& c : cases) {
    for (const std::vector<uint32_t>& pieces : {std::vector<uint32_t>{}, {1}, {3}, {1023, 3}, {5, 2}}) {
      Input stream(NewTextInputStream(new PieceReads(c.bytes, pieces)));
      Lines lines;
      for (int guard = 0; !TextInputStreamEOF(stream.s) && guard < 100; ++guard) {
        OwnedString line(TextInputStreamReadLine(stream.s, utf16));
        if (line.s) {
          EXPECT_EQ(line.s->encoding, kEncodingUTF16);
        }
        lines.push_back(BytesOf(line.s));
      }
      EXPECT_EQ(lines, c.lines) << "fills " << pieces.size() << " first " << (pieces.empty() ? 0 : pieces[0]);
    }
  }
}

// Every UTF-16 and UTF-32 code is scanned in units of its own byte order,
// and plain UTF-16 text in the order its byte-order mark gives, the mark
// passed over: the lines are Python's bytes.decode(codec).splitlines(), in
// the encoding asked for (plain UTF-16 in the host's order).
TEST(TextInputStreamTest, LinesOfEveryWideEncodingInItsByteOrder) {
  const struct {
    const char* name;
    TextEncodingCode code;
    std::string bytes;
    Lines lines;
  } cases[] = {
      // U+010A holds the byte of a line feed in its first half.
      {"UTF-16LE", kEncodingUTF16LE, std::string("\x0a\x01x\x00\x0a\x00o\x00k\x00\x0a\x00", 12),
       {std::string("\x0a\x01x\x00", 4), std::string("o\x00k\x00", 4)}},
      {"UTF-16BE", kEncodingUTF16BE, std::string("\x00y\x00\xe9\x00\x0a\x00z", 8),
       {std::string("\x00y\x00\xe9", 4), std::string("\x00z", 2)}},
      {"UTF-16 with a big-endian mark", kEncodingUTF16, std::string("\xfe\xff\x00y\x00\xe9\x00\x0a\x00z\x00\x0a", 12),
       {Utf16(u"y\u00e9"), Utf16(u"z")}},
      {"UTF-16 with a little-endian mark", kEncodingUTF16, "\xff\xfe" + Utf16(u"y\r\nz"), {Utf16(u"y"), Utf16(u"z")}},
      {"UTF-32BE", kEncodingUTF32BE, std::string("\x00\x00\x01\x0a\x00\x00\x00\x0a\x00\x00\x00q", 12),
       {std::string("\x00\x00\x01\x0a", 4), std::string("\x00\x00\x00q", 4)}},
  };
  for (const auto& c : cases) {
    TextEncodingObject* encoding = TextEncodingObjectForCode(c.code);
    for (const std::vector<uint32_t>& pieces : {std::vector<uint32_t>{}, {1}, {3}, {5, 2}}) {
      Input stream(NewTextInputStream(new PieceReads(c.bytes, pieces)));
      EXPECT_EQ(ReadLines(stream.s, encoding), c.lines) << c.name << " fills " << pieces.size();
    }
    RuntimeUnlockObject(reinterpret_cast<RuntimeObjectHeader*>(encoding));
  }
}

// A mark is looked for at the start only: one further on is text.
TEST(TextInputStreamTest, AByteOrderMarkAfterTheStartIsText) {
  TextEncodingObject* utf16 = TextEncodingObjectForCode(kEncodingUTF16);
  const std::string bytes = Utf16(u"a\n") + "\xfe\xff" + Utf16(u"b");
  Input stream(NewTextInputStream(new PieceReads(bytes, {})));
  EXPECT_EQ(ReadLines(stream.s, utf16), (Lines{Utf16(u"a"), "\xfe\xff" + Utf16(u"b")}));
  TextInputStreamSetPosition(stream.s, 0, 0);
  EXPECT_EQ(ReadLines(stream.s, utf16), (Lines{Utf16(u"a"), "\xfe\xff" + Utf16(u"b")}));
  RuntimeUnlockObject(reinterpret_cast<RuntimeObjectHeader*>(utf16));
}

TEST(TextInputStreamTest, ReadTakesTheBufferFirstThenTheMechanism) {
  Input stream(NewTextInputStream(MemoryStreamWith("one\ntwo three")));
  OwnedString first(TextInputStreamReadLine(stream.s, nullptr));
  EXPECT_EQ(BytesOf(first.s), "one");
  EXPECT_EQ(first.s->encoding, kEncodingUTF8);
  EXPECT_EQ(TextInputStreamGetPosition(stream.s, 0), 4u);
  OwnedString two(TextInputStreamRead(stream.s, 3, TextEncodingObjectForCode(kEncodingLatin1)));
  EXPECT_EQ(BytesOf(two.s), "two");
  EXPECT_EQ(two.s->encoding, kEncodingLatin1);
  OwnedString rest(TextInputStreamRead(stream.s, 1000000000, nullptr));
  EXPECT_EQ(BytesOf(rest.s), " three");
  EXPECT_TRUE(TextInputStreamEOF(stream.s));
  TextInputStreamSetPosition(stream.s, 0, 4);
  OwnedString all(TextInputStreamReadAll(stream.s, nullptr));
  EXPECT_EQ(BytesOf(all.s), "two three");
  OwnedString none(TextInputStreamRead(stream.s, 0, nullptr));
  EXPECT_EQ(none.s, nullptr);
}

TEST(TextInputStreamTest, AStreamOfUnknownLengthIsReadToItsEnd) {
  const std::string bytes(70000, 'p');
  for (const std::vector<uint32_t>& pieces : {std::vector<uint32_t>{}, {4096}, {1, 65535}}) {
    Input stream(NewTextInputStream(new PieceReads(bytes, pieces, true)));
    OwnedString head(TextInputStreamRead(stream.s, 10, nullptr));
    EXPECT_EQ(BytesOf(head.s), bytes.substr(0, 10));
    OwnedString all(TextInputStreamReadAll(stream.s, nullptr));
    EXPECT_EQ(StringLength(all.s), bytes.size() - 10);
    EXPECT_TRUE(TextInputStreamEOF(stream.s));
  }
}

// ReadAll of /dev/zero took half a minute and a gigabyte before it failed:
// now the text fails once it passes what a read may give, and a stream known
// to hold more fails before reading; what was read ahead stays for the next.
TEST(TextInputStreamTest, ReadAllOfASourceTooLongToHoldFailsAtTheBound) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator writes every byte of the growing buffer";
#endif
  for (const int64_t length : {int64_t{-1}, int64_t{3} << 30}) {
    auto* source = new test::EndlessSource(length);
    Input stream(NewTextInputStream(source));
    OwnedString all(TextInputStreamReadAll(stream.s, nullptr));
    EXPECT_EQ(all.s, nullptr) << length;
    EXPECT_EQ(TextInputStreamLastErrorGetter(stream.s), ENOMEM) << length;
    EXPECT_LE(source->Delivered(), length < 0 ? kLongestStreamText : 0u) << length;
  }
}

TEST(TextInputStreamTest, AClosedStreamIsNotAtItsEndAndReadsNothing) {
  Input stream(NewTextInputStream(MemoryStreamWith("text")));
  TextInputStreamClose(stream.s);
  EXPECT_FALSE(TextInputStreamEOF(stream.s));
  OwnedString line(TextInputStreamReadLine(stream.s, nullptr));
  OwnedString all(TextInputStreamReadAll(stream.s, nullptr));
  EXPECT_EQ(line.s, nullptr);
  EXPECT_EQ(all.s, nullptr);
  EXPECT_EQ(TextInputStreamGetPosition(stream.s, 0), 0u);
  EXPECT_EQ(TextInputStreamLastErrorGetter(stream.s), 0);
  EXPECT_TRUE(test::Asserts().reports.empty());
}

}  // namespace
}  // namespace kq
