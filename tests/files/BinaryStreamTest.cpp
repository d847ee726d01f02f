/*
 * Exercises the binary stream functions over in-memory files, piecewise and endless sources,
 * strings and memory blocks. Values are written through a stream, compared with the exact bytes
 * stored, then read back through the same stream. Other cases pin down what happens at the edges:
 * short data, unknown lengths, closed or nil streams and refused writes give neutral values, and
 * the last-error code tells which of them count as errors. Reports and raised exceptions are
 * collected by the test support and compared as data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>

#include "files/BinaryStream.h"
#include "files/FileStreamTestSupport.h"
#include "files/StreamByteBuffer.h"
#include "lang/MemoryBlock.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"

namespace kq {
namespace {

using test::BytesOf;
using test::MakeString;
using test::MemoryStreamWith;
using test::OwnedStream;
using test::OwnedString;
using test::StoredBytes;
using Binary = OwnedStream<BinaryStreamObject>;

// One value type: how to write it, the bytes expected in big-endian order, and a check that reads
// the same value back. The little-endian bytes are derived from bigEndian and need no field of
// their own.
struct ValueCase {
  const char* name;
  std::function<void(BinaryStreamObject*)> write;
  std::string bigEndian;
  std::function<bool(BinaryStreamObject*)> readsBack;
};

// Some inputs are wider than what is stored: Byte keeps the low eight bits of 0x1FE, 0xFE, while
// Boolean turns 0x100 into 1 although its low byte is 0. Currency goes out as a plain 64-bit
// integer, 15000 being 0x3A98. Expected bytes that contain a zero are built with an explicit
// length, because a string made from a bare literal would stop at the first zero.
const ValueCase kValueCases[] = {
    {"Byte", [](auto* s) { BinaryStreamWriteByte(s, 0x1FE); }, "\xFE",
     [](auto* s) { return BinaryStreamReadByte(s) == 0xFE; }},
    {"Short", [](auto* s) { BinaryStreamWriteShort(s, -2); }, "\xFF\xFE",
     [](auto* s) { return BinaryStreamReadShort(s) == -2; }},
    {"Long", [](auto* s) { BinaryStreamWriteLong(s, 1); }, std::string("\0\0\0\1", 4),
     [](auto* s) { return BinaryStreamReadLong(s) == 1; }},
    {"Int8", [](auto* s) { BinaryStreamWriteInt8(s, -128); }, "\x80",
     [](auto* s) { return BinaryStreamReadInt8(s) == -128; }},
    {"Int16", [](auto* s) { BinaryStreamWriteInt16(s, 0x1234); }, "\x12\x34",
     [](auto* s) { return BinaryStreamReadInt16(s) == 0x1234; }},
    {"Int64", [](auto* s) { BinaryStreamWriteInt64(s, -0x0102030405060708LL); }, "\xFE\xFD\xFC\xFB\xFA\xF9\xF8\xF8",
     [](auto* s) { return BinaryStreamReadInt64(s) == -0x0102030405060708LL; }},
    {"UInt8", [](auto* s) { BinaryStreamWriteUInt8(s, 200); }, "\xC8",
     [](auto* s) { return BinaryStreamReadUInt8(s) == 200; }},
    {"UInt16", [](auto* s) { BinaryStreamWriteUInt16(s, 0xFFFE); }, "\xFF\xFE",
     [](auto* s) { return BinaryStreamReadUInt16(s) == 0xFFFE; }},
    {"UInt32", [](auto* s) { BinaryStreamWriteUInt32(s, 0xFEDCBA98u); }, "\xFE\xDC\xBA\x98",
     [](auto* s) { return BinaryStreamReadUInt32(s) == 0xFEDCBA98u; }},
    {"UInt64", [](auto* s) { BinaryStreamWriteUInt64(s, 0xF102030405060708ULL); }, "\xF1\x02\x03\x04\x05\x06\x07\x08",
     [](auto* s) { return BinaryStreamReadUInt64(s) == 0xF102030405060708ULL; }},
    {"Currency", [](auto* s) { BinaryStreamWriteCurrency(s, 15000); }, std::string("\0\0\0\0\0\0\x3A\x98", 8),
     [](auto* s) { return BinaryStreamReadCurrency(s) == 15000; }},
    {"Single", [](auto* s) { BinaryStreamWriteFloat(s, 1.5); }, std::string("\x3F\xC0\0\0", 4),
     [](auto* s) { return BinaryStreamReadFloat(s) == 1.5; }},
    {"Double", [](auto* s) { BinaryStreamWriteDouble(s, -2.0); }, std::string("\xC0\0\0\0\0\0\0\0", 8),
     [](auto* s) { return BinaryStreamReadDouble(s) == -2.0; }},
    {"Boolean", [](auto* s) { BinaryStreamWriteBoolean(s, 0x100); }, "\x01",
     [](auto* s) { return BinaryStreamReadBoolean(s); }},
};

TEST(BinaryStreamTest, EveryWidthInBothByteOrders) {
  for (const ValueCase& value : kValueCases) {
    for (const bool little : {false, true}) {
      // The handle is kept beside the stream so that the stored bytes can be inspected directly,
      // without relying on the read functions under test.
      FileHandle* memory = MemoryStreamWith("");
      Binary stream(NewBinaryStream(memory));
      stream.s->littleEndian = little;
      value.write(stream.s);
      std::string expected = value.bigEndian;
      // Swapping the byte order of a single value is a plain reversal: FE DC BA 98 becomes 98 BA
      // DC FE. One-byte values stay as they are.
      if (little) std::reverse(expected.begin(), expected.end());
      EXPECT_EQ(StoredBytes(*memory), expected) << value.name << (little ? " little" : " big");
      // Reads and writes share one position, which now stands after the value, so it goes back to
      // 0 first. Being at the end after the read then shows that it took exactly as many bytes as
      // were written.
      BinaryStreamSetPosition(stream.s, 0, 0);
      EXPECT_TRUE(value.readsBack(stream.s)) << value.name << (little ? " little" : " big");
      EXPECT_TRUE(BinaryStreamEOF(stream.s)) << value.name;
    }
  }
}

// A value cut off by the end of the stream reads as 0 and costs what was there.
TEST(BinaryStreamTest, ShortReadsGiveZero) {
  // Three bytes are too few for the four of a Long. The read gives 0 rather than a number made
  // from 7F 01 02, yet uses up all three, so the later reads start at the end.
  Binary stream(NewBinaryStream(MemoryStreamWith("\x7F\x01\x02")));
  EXPECT_EQ(BinaryStreamReadLong(stream.s), 0);
  EXPECT_TRUE(BinaryStreamEOF(stream.s));
  EXPECT_EQ(BinaryStreamReadByte(stream.s), 0);
  EXPECT_EQ(BinaryStreamReadDouble(stream.s), 0.0);
  EXPECT_FALSE(BinaryStreamReadBoolean(stream.s));
}

// The count is only an upper limit: 10 from four bytes gives all four, 2 gives "ab", and a
// negative count gives an empty text just as 0 does.
TEST(BinaryStreamTest, StringReadsAreCutToWhatIsLeft) {
  const struct {
    std::string bytes;
    int32_t count;
    std::string read;
  } cases[] = {
      {"abcd", 10, "abcd"}, {"abcd", 2, "ab"}, {"abcd", 0, ""},
      {"abcd", -5, ""},     {"", 3, ""},       {"abcd", 0x7FFFFFFF, "abcd"},
  };
  for (const auto& c : cases) {
    Binary stream(NewBinaryStream(MemoryStreamWith(c.bytes)));
    OwnedString read(BinaryStreamRead(stream.s, c.count, nullptr));
    EXPECT_EQ(BytesOf(read.s), c.read) << c.bytes << " " << c.count;
    // An empty result may be a null string, which has no encoding to check.
    if (read.s) {
      EXPECT_EQ(read.s->encoding, kEncodingUnspecified);
    }
  }
}

// Bytes that come in small pieces, from a file or a pipe, still make one string.
TEST(BinaryStreamTest, StringReadsGatherShortReads) {
  // The first read must go on over several pieces until it has its 5 bytes, and the second must
  // stop at the end with the 2 that are left, not wait for 100. With an unknown length the stream
  // cannot work out that limit beforehand.
  for (const bool unknownLength : {false, true}) {
    Binary stream(NewBinaryStream(new test::PieceReads("abcdefg", {1, 2}, unknownLength)));
    OwnedString head(BinaryStreamRead(stream.s, 5, nullptr));
    OwnedString rest(BinaryStreamRead(stream.s, 100, nullptr));
    EXPECT_EQ(BytesOf(head.s), "abcde") << unknownLength;
    EXPECT_EQ(BytesOf(rest.s), "fg") << unknownLength;
  }
}

// A device or a pipe has no length: it reads as 0, not as -1 made unsigned.
TEST(BinaryStreamTest, AnUnknownLengthReadsAsZero) {
  Binary endless(NewBinaryStream(new test::EndlessSource));
  // Not knowing the length is no failure either, so the last error stays 0.
  EXPECT_EQ(BinaryStreamGetLength(endless.s, 0), 0u);
  EXPECT_EQ(BinaryStreamGetPosition(endless.s, 0), 0u);
  EXPECT_EQ(BinaryStreamLastErrorGetter(endless.s), 0);
  Binary known(NewBinaryStream(MemoryStreamWith("abc")));
  EXPECT_EQ(BinaryStreamGetLength(known.s, 0), 3u);
}

// A read from a source that never ends fails once its text passes what a
// read may give, far below the address space; one that the stream knows to
// be too long fails before reading.
TEST(BinaryStreamTest, ATextTooLongToHoldFailsAtTheBound) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator writes every byte of the growing buffer";
#endif
  // A length of -1 stands for unknown, so the read can only notice the excess while it gathers
  // bytes. The other length, 3 << 30 or 3221225472 bytes, exceeds even the requested 2147483647,
  // so the end of the stream does not shorten the request. It is refused with nothing delivered.
  for (const int64_t length : {int64_t{-1}, int64_t{3} << 30}) {
    auto* source = new test::EndlessSource(length);
    Binary stream(NewBinaryStream(source));
    OwnedString read(BinaryStreamRead(stream.s, 0x7FFFFFFF, nullptr));
    // The failed read gives no string at all, not the part gathered so far.
    EXPECT_EQ(read.s, nullptr) << length;
    EXPECT_EQ(BinaryStreamLastErrorGetter(stream.s), ENOMEM) << length;
    EXPECT_LE(source->Delivered(), length < 0 ? kLongestStreamText : 0u) << length;
  }
}

TEST(BinaryStreamTest, PStringsRoundTripAndClaimOnlyWhatIsThere) {
  // The stored form is one length byte followed by the text. The literals are split after the
  // length because a hexadecimal escape takes in all the hexadecimal digits behind it, and the
  // letters a to f would become part of it.
  const struct {
    std::string stored;
    std::string read;
  } cases[] = {
      {std::string("\0", 1), ""},
      {"\x03"
       "abcdef",
       "abc"},
      {"\xFF"
       "ab",
       "ab"},  // a length byte that claims more than the stream holds
      {"", ""},
  };
  for (const auto& c : cases) {
    Binary stream(NewBinaryStream(MemoryStreamWith(c.stored)));
    OwnedString read(BinaryStreamReadPString(stream.s, TextEncodingObjectForCode(kEncodingUTF8)));
    EXPECT_EQ(BytesOf(read.s), c.read);
    if (read.s) {
      EXPECT_EQ(read.s->encoding, kEncodingUTF8);
    }
  }
  // One length byte can count to 255 at most, so 300 characters are cut to 255 and stored behind
  // 0xFF. A null string is still written, as a length of 0.
  const std::string longText(300, 'x');
  const struct {
    TULOstring value;
    std::string stored;
  } writes[] = {
      {nullptr, std::string("\0", 1)},
      {MakeString("hi"), "\x02hi"},
      {MakeString(longText), "\xFF" + longText.substr(0, 255)},
  };
  for (const auto& w : writes) {
    OwnedString value(w.value);
    FileHandle* memory = MemoryStreamWith("");
    Binary stream(NewBinaryStream(memory));
    BinaryStreamWritePString(stream.s, value.s);
    EXPECT_EQ(StoredBytes(*memory), w.stored);
  }
}

TEST(BinaryStreamTest, OverAStringReadsAndRefusesWrites) {
  OwnedString text(MakeString("AB"));
  Binary stream(ObjectDefinitionNewInstance(BinaryStreamClassDefinition()));
  BinaryStringStringCtor(stream.s, text.s);
  EXPECT_EQ(BinaryStreamGetLength(stream.s, 0), 2u);
  // The bytes of "AB" are 0x41 and 0x42, so 0x4142 shows that a stream over a string starts out
  // big-endian.
  EXPECT_EQ(BinaryStreamReadShort(stream.s), 0x4142);
  BinaryStreamWriteByte(stream.s, 1);
  EXPECT_EQ(BinaryStreamLastErrorGetter(stream.s), 100);
  // Closing twice is allowed. Afterwards the stream counts as being at its end, has length 0 and
  // reads 0, and none of this is reported as an assertion, unlike the use of a nil stream.
  BinaryStreamClose(stream.s);
  EXPECT_EQ(BinaryStreamLastErrorGetter(stream.s), 100) << "the error outlives the mechanism";
  BinaryStreamClose(stream.s);
  EXPECT_TRUE(BinaryStreamEOF(stream.s));
  EXPECT_EQ(BinaryStreamGetLength(stream.s, 0), 0u);
  EXPECT_EQ(BinaryStreamReadLong(stream.s), 0);
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST(BinaryStreamTest, OverAMemoryBlockTakesItsByteOrder) {
  for (const uint8_t little : {0, 1}) {
    MemoryBlockObject* block = newMemoryBlock(4);
    // The block's order has to be set before the constructor runs, which copies it to the stream.
    // Writing 0x0102 then puts 02 first in a little-endian block and 01 first in a big-endian one.
    block->littleEndian = little;
    Binary stream(ObjectDefinitionNewInstance(BinaryStreamClassDefinition()));
    BinaryStringMemoryBlockCtor(stream.s, block);
    EXPECT_EQ(stream.s->littleEndian, little);
    BinaryStreamWriteShort(stream.s, 0x0102);
    EXPECT_EQ(block->data[0], little ? 0x02 : 0x01);
    RuntimeUnlockObject(&block->header);
  }
  // The recorder has to be in place before the constructor raises. A nil block must raise exactly
  // one exception and leave the stream without a mechanism.
  test::RecordRaises raises;
  Binary stream(ObjectDefinitionNewInstance(BinaryStreamClassDefinition()));
  BinaryStringMemoryBlockCtor(stream.s, nullptr);
  ASSERT_EQ(test::RaisedExceptions().size(), 1u);
  EXPECT_EQ(test::RaisedExceptions()[0].className, "NilObjectException");
  EXPECT_EQ(stream.s->mechanism, nullptr);
}

// Each of the two calls makes one report, in call order: the read names the failed condition, and
// the error getter has a message of its own.
TEST(BinaryStreamTest, ANilStreamIsReportedAndGivesNeutralValues) {
  EXPECT_EQ(BinaryStreamReadLong(nullptr), 0);
  EXPECT_EQ(BinaryStreamLastErrorGetter(nullptr), 0);
  ASSERT_EQ(test::Asserts().reports.size(), 2u);
  EXPECT_EQ(test::Asserts().reports[0].condition, "stream");
  EXPECT_EQ(test::Asserts().reports[1].message, "No binary stream to get last error code on!");
}

TEST(BinaryStreamTest, TheUseIOExceptionsFlagIsOnlyKept) {
  Binary stream(NewBinaryStream(MemoryStreamWith("")));
  EXPECT_FALSE(BinaryStreamGetUseIOExceptions(stream.s));
  // 0x100 has an empty low byte, so reading the flag back as true shows that the whole value is
  // tested. With the flag set, a read past the end still just gives 0 and leaves no error.
  BinaryStreamSetUseIOExceptions(stream.s, 0x100);
  EXPECT_TRUE(BinaryStreamGetUseIOExceptions(stream.s));
  EXPECT_EQ(BinaryStreamReadByte(stream.s), 0);
  EXPECT_EQ(BinaryStreamLastErrorGetter(stream.s), 0);
}

}  // namespace
}  // namespace kq
