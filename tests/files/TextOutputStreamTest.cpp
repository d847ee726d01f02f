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
    stringSetter(&stream.s->header, offsetof(TextOutputStreamObject, delimiter), delimiter.s);
    TextOutputStreamWriteLine(stream.s, line.s);
    EXPECT_EQ(StoredBytes(*memory), c.stored) << c.name;
  }
}

TEST(TextOutputStreamTest, WriteAddsNothingAndClosingKeepsTheError) {
  FileHandle* memory = MemoryStreamWith("");
  Output stream(NewTextOutputStream(memory));
  OwnedString text(MakeString("no end"));
  TextOutputStreamWrite(stream.s, text.s);
  TextOutputStreamWrite(stream.s, nullptr);
  EXPECT_EQ(StoredBytes(*memory), "no end");
  memory->lastErrorCode = 28;
  TextOutputStreamClose(stream.s);
  EXPECT_EQ(stream.s->mechanism, nullptr);
  EXPECT_EQ(TextOutputStreamLastErrorGetter(stream.s), 28);
  TextOutputStreamWriteLine(stream.s, text.s);
  TextOutputStreamClose(stream.s);
  EXPECT_EQ(TextOutputStreamLastErrorGetter(stream.s), 28);
}

}  // namespace
}  // namespace kq
