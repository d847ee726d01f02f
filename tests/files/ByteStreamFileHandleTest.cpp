/*
 * Drives a growable in-memory stream through its random-access calls and checks position, length
 * and contents after each step. Reading and writing share one position, so a test that has written
 * must seek back before it can read its own bytes. The handle tests move the storage into or out
 * of the stream and then look at its raw bytes. The scrambling tests compare those bytes with a
 * key chain worked out by hand.
 */
#include "files/MechanismFileHandle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/MechanismScramble.h"

namespace kq {
namespace {

bool WriteText(RandomAccessMechanism& m, const std::string& text) {
  return m.Write(text.data(), static_cast<uint32_t>(text.size()));
}

// The string is cut to the count that Read reports, so a short read gives a shorter string and a
// failed one an empty string. The bool result is dropped.
std::string ReadText(RandomAccessMechanism& m, uint32_t count) {
  std::string text(count, '\0');
  uint32_t got = 0;
  m.Read(&text[0], count, &got);
  text.resize(got);
  return text;
}

// Covers the handle's whole size, which can exceed the data the stream counts as its length.
std::string HandleBytes(MemoryHandle* h) { return std::string(reinterpret_cast<char*>(h->data), h->size); }

TEST(ByteStreamFileHandleTest, WritesSeeksAndReadsBack) {
  FileHandle stream;
  EXPECT_TRUE(stream.IsEOF());
  ASSERT_TRUE(WriteText(stream, "hello world"));
  EXPECT_EQ(11, stream.Length());
  EXPECT_EQ(11, stream.Position());
  EXPECT_TRUE(stream.IsEOF());
  ASSERT_TRUE(stream.SetPosition(6));
  EXPECT_FALSE(stream.IsEOF());
  EXPECT_EQ("world", ReadText(stream, 100));
  EXPECT_TRUE(stream.IsEOF());
  ASSERT_TRUE(stream.SetPosition(0));
  // Replaces the byte at offset 0 and moves the position to 1, while the length stays 11.
  ASSERT_TRUE(WriteText(stream, "J"));
  EXPECT_EQ(11, stream.Length()) << "overwriting inside the data keeps the length";
  stream.SetPosition(0);
  EXPECT_EQ("Jello", ReadText(stream, 5));
  EXPECT_TRUE(stream.Close());
}

TEST(ByteStreamFileHandleTest, ExhaustedStreamReadsZeroBytesButNotOne) {
  FileHandle stream;
  WriteText(stream, "ab");
  char byte = 0;
  // 7 is a marker: finding 0 afterwards proves that Read stored the count, even when it fails.
  uint32_t got = 7;
  EXPECT_TRUE(stream.Read(&byte, 0, &got));
  EXPECT_EQ(0u, got);
  got = 7;
  EXPECT_FALSE(stream.Read(&byte, 1, &got));
  EXPECT_EQ(0u, got);
}

TEST(ByteStreamFileHandleTest, PositionBeyondTheEndLandsAtTheEnd) {
  FileHandle stream;
  WriteText(stream, "abcd");
  // 10 is cut to the length, 4, and the call still succeeds. The next write therefore appends at 4
  // and gives 4 + 2 = 6 bytes.
  EXPECT_TRUE(stream.SetPosition(10));
  EXPECT_EQ(4, stream.Position());
  WriteText(stream, "ef");
  EXPECT_EQ(6, stream.Length()) << "no gap is created";
  EXPECT_FALSE(stream.SetPosition(-1));
  EXPECT_EQ(6, stream.Position());
}

TEST(ByteStreamFileHandleTest, DetachedHandleIsCutToTheDataAndOwnedByTheCaller) {
  FileHandle stream;
  WriteText(stream, "abc");
  // From here the caller must dispose of h. The comparison takes in the handle's full size, so it
  // would fail if spare room from growing were left behind the three bytes.
  MemoryHandle* h = stream.DetachHandle();
  ASSERT_NE(nullptr, h);
  EXPECT_EQ("abc", HandleBytes(h));
  EXPECT_EQ(0, stream.Length());
  EXPECT_EQ(0, stream.Position());
  EXPECT_TRUE(WriteText(stream, "xy")) << "a new handle is made for the next write";
  EXPECT_EQ("abc", HandleBytes(h));
  DisposeHandle(h);
}

TEST(ByteStreamFileHandleTest, AttachedHandleIsStreamedButNotFreed) {
  MemoryHandle* h = NewHandle(5);
  std::memcpy(h->data, "12345", 5);
  {
    // The scope destroys the stream before h is examined. If the destructor freed an attached
    // handle, the checks and DisposeHandle below would use freed memory.
    FileHandle stream;
    stream.AttachHandle(h);
    EXPECT_EQ(5, stream.Length());
    EXPECT_EQ("123", ReadText(stream, 3));
    // Writing goes on where the read stopped: 3 + 6 = 9, which is beyond the 5 bytes allocated, so
    // the handle has to grow.
    ASSERT_TRUE(WriteText(stream, "abcdef"));
    EXPECT_EQ(9, stream.Length());
  }
  EXPECT_EQ(9 + 2048, h->size) << "growth goes past the write's end by 2048";
  EXPECT_EQ("123abcdef", HandleBytes(h).substr(0, 9));
  DisposeHandle(h);
}

TEST(ByteStreamFileHandleTest, SetLengthCutsThePositionAndGrowsWithZeros) {
  FileHandle stream;
  WriteText(stream, "abcdef");
  ASSERT_TRUE(stream.SetLength(2));
  EXPECT_EQ(2, stream.Position());
  // Offsets 2 to 5 held "cdef" before the cut. Growing must zero them, or the old bytes would come
  // back.
  ASSERT_TRUE(stream.SetLength(5000));
  EXPECT_EQ(5000, stream.Length());
  stream.SetPosition(0);
  EXPECT_EQ(std::string("ab\0\0\0", 5), ReadText(stream, 5)) << "bytes once written past the old end are cleared";
  EXPECT_FALSE(stream.SetLength(-1));
  EXPECT_EQ(5000, stream.Length());
}

TEST(ByteStreamFileHandleTest, ResetStartsOverEmpty) {
  FileHandle stream;
  WriteText(stream, "abc");
  stream.Reset();
  EXPECT_EQ(0, stream.Length());
  EXPECT_TRUE(stream.IsEOF());
  EXPECT_TRUE(WriteText(stream, "z"));
  EXPECT_EQ(1, stream.Length());
}

TEST(ByteStreamFileHandleTest, ScramblingChainsEveryStoredByteAndReadsBack) {
  FileHandle stream;
  // The result is the setting before the call: false here, true when scrambling is switched off
  // below.
  EXPECT_FALSE(MechanismSetScramble(stream, true));
  EXPECT_EQ(195u, stream.rollingKey);
  const std::string plain = "Scramble me, please";
  WriteText(stream, plain.substr(0, 5));
  WriteText(stream, plain.substr(5));  // the key runs on across writes
  const uint32_t keyAfterWriting = stream.rollingKey;
  EXPECT_TRUE(MechanismSetScramble(stream, false));
  EXPECT_EQ(keyAfterWriting, stream.rollingKey) << "switching off keeps the key";

  MemoryHandle* h = stream.DetachHandle();
  const std::string stored = HandleBytes(h);
  // Each stored byte is the plain byte XOR the stored byte before it, starting from 195. 'S' is
  // 0x53, and 0x53 ^ 0xC3 = 0x90; 'c' is then 0x63 ^ 0x90 = 0xF3.
  uint8_t key = 195;
  for (size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(static_cast<uint8_t>(plain[i] ^ key), static_cast<uint8_t>(stored[i])) << i;
    key = static_cast<uint8_t>(stored[i]);
  }

  FileHandle reader;
  reader.AttachHandle(h);
  // The reader starts its own chain at 195. Reading 3 bytes and then the rest shows that the key
  // carries over between reads too.
  MechanismSetScramble(reader, true);
  EXPECT_EQ(plain.substr(0, 3), ReadText(reader, 3));
  EXPECT_EQ(plain.substr(3), ReadText(reader, 100));
  DisposeHandle(h);
}

TEST(ByteStreamFileHandleTest, SwitchingScramblingOnAgainKeepsTheKey) {
  FileHandle stream;
  MechanismSetScramble(stream, true);
  WriteText(stream, "x");
  const uint32_t key = stream.rollingKey;
  EXPECT_TRUE(MechanismSetScramble(stream, true));
  EXPECT_EQ(key, stream.rollingKey);
}

TEST(ByteStreamFileHandleTest, SwapFlagsAreSwitchedByTheirSlots) {
  FileHandle stream;
  EXPECT_EQ(0, stream.swapIntegers);
  stream.SwapBytesOn();
  EXPECT_EQ(1, stream.swapIntegers);
  stream.SwapBytesOff();
  EXPECT_EQ(0, stream.swapIntegers);
  EXPECT_EQ(-1, stream.Handle(2));
}

}  // namespace
}  // namespace kq
