/*
 * Feeds byte strings to the line reader and compares the lines it returns, without their endings.
 * A carriage return, a line feed or the pair ends one line, also when the pair is split between
 * two buffer fills.
 */
#include "files/TypedStreamLineReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TypedStreamTestBytes.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using Lines = std::vector<std::string>;

Lines ReadAllLines(const std::string& input, TextEncodingCode encoding = kEncodingUTF8) {
  FileHandle stream;
  test::FillStream(stream, std::vector<uint8_t>(input.begin(), input.end()));
  FileStreamLineReader reader(encoding);
  reader.mechanism = &stream;
  Lines lines;
  // An ending at the very end of the input adds no further line. The guard stops a reader that
  // makes no progress.
  for (int guard = 0; !reader.IsEOF() && guard < 1000; ++guard) {
    test::OwnedString line(reader.ReadLine());
    lines.push_back(test::BytesOf(line.s));
    // A null line has no encoding to check.
    if (line.s) {
      EXPECT_EQ(encoding, line.s->encoding);
    }
  }
  return lines;
}

TEST(TypedStreamLineReaderTest, EndsLinesAtCarriageReturnLineFeedOrBoth) {
  // The pair counts in one order: "\n\r" is two endings, so "a\n\rb" has an empty line in the
  // middle.
  struct Case {
    std::string input;
    Lines lines;
  } cases[] = {
      {"a\r\nb\nc", {"a", "b", "c"}},
      {"a\rb\rc\r", {"a", "b", "c"}},
      {"\n\n", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"only", {"only"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.lines, ReadAllLines(c.input)) << c.input;
}

TEST(TypedStreamLineReaderTest, LongLineIsReturnedWhole) {
  const std::string longLine(300, 'x');
  EXPECT_EQ((Lines{longLine, "y"}), ReadAllLines(longLine + "\ny"));
}

TEST(TypedStreamLineReaderTest, PairSplitBetweenTwoBufferFillsEndsOneLine) {
  // After 127 letters the carriage return is byte 128 and the line feed byte 129. A reader that
  // forgot the first would return an extra empty line for the second.
  const std::string first(127, 'a');
  EXPECT_EQ((Lines{first, "b"}), ReadAllLines(first + "\r\nb"));
  const std::string second(128, 'c');
  EXPECT_EQ((Lines{second, "d"}), ReadAllLines(second + "\r\nd")) << "the pair starts a new fill";
}

TEST(TypedStreamLineReaderTest, LinesCarryTheReadersEncoding) {
  EXPECT_EQ((Lines{"\xE9"}), ReadAllLines("\xE9", kEncodingLatin1));
}

TEST(TypedStreamLineReaderTest, WithoutAMechanismThereIsNothingToRead) {
  FileStreamLineReader reader(kEncodingUTF8);
  EXPECT_EQ(nullptr, reader.ReadLine());
  // A loop that waits for IsEOF would not end without a mechanism.
  EXPECT_FALSE(reader.IsEOF());
}

}  // namespace
}  // namespace kq
