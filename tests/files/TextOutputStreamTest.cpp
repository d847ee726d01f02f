/*
 * Writes text through a text output stream into a memory stream and compares the bytes that
 * arrive. A line is followed by the delimiter, or by a line feed when none is set, converted to
 * the encoding of the line. A nil line has no encoding of its own, so the stream has to remember
 * that of the text before it. The byte checks come before the stream is closed, since closing
 * drops the mechanism that holds the bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/FileStreamTestSupport.h"
#include "files/TextOutputStream.h"
#include "kernel/objects/FieldAccessors.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using test::MakeString;
using test::MemoryStreamWith;
using test::OwnedStream;
using test::OwnedString;
using test::StoredBytes;
using Output = OwnedStream<TextOutputStreamObject>;

TEST(TextOutputStreamTest, LinesEndInTheDelimiterInTheLinesEncoding) {
  const struct {
    const char* name;
    TULOstring delimiter;
    TULOstring line;
    // Byte strings with zeros in them are built with an explicit length, because a zero would end
    // a plain literal: "c" in UTF-16 is 63 00.
    std::string stored;
  } cases[] = {
      {"default", nullptr, MakeString("a"), "a\n"},
      {"nil line", nullptr, nullptr, "\n"},
      {"own delimiter", MakeString("\r\n"), MakeString("b"), "b\r\n"},
      {"UTF-16 line", nullptr, MakeString(std::string("c\0", 2), kEncodingUTF16), std::string("c\0\n\0", 4)},
      {"delimiter converted", MakeString("\xE9", kEncodingLatin1), MakeString("d", kEncodingUTF8), "d\xC3\xA9"},
      {"delimiter of no encoding", MakeString("\xE9", kEncodingUnspecified), MakeString("e", kEncodingUTF8), "e\xE9"},
  };
  for (const auto& c : cases) {
    OwnedString delimiter(c.delimiter);
    OwnedString line(c.line);
    FileHandle* memory = MemoryStreamWith("");
    Output stream(NewTextOutputStream(memory));
    // The byte E9 in Latin-1 becomes C3 A9 for a UTF-8 line. A delimiter of no encoding gives
    // nothing to convert from, so its byte goes out unchanged.
    stringSetter(&stream.s->header, offsetof(TextOutputStreamObject, delimiter), delimiter.s);
    TextOutputStreamWriteLine(stream.s, line.s);
    EXPECT_EQ(StoredBytes(*memory), c.stored) << c.name;
  }
}

// An empty line is nil and has no encoding: it ends as the text before it
// did, so the lines "a", "" and "b" in UTF-16 are Python's
// "a\n\nb\n".encode("utf-16-le").
TEST(TextOutputStreamTest, AnEmptyLineEndsInTheEncodingOfTheTextBefore) {
  const struct {
    const char* name;
    TextEncodingCode code;
    std::string a, b, stored;
  } cases[] = {
      {"UTF-16", kEncodingUTF16, std::string("a\0", 2), std::string("b\0", 2),
       std::string("a\0\n\0\n\0b\0\n\0", 10)},
      {"UTF-16BE", kEncodingUTF16BE, std::string("\0a", 2), std::string("\0b", 2),
       std::string("\0a\0\n\0\n\0b\0\n", 10)},
      {"UTF-8 after UTF-16", kEncodingUTF8, std::string("a"), std::string("b"), "a\n\nb\n"},
  };
  for (const auto& c : cases) {
    FileHandle* memory = MemoryStreamWith("");
    Output stream(NewTextOutputStream(memory));
    // UTF-16 text goes first, so the UTF-8 case starts with another encoding behind it. Its line
    // "a" has to replace that, or the nil line would add 0A 00 instead of 0A.
    OwnedString wide(MakeString(std::string("w\0", 2), kEncodingUTF16));
    TextOutputStreamWrite(stream.s, wide.s);
    OwnedString a(MakeString(c.a, c.code));
    OwnedString b(MakeString(c.b, c.code));
    TextOutputStreamWriteLine(stream.s, a.s);
    TextOutputStreamWriteLine(stream.s, nullptr);
    TextOutputStreamWriteLine(stream.s, b.s);
    EXPECT_EQ(StoredBytes(*memory), std::string("w\0", 2) + c.stored) << c.name;
  }
}

TEST(TextOutputStreamTest, WriteAddsNothingAndClosingKeepsTheError) {
  FileHandle* memory = MemoryStreamWith("");
  Output stream(NewTextOutputStream(memory));
  OwnedString text(MakeString("no end"));
  TextOutputStreamWrite(stream.s, text.s);
  TextOutputStreamWrite(stream.s, nullptr);
  EXPECT_EQ(StoredBytes(*memory), "no end");
  // The code is planted on the mechanism just before closing. The stream has to take it over
  // before it lets the mechanism go, or the getter could not report it.
  memory->lastErrorCode = 28;
  TextOutputStreamClose(stream.s);
  EXPECT_EQ(stream.s->mechanism, nullptr);
  EXPECT_EQ(TextOutputStreamLastErrorGetter(stream.s), 28);
  // With no mechanism left, neither a write nor a second close may replace the kept 28.
  TextOutputStreamWriteLine(stream.s, text.s);
  TextOutputStreamClose(stream.s);
  EXPECT_EQ(TextOutputStreamLastErrorGetter(stream.s), 28);
}

}  // namespace
}  // namespace kq
