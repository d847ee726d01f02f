/*
 * Exercises a serial control whose device is a pseudo-terminal, with pty acting as the peer at the
 * far end. Tests queue or take bytes through the serial calls, let the control work by ticking it,
 * and compare what each end got. Failures are judged by the error codes the control raised,
 * collected in EventsSeen. The later tests cover the edges: hang-up, flush, a full line, null
 * controls, a count near the integer limit and storage that cannot be had.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/SerialBuffers.h"
#include "net/SerialTestSupport.h"
#include "support/AssertRecorder.h"
#include "tests/net/FailingBufferStorage.h"

namespace kq::test {
namespace {

using SerialDataTest = SerialOnPty;

// Since 7 is odd, each run of 256 bytes holds every value once. Adding i / 256 shifts each run by
// one, so a lost or repeated run shows: byte 0 is 0, byte 1 is 7 and byte 256 is 1. The pattern
// repeats after 65536 bytes.
std::string EveryByteValue(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
  return bytes;
}

TEST_F(SerialDataTest, TextWrittenWhileClosedReachesThePeerAfterOpen) {
  OwnedString text(MakeString("queued\r\n"));
  serialWrite(serial, text.s);
  // Six letters plus the carriage return and line feed; the peer must get both unchanged.
  EXPECT_EQ(8, SerialBytesLeftToSend(serial));
  ASSERT_TRUE(serialOpen(serial));
  EXPECT_EQ("queued\r\n", pty.Receive(serial, 8));
  EXPECT_EQ(0, SerialBytesLeftToSend(serial));
}

TEST_F(SerialDataTest, MegabyteOfEveryByteValueGoesOutByteExact) {
  ASSERT_TRUE(serialOpen(serial));
  const std::string bytes = EveryByteValue(1 << 20);
  OwnedString text(MakeString(bytes, kEncodingUnspecified));
  serialWrite(serial, text.s);
  EXPECT_TRUE(pty.Receive(serial, bytes.size()) == bytes);
  EXPECT_EQ(0, SerialBytesLeftToSend(serial));
  EXPECT_EQ(0, EventsSeen().errors);
}

TEST_F(SerialDataTest, MegabyteOfEveryByteValueComesInByteExact) {
  ASSERT_TRUE(serialOpen(serial));
  const std::string bytes = EveryByteValue(1 << 20);
  // A megabyte is far more than a terminal's kernel buffer holds, so it cannot all be sent before
  // the control starts reading.
  pty.Send(bytes, serial);
  TickUntilBuffered(static_cast<uint32_t>(bytes.size()));
  OwnedString got(serialReadAll(serial, nullptr));
  EXPECT_TRUE(BytesOf(got.s) == bytes);
  EXPECT_GT(EventsSeen().dataAvailable, 0);
  EXPECT_EQ(0, EventsSeen().errors);
}

// A backlog must not be copied for every small piece: a megabyte moved in
// 16-byte pieces each way took minutes when every piece copied the whole
// buffer, and takes about a second.
TEST_F(SerialDataTest, SmallPiecesBehindAMegabyteBacklogKeepTheirOrder) {
  const std::string bytes = EveryByteValue(1 << 20);
  constexpr size_t kPiece = 16;
  // The port is still closed, so all 65536 pieces pile up and the later ones join a backlog of
  // nearly a megabyte.
  for (size_t at = 0; at < bytes.size(); at += kPiece) {
    OwnedString piece(MakeString(bytes.substr(at, kPiece), kEncodingUnspecified));
    serialWrite(serial, piece.s);
  }
  EXPECT_EQ(1 << 20, SerialBytesLeftToSend(serial));
  ASSERT_TRUE(serialOpen(serial));
  EXPECT_TRUE(pty.Receive(serial, bytes.size()) == bytes);

  pty.Send(bytes, serial);
  TickUntilBuffered(static_cast<uint32_t>(bytes.size()));
  std::string got;
  while (!SerialEof(serial)) {
    OwnedString piece(serialRead(serial, kPiece, nullptr));
    // A megabyte is a multiple of 16, so even the last piece must be full.
    ASSERT_EQ(kPiece, StringLength(piece.s));
    got += BytesOf(piece.s);
  }
  EXPECT_TRUE(got == bytes);
}

// LookAhead hands out the buffer; what it handed out stays as it was while
// the buffer moves on.
TEST_F(SerialDataTest, LookAheadFollowsTheBufferAndKeepsWhatItHandedOut) {
  ASSERT_TRUE(serialOpen(serial));
  pty.Send("abc");
  TickUntilBuffered(3);
  OwnedString first(serialLookahead(serial, nullptr));
  pty.Send("de");
  TickUntilBuffered(5);
  OwnedString second(serialLookahead(serial, nullptr));
  OwnedString taken(serialRead(serial, 2, nullptr));
  OwnedString third(serialLookahead(serial, nullptr));
  // The comparisons wait until more bytes have arrived and two have been taken, so a handed-out
  // text that changed with the buffer would show here.
  EXPECT_EQ("abc", BytesOf(first.s));
  EXPECT_EQ("abcde", BytesOf(second.s));
  EXPECT_EQ("ab", BytesOf(taken.s));
  EXPECT_EQ("cde", BytesOf(third.s));
  // Takes the remaining "cde", so that the next look-ahead meets an empty buffer and gives null.
  OwnedString rest(serialReadAll(serial, nullptr));
  EXPECT_EQ(nullptr, serialLookahead(serial, nullptr));
}

TEST_F(SerialDataTest, ReadTakesAtMostWhatIsBufferedAndLookAheadTakesNothing) {
  ASSERT_TRUE(serialOpen(serial));
  // The length is given because the text holds a NUL. The byte 0xff never occurs in UTF-8, so
  // these bytes are not valid text in that encoding.
  pty.Send(std::string("a\0\xff", 3));
  TickUntilBuffered(3);
  {
    OwnedString peek(serialLookahead(serial, nullptr));
    EXPECT_EQ(std::string("a\0\xff", 3), BytesOf(peek.s));
    EXPECT_EQ(kEncodingUnspecified, StringEncoding(peek.s));
  }
  EXPECT_EQ(3, SerialBytesAvailable(serial));
  OwnedString got(serialRead(serial, 5, nullptr));
  EXPECT_EQ(std::string("a\0\xff", 3), BytesOf(got.s));
  EXPECT_TRUE(SerialEof(serial));
}

TEST_F(SerialDataTest, ReadCountsOutOfRangeTakeNothingOrEverything) {
  ASSERT_TRUE(serialOpen(serial));
  // The first two bytes are XON and XOFF, which a terminal with software flow control would
  // swallow; here they must arrive as data.
  pty.Send("\x11\x13xyz");
  TickUntilBuffered(5);
  // Counts of zero or less give null and leave all five bytes in place, while the largest count
  // further down takes just what is left.
  for (int32_t count : {0, -1, INT32_MIN}) {
    OwnedString got(serialRead(serial, count, nullptr));
    EXPECT_EQ(nullptr, got.s) << count;
    EXPECT_EQ(5, SerialBytesAvailable(serial)) << count;
  }
  OwnedString first(serialRead(serial, 2, nullptr));
  EXPECT_EQ("\x11\x13", BytesOf(first.s));
  OwnedString rest(serialRead(serial, INT32_MAX, nullptr));
  EXPECT_EQ("xyz", BytesOf(rest.s));
  EXPECT_TRUE(SerialEof(serial));
}

TEST_F(SerialDataTest, ReadAllEmptiesTheBufferAndCloseDropsWhatWasReceived) {
  ASSERT_TRUE(serialOpen(serial));
  pty.Send("hello");
  TickUntilBuffered(5);
  OwnedString all(serialReadAll(serial, nullptr));
  EXPECT_EQ("hello", BytesOf(all.s));
  EXPECT_EQ(0, SerialBytesAvailable(serial));
  pty.Send("more");
  TickUntilBuffered(4);
  serialClose(serial);
  EXPECT_EQ(0, SerialBytesAvailable(serial));
}

TEST_F(SerialDataTest, PeerHangingUpGivesOneErrorAndNoMore) {
  ASSERT_TRUE(serialOpen(serial));
  pty.Send("last words");
  TickUntilBuffered(10);
  pty.CloseMaster();
  // Twenty ticks after the hang-up, and twenty more after a write, show that the error is raised
  // once and not on each attempt. What was received earlier stays readable, and the 13 bytes
  // written afterwards stay queued.
  for (int i = 0; i < 20; ++i) serialTick(serial);
  OwnedString text(MakeString("into the void"));
  serialWrite(serial, text.s);
  for (int i = 0; i < 20; ++i) serialTick(serial);
  EXPECT_EQ(std::vector<int32_t>{101}, EventsSeen().errorCodes);
  OwnedString got(serialReadAll(serial, nullptr));
  EXPECT_EQ("last words", BytesOf(got.s));
  EXPECT_EQ(13, SerialBytesLeftToSend(serial));
}

TEST_F(SerialDataTest, FlushEmptiesBothBuffers) {
  OwnedString text(MakeString("pending"));
  serialWrite(serial, text.s);
  ASSERT_TRUE(serialOpen(serial));
  pty.Send("incoming");
  TickUntilBuffered(8);
  serialFlush(serial);
  EXPECT_EQ(0, SerialBytesAvailable(serial));
  EXPECT_EQ(0, SerialBytesLeftToSend(serial));
  // The two directions differ: the eight incoming bytes are gone unread, but the outgoing text
  // still reaches the peer, whether the ticks or the flush sent it.
  EXPECT_EQ("pending", pty.Receive(serial, 7));
}

TEST_F(SerialDataTest, XmitWaitSendsTheBufferAndReturnsOnAFullLine) {
  ASSERT_TRUE(serialOpen(serial));
  // The peer reads nothing until after the wait, and 256 KiB is more than the line is expected to
  // hold, so a wait for an empty buffer would never end. The count may therefore stay the same,
  // and the rest goes out during Receive.
  const std::string bytes = EveryByteValue(1 << 18);
  OwnedString text(MakeString(bytes, kEncodingUnspecified));
  serialWrite(serial, text.s);
  const int32_t leftAfterWrite = SerialBytesLeftToSend(serial);
  serialXmitWait(serial);
  EXPECT_LE(SerialBytesLeftToSend(serial), leftAfterWrite);
  EXPECT_TRUE(pty.Receive(serial, bytes.size()) == bytes);
  EXPECT_EQ(0, EventsSeen().errors);
}

TEST_F(SerialDataTest, NilObjectsAreReportedNotFollowed) {
  OwnedString text(MakeString("x"));
  serialWrite(nullptr, text.s);
  // Checked straight after the write, so the report is known to come from it and not from the
  // calls below.
  ASSERT_EQ(1u, Asserts().reports.size());
  EXPECT_EQ("../Common/runSerial", Asserts().reports[0].sourcePath);
  EXPECT_EQ("ctl", Asserts().reports[0].condition);
  EXPECT_EQ("Have no serial control, so cannot write", Asserts().reports[0].message);
  EXPECT_EQ(nullptr, serialRead(nullptr, 1, nullptr));
  EXPECT_EQ(0, SerialBytesAvailable(nullptr));
  EXPECT_FALSE(serialOpen(nullptr));
}

// Out of memory, a Write that cannot be held and bytes read from the device
// that cannot be held are reported as errno 12, and the process goes on.
// Past 2^31 - 1 bytes the count would read as negative.
TEST_F(SerialDataTest, BytesLeftToSendNeverPassesTheLargestInteger) {
  // As if 2 GiB less 64 KiB were queued, without holding them.
  serial->queues->send.mTotal = 0x7fff0000;
  // Only 65535 more bytes fit below 2^31 - 1, and this text has 1048576. It is refused whole: the
  // count stays as it was and error 12 is raised.
  OwnedString text(MakeString(std::string(1 << 20, 'x')));
  serialWrite(serial, text.s);
  EXPECT_EQ(0x7fff0000, SerialBytesLeftToSend(serial));
  EXPECT_EQ(std::vector<int32_t>{12}, EventsSeen().errorCodes);
  // Brings the count back in line with the queue, which holds nothing, before the fixture tears
  // the control down.
  serial->queues->send.mTotal = 0;
}

TEST_F(SerialDataTest, BytesThatCannotBeHeldAreError12) {
  ASSERT_TRUE(serialOpen(serial));
  {
    // With 0 the first request for storage already fails, so the write cannot be queued. The
    // failures last as long as this object, hence the inner blocks.
    FailingBufferStorage failing(0);
    OwnedString text(MakeString("lost"));
    serialWrite(serial, text.s);
  }
  EXPECT_EQ(std::vector<int32_t>{12}, EventsSeen().errorCodes);
  {
    // The read's own buffer can be had; the receive buffer's storage cannot.
    FailingBufferStorage failing(1);
    pty.Send("dropped", serial);
    // Stops at the second error, or after 5000 ticks with a millisecond's sleep each, so a missing
    // error fails the test instead of hanging it.
    for (int tick = 0; tick < 5000 && EventsSeen().errors < 2; ++tick) {
      serialTick(serial);
      usleep(1000);
    }
  }
  EXPECT_EQ((std::vector<int32_t>{12, 12}), EventsSeen().errorCodes);
  // The control must still work once storage is available again: "dropped" is lost for good, and
  // "kept" arrives with nothing in front of it.
  pty.Send("kept", serial);
  TickUntilBuffered(4);
  OwnedString got(serialReadAll(serial, nullptr));
  EXPECT_EQ("kept", BytesOf(got.s));
}

}  // namespace
}  // namespace kq::test
