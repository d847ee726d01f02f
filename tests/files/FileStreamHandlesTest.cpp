/*
 * Builds stream objects on handles that are already open instead of on paths. The constructor's
 * last argument tells the handle's type: 2 is a stdio stream, 3 a descriptor. An object is made
 * first and gets its mechanism from the handle constructor, and the owning wrappers drop the
 * references at the end of the scope. A handle that is refused raises an exception and leaves the
 * object without a mechanism.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "files/BinaryStream.h"
#include "files/FileStreamTestSupport.h"
#include "files/TextInputStream.h"
#include "files/TextOutputStream.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"

namespace kq {
namespace {

using test::BytesOf;
using test::OwnedStream;
using test::OwnedString;

// The read end of a pipe that holds the bytes and whose writer has gone.
int PipeWith(const std::string& bytes) {
  int ends[2];
  if (pipe(ends) != 0) return -1;
  // Nobody reads yet, so the bytes must fit into the pipe or this call would block. The 5,000 used
  // below fit the usual Linux capacity of 65,536.
  if (write(ends[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return -1;
  close(ends[1]);
  return ends[0];
}

// A pipe has no length: reads take what comes, and the end is known once a read came back short.
TEST(FileStreamHandlesTest, APipeIsReadToItsEnd) {
  OwnedStream<TextInputStreamObject> lines(ObjectDefinitionNewInstance(TextInputStreamClassDefinition()));
  TextInputStreamHandleCtor(lines.s, PipeWith("one\r\ntwo"), 3);
  ASSERT_NE(lines.s->mechanism, nullptr);
  // "\r\n" counts as one line end, and the second line is ended by the end of the pipe alone. The
  // declarators run from left to right, so one is read before two.
  OwnedString one(TextInputStreamReadLine(lines.s, nullptr)), two(TextInputStreamReadLine(lines.s, nullptr));
  EXPECT_EQ(BytesOf(one.s), "one");
  EXPECT_EQ(BytesOf(two.s), "two");
  EXPECT_TRUE(TextInputStreamEOF(lines.s));

  OwnedStream<BinaryStreamObject> bytes(ObjectDefinitionNewInstance(BinaryStreamClassDefinition()));
  BinaryStreamHandleCtor(bytes.s, PipeWith("abcdef"), 3);
  OwnedString head(BinaryStreamRead(bytes.s, 2, nullptr)), rest(BinaryStreamRead(bytes.s, 100, nullptr));
  EXPECT_EQ(BytesOf(head.s), "ab");
  EXPECT_EQ(BytesOf(rest.s), "cdef");
  EXPECT_TRUE(BinaryStreamEOF(bytes.s));

  OwnedStream<TextInputStreamObject> all(ObjectDefinitionNewInstance(TextInputStreamClassDefinition()));
  // With no length to size a buffer by, ReadAll has to keep reading until the pipe ends.
  TextInputStreamHandleCtor(all.s, PipeWith(std::string(5000, 'z')), 3);
  OwnedString text(TextInputStreamReadAll(all.s, nullptr));
  EXPECT_EQ(StringLength(text.s), 5000u);
}

TEST(FileStreamHandlesTest, AStdioStreamIsWrittenAndHandedBack) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  OwnedStream<TextOutputStreamObject> out(ObjectDefinitionNewInstance(TextOutputStreamClassDefinition()));
  TextOutputStreamHandleCtor(out.s, static_cast<int32_t>(reinterpret_cast<intptr_t>(file)), 2);
  EXPECT_EQ(TextOutputStreamHandleGetter(out.s, 2), static_cast<int32_t>(reinterpret_cast<intptr_t>(file)));
  // The same stream also answers for its descriptor, while an unknown type gives -1.
  EXPECT_EQ(TextOutputStreamHandleGetter(out.s, 3), fileno(file));
  EXPECT_EQ(TextOutputStreamHandleGetter(out.s, 7), -1);
  OwnedString line(test::MakeString("kept"));
  TextOutputStreamWriteLine(out.s, line.s);
  TextOutputStreamFlush(out.s);
  char read[8] = {};
  // Moves the shared FILE back to the start and lets it change from writing to reading. The 5
  // bytes are "kept" and the line end.
  std::rewind(file);
  EXPECT_EQ(std::fread(read, 1, sizeof read, file), 5u);
  EXPECT_EQ(std::string(read, 5), "kept\n");
  TextOutputStreamClose(out.s);
  EXPECT_EQ(TextOutputStreamHandleGetter(out.s, 2), 0);
}

TEST(FileStreamHandlesTest, AnotherTypeOrABadHandleRaisesAndLeavesNoMechanism) {
  const int descriptor = open("/dev/null", O_RDONLY);
  const struct {
    int32_t handle;
    int32_t type;
  } cases[] = {{descriptor, 1}, {descriptor, 4}, {-1, 3}, {0x7FFFFFF0, 3}};
  for (const auto& c : cases) {
    // Records the exception instead of letting it end the test, so the half-built object can be
    // examined.
    test::RecordRaises raises;
    OwnedStream<BinaryStreamObject> stream(ObjectDefinitionNewInstance(BinaryStreamClassDefinition()));
    BinaryStreamHandleCtor(stream.s, c.handle, c.type);
    ASSERT_EQ(test::RaisedExceptions().size(), 1u) << c.handle << " " << c.type;
    EXPECT_EQ(test::RaisedExceptions()[0].className, "UnsupportedFormatException");
    EXPECT_EQ(stream.s->mechanism, nullptr);
    // A stream without a mechanism counts as ended, so a loop that reads until the end stops.
    EXPECT_TRUE(BinaryStreamEOF(stream.s));
  }
  // The refused streams did not take the descriptor over, so closing it stays with the test.
  close(descriptor);
}

}  // namespace
}  // namespace kq
