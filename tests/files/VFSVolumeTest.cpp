/*
 * Drives a volume of chained blocks over host files kept in memory and checks what is stored, what
 * reads back and what damage does. A volume starts with 8 bytes of magic and version and a 40-byte
 * block of its own. The file blocks made here have 1024 bytes: 28 of header, 992 of contents and a
 * 4-byte end tag, so the first two lie at 48 and 1072. The map of blocks is stored by a flush or
 * when the volume is destroyed, so tests end a volume before they alter its bytes or reopen them.
 */
#include "files/VFSVolume.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "files/VolumeDisk.h"
#include "kernel/strings/ByteOrder.h"
#include "support/AssertRecorder.h"

namespace kq {
namespace {

using Bytes = std::vector<uint8_t>;

// A host file of any length whose bytes are kept only where written.
class SparseDisk final : public RandomAccessMechanism {
 public:
  // The start bytes are copied, so writes to this disk do not reach the vector they came from.
  // Both swap flags are on because a volume of version 3 opens only with its doubles big-endian.
  SparseDisk(const Bytes& start, int64_t length) : mLength(length) {
    swapIntegers = swapDoubles = 1;
    for (size_t i = 0; i < start.size(); ++i) mBytes[i] = start[i];
  }
  bool Read(void* buffer, uint32_t count, uint32_t* got) override {
    // The count is cut to what lies before the end, or to 0 when the position is past it. A short
    // read gives its count in got and returns false.
    uint32_t n = static_cast<uint32_t>(std::max<int64_t>(0, std::min<int64_t>(count, mLength - mPosition)));
    for (uint32_t i = 0; i < n; ++i) {
      auto found = mBytes.find(mPosition + i);
      // Bytes that were not written read as zero, so a file of nearly 4 GiB costs memory just for
      // its written bytes.
      static_cast<uint8_t*>(buffer)[i] = found == mBytes.end() ? 0 : found->second;
    }
    mPosition += n;
    if (got) *got = n;
    return n == count;
  }
  bool Write(const void* buffer, uint32_t count) override {
    for (uint32_t i = 0; i < count; ++i) mBytes[mPosition + i] = static_cast<const uint8_t*>(buffer)[i];
    mPosition += count;
    // A write past the end grows the file, and a gap before it reads as zeros.
    mLength = std::max(mLength, mPosition);
    return true;
  }
  bool Close() override { return true; }
  bool IsEOF() override { return mPosition >= mLength; }
  bool SetPosition(int64_t position) override {
    mPosition = position;
    return position >= 0;
  }
  int64_t Length() override { return mLength; }
  bool SetLength(int64_t length) override {
    mLength = length;
    return true;
  }
  int64_t Position() override { return mPosition; }

 private:
  std::map<int64_t, uint8_t> mBytes;
  int64_t mLength;
  int64_t mPosition = 0;
};

class VFSVolumeTest : public testing::Test {
 protected:
  // The volume owns a disk over the test's bytes, so the bytes outlive it.
  std::unique_ptr<VFSVolume> CreateVolume() {
    return std::unique_ptr<VFSVolume>(VFSVolume::Create(new test::VolumeDisk(bytes), true));
  }
  std::unique_ptr<VFSVolume> OpenVolume() {
    return std::make_unique<VFSVolume>(new test::VolumeDisk(bytes), true);
  }
  // Plants a number in the volume's bytes in the order versions 2 and 3 use. Reversing the copy of
  // a little-endian host gives big-endian: 40.0 becomes 40 44 and six zeros.
  void PutDouble(size_t at, double value) {
    std::memcpy(&bytes[at], &value, 8);
    ReverseBytes(&bytes[at], 8);
  }
  void PutLong(size_t at, uint32_t value) { StoreSwappedUInt32(&bytes[at], value); }
  uint32_t LongAt(size_t at) const { return ReadUInt32BE(&bytes[at]); }

  // A file of the given contents; the volume stays open.
  uint32_t WriteFile(VFSVolume& volume, const Bytes& contents) {
    uint32_t id = volume.NewFile();
    int16_t handle = volume.OpenFile(id);
    EXPECT_TRUE(volume.WriteBytes(handle, contents.data(), static_cast<uint32_t>(contents.size())));
    volume.CloseFile(handle);
    return id;
  }
  Bytes ReadFile(VFSVolume& volume, uint32_t id, uint32_t size) {
    Bytes contents(size);
    int16_t handle = volume.OpenFile(id);
    // The count goes in as the bytes wanted and comes out as the bytes delivered, which sets the
    // length of a short result. If the file does not open, it keeps its value and the result is
    // that many zeros, which a comparison with a pattern catches.
    uint32_t got = size;
    if (handle < 0 || !volume.ReadBytes(handle, &got, contents.data())) contents.resize(got);
    volume.CloseFile(handle);
    return contents;
  }
  static Bytes Pattern(size_t size) {
    Bytes contents(size);
    // Without i / 251 the bytes would repeat after 256. With it, bytes at the same offset in
    // neighbouring blocks, 992 apart, differ by 35 or 36 modulo 256, so a block read in place of
    // the next one is noticed.
    for (size_t i = 0; i < size; ++i) contents[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return contents;
  }

  Bytes bytes;
};

TEST_F(VFSVolumeTest, ANewVolumeIsFortyEightBytes) {
  auto volume = CreateVolume();
  ASSERT_TRUE(volume->IsOpen());
  // After magic and version, the volume's own block starts at 8: start tag, two longs, its length
  // as a double (40 44 is 40.0), a next position of 0, two more longs and the end tag. 8 + 40 =
  // 48.
  const Bytes expected = {0x56, 0x46, 0x53, 0x76, 0, 0, 0, 3,  0x42, 0x6C, 0x6B, 0x53, 0, 0, 0, 1,
                          0,    0,    0,    0,    0x40, 0x44, 0, 0, 0,    0,    0,    0,    0, 0, 0, 0,
                          0,    0,    0,    0,    0, 0, 0, 2,  0,    0,    0,    0,    0x42, 0x6C, 0x6B, 0x45};
  EXPECT_EQ(expected, bytes);
}

TEST_F(VFSVolumeTest, VersionsDecideTheOrderOfDoubles) {
  struct Case {
    int32_t version;
    bool doublesSwapped;
    bool opens;
  };
  // Version 1 keeps doubles in host order, versions 2 and 3 keep them big-endian, and version 4 is
  // refused. Read in the wrong order, the length 40.0 of the volume's block turns into a tiny
  // fraction, so the volume does not open.
  const Case cases[] = {{1, false, true}, {2, true, true}, {3, true, true}, {3, false, false}, {4, true, false}};
  for (const Case& c : cases) {
    bytes.clear();
    auto* disk = new test::VolumeDisk(bytes);
    // The flag has to be set before Create, which already writes doubles. The version is patched
    // in after the volume is gone, so closing cannot write over it.
    disk->swapDoubles = c.doublesSwapped;
    delete VFSVolume::Create(disk, true);
    PutLong(4, static_cast<uint32_t>(c.version));
    EXPECT_EQ(c.opens, OpenVolume()->IsOpen()) << "version " << c.version << " swapped " << c.doublesSwapped;
  }
}

TEST_F(VFSVolumeTest, AFileSpansChainedBlocksAndReadsBackAfterReopening) {
  // 5000 = 5 * 992 + 40, so the file takes six blocks.
  const Bytes contents = Pattern(5000);
  uint32_t id;
  {
    auto volume = CreateVolume();
    id = WriteFile(*volume, contents);
    EXPECT_TRUE(volume->Flush());
  }
  EXPECT_EQ(kBlockStartTag, LongAt(48 + 1024)) << "blocks of 1024 bytes follow one another";
  auto volume = OpenVolume();
  ASSERT_TRUE(volume->IsOpen());
  EXPECT_EQ(contents, ReadFile(*volume, id, 5000));
}

// A long write appends its new blocks whole, in one host write with the
// bytes for the block it starts in, and links them after: it reads nothing
// back, and each call costs a bounded number of host writes.
TEST_F(VFSVolumeTest, LongWritesAppendTheirBlocksInFewHostWrites) {
  const Bytes contents = Pattern(4 * 65536 + 3000);
  uint32_t id;
  {
    // The volume owns the disk, so this pointer and its counters are good only while the volume
    // lives.
    auto* disk = new test::VolumeDisk(bytes);
    std::unique_ptr<VFSVolume> volume(VFSVolume::Create(disk, true));
    id = volume->NewFile();
    int16_t handle = volume->OpenFile(id);
    // The counts start after NewFile and OpenFile, which leaves the host writes of the first block
    // out.
    const int64_t readsBefore = disk->reads;
    const int64_t writesBefore = disk->writes;
    for (size_t at = 0; at < contents.size(); at += 65536) {
      const uint32_t piece = static_cast<uint32_t>(std::min<size_t>(65536, contents.size() - at));
      ASSERT_TRUE(volume->WriteBytes(handle, &contents[at], piece));
    }
    EXPECT_EQ(0, disk->reads - readsBefore);
    // The contents go in five pieces, four of 65536 bytes and one of 3000, with two host writes
    // allowed for each. Storing block by block would take over 66 for a full piece.
    EXPECT_LE(disk->writes - writesBefore, 2 * 5);
    volume->CloseFile(handle);
  }
  auto volume = OpenVolume();
  ASSERT_TRUE(volume->IsOpen());
  EXPECT_EQ(contents, ReadFile(*volume, id, static_cast<uint32_t>(contents.size())));
}

// A writer killed at any host write, or within one, leaves a volume that
// opens with every file it had finished whole, whether or not the map was
// stored between them, and that takes new files.
TEST_F(VFSVolumeTest, AWriterKilledAtAnyWriteLeavesFinishedFilesWhole) {
  struct Case {
    const char* what;
    bool storeMapBetween;
  };
  const Case cases[] = {{"map never stored", false}, {"map stored after the first file", true}};
  const Bytes first = Pattern(3000);
  const Bytes second = Pattern(2500);
  const Bytes cut = Pattern(40000);
  for (const Case& c : cases) {
    uint32_t firstID = 0;
    uint32_t secondID = 0;
    int64_t start = 0;
    int64_t end = 0;
    // stop -1 counts the writes the interrupted file makes when nothing stops it.
    for (int64_t stop = -1; stop < 0 || start + stop < end; ++stop) {
      bytes.clear();
      {
        auto* disk = new test::VolumeDisk(bytes);
        std::unique_ptr<VFSVolume> volume(VFSVolume::Create(disk, true));
        firstID = WriteFile(*volume, first);
        if (c.storeMapBetween) {
          ASSERT_TRUE(volume->Flush());
        }
        secondID = WriteFile(*volume, second);
        start = disk->writes;
        // The limit counts from the disk's first write, hence the added start.
        if (stop >= 0) disk->stopAtWrite = start + stop;
        const uint32_t id = volume->NewFile();
        int16_t handle = volume->OpenFile(id);
        // The results of these calls are not checked, since they may fail once the disk has
        // stopped.
        volume->WriteBytes(handle, cut.data(), 20000);
        volume->WriteBytes(handle, cut.data() + 20000, 20000);
        volume->CloseFile(handle);
        // What the closing volume writes after a stop is lost with the writer.
        if (stop < 0) end = disk->writes;
      }
      if (stop < 0) continue;
      auto volume = OpenVolume();
      ASSERT_TRUE(volume->IsOpen()) << c.what << ", stopped at write " << stop;
      EXPECT_EQ(first, ReadFile(*volume, firstID, 3000)) << c.what << ", stopped at write " << stop;
      EXPECT_EQ(second, ReadFile(*volume, secondID, 2500)) << c.what << ", stopped at write " << stop;
      // 40000 bytes take 41 blocks, so the reopened volume also has to find room beside whatever
      // the cut file left behind.
      const uint32_t again = WriteFile(*volume, cut);
      EXPECT_EQ(cut, ReadFile(*volume, again, 40000)) << c.what << ", stopped at write " << stop;
    }
    // If the cut file made no writes, the loop would end without having tried a single stop.
    EXPECT_GT(end - start, 2) << c.what;
  }
}

// A volume whose host file holds its map as it is has nothing to store: a
// flush or the close writes nothing, and a volume whose host file refuses
// writes flushes after it is read.
TEST_F(VFSVolumeTest, AStoredMapIsNotWrittenAgain) {
  struct Case {
    const char* what;
    bool reopen;
    int32_t refusal;
  };
  const Case cases[] = {{"just flushed", false, 0}, {"reopened", true, 0}, {"reopened read-only", true, EACCES}};
  const Bytes contents = Pattern(70000);
  for (const Case& c : cases) {
    bytes.clear();
    auto* disk = new test::VolumeDisk(bytes);
    std::unique_ptr<VFSVolume> volume(VFSVolume::Create(disk, true));
    const uint32_t id = WriteFile(*volume, contents);
    ASSERT_TRUE(volume->Flush()) << c.what;
    if (c.reopen) {
      // The first volume has to finish with the bytes before a second one opens them. From here on
      // the disk pointer belongs to the new volume.
      volume.reset();
      disk = new test::VolumeDisk(bytes);
      volume = std::make_unique<VFSVolume>(disk, true);
      ASSERT_TRUE(volume->IsOpen()) << c.what;
    }
    disk->refusal = c.refusal;
    // The copy is taken after the flush or the reopening. Comparing it once more after the volume
    // is destroyed covers the close as well.
    const Bytes stored = bytes;
    const int64_t writes = disk->writes;
    EXPECT_EQ(contents, ReadFile(*volume, id, static_cast<uint32_t>(contents.size()))) << c.what;
    EXPECT_TRUE(volume->Flush()) << c.what;
    EXPECT_EQ(writes, disk->writes) << c.what;
    volume.reset();
    EXPECT_EQ(stored, bytes) << c.what;
  }
}

TEST_F(VFSVolumeTest, ReadingPastTheChainGivesTheBytesReadSoFar) {
  auto volume = CreateVolume();
  uint32_t id = WriteFile(*volume, Pattern(10));
  // A read is bounded by the blocks of the file, not by the bytes written: 10 bytes take one
  // block, and the read goes on to the end of its 992 bytes.
  EXPECT_EQ(992u, ReadFile(*volume, id, 5000).size());
}

TEST_F(VFSVolumeTest, AFreedBlockIsReused) {
  auto volume = CreateVolume();
  uint32_t first = WriteFile(*volume, Pattern(10));
  WriteFile(*volume, Pattern(10));
  size_t length = bytes.size();
  ASSERT_TRUE(volume->DeleteFile(first));
  uint32_t third = WriteFile(*volume, Pattern(20));
  // The third file has taken the freed block, so the host file has not grown.
  EXPECT_EQ(length, bytes.size());
  EXPECT_EQ(Pattern(20), ReadFile(*volume, third, 20));
}

TEST_F(VFSVolumeTest, FreeBlocksOfUnusualLengthAreNotReused) {
  for (double length : {224.0, 32768.0}) {
    bytes.clear();
    auto volume = CreateVolume();
    uint32_t first = WriteFile(*volume, Pattern(10));
    ASSERT_TRUE(volume->DeleteFile(first));
    volume.reset();
    // Stretch or shrink the freed block; a tail of padding keeps the file whole.
    bytes.resize(std::max<size_t>(bytes.size(), 48 + static_cast<size_t>(length)));
    PutDouble(48 + 12, length);
    volume = OpenVolume();
    size_t before = bytes.size();
    WriteFile(*volume, Pattern(10));
    // Growth by one block of 1024 shows that the new file passed the freed block over.
    EXPECT_EQ(before + 1024, bytes.size()) << length;
  }
}

TEST_F(VFSVolumeTest, SeekingReachesExactlyTheEndOfTheChain) {
  auto volume = CreateVolume();
  uint32_t id = WriteFile(*volume, Pattern(1500));
  int16_t handle = volume->OpenFile(id);
  // 1500 bytes take two blocks, which hold 2 * 992 = 1984. The place just behind the last byte can
  // be reached, one further cannot.
  EXPECT_TRUE(volume->Seek(handle, 1984));
  EXPECT_FALSE(volume->Seek(handle, 1985));
  EXPECT_TRUE(volume->Seek(handle, 1000));
  uint8_t byte = 0;
  uint32_t got = 1;
  EXPECT_TRUE(volume->ReadBytes(handle, &got, &byte));
  EXPECT_EQ(Pattern(1500)[1000], byte);
  EXPECT_TRUE(volume->Seek(handle, 3));
  EXPECT_FALSE(volume->Seek(handle, -1));
  // A refused seek is an ordinary result and must not raise an assertion.
  EXPECT_TRUE(test::Asserts().reports.empty());
}

// Seeks jump to blocks walked before; every landing reads the right byte.
TEST_F(VFSVolumeTest, SeeksLandOnTheRightByteInAnyOrder) {
  const Bytes contents = Pattern(5000);
  auto volume = CreateVolume();
  uint32_t id = WriteFile(*volume, contents);
  int16_t handle = volume->OpenFile(id);
  // 4999 lies in the sixth block, so the first seek walks the whole chain and the later ones can
  // jump. Several positions sit at block borders: 991 ends the first block and 992 starts the
  // second, 1983 and 1984 do the same for the next pair, and 2975 ends the third.
  for (double position : {4999.0, 992.0, 991.0, 10.0, 1984.0, 1983.0, 3000.0, 993.0, 0.0, 4000.0, 2975.0}) {
    ASSERT_TRUE(volume->Seek(handle, position)) << position;
    uint8_t byte = 0;
    uint32_t got = 1;
    EXPECT_TRUE(volume->ReadBytes(handle, &got, &byte)) << position;
    EXPECT_EQ(contents[static_cast<size_t>(position)], byte) << position;
  }
  volume->CloseFile(handle);
}

TEST_F(VFSVolumeTest, DeletingAnOpenFileFailsAndChangesNothing) {
  auto volume = CreateVolume();
  uint32_t id = WriteFile(*volume, Pattern(10));
  int16_t handle = volume->OpenFile(id);
  Bytes before = bytes;
  EXPECT_FALSE(volume->DeleteFile(id));
  // The whole host file is compared, so a refused delete must not write even a tag.
  EXPECT_EQ(before, bytes);
  volume->CloseFile(handle);
  EXPECT_TRUE(volume->DeleteFile(id));
  EXPECT_EQ(-1, volume->OpenFile(id));
}

// A file whose second block reuses a freed block lying below its first one
// must still start at its first block after the map is rebuilt.
TEST_F(VFSVolumeTest, ASmashedMapIsRebuiltAndWrittenBack) {
  const Bytes contents = Pattern(1500);
  uint32_t id;
  {
    auto volume = CreateVolume();
    // This file takes the block at 48 and the next one the block at 1072. After the delete, 1500
    // bytes need a second block and take the free one at 48, so the chain runs from 1072 back to
    // 48.
    uint32_t low = WriteFile(*volume, Pattern(10));
    id = WriteFile(*volume, Pattern(10));
    ASSERT_TRUE(volume->DeleteFile(low));
    int16_t handle = volume->OpenFile(id);
    ASSERT_TRUE(volume->WriteBytes(handle, contents.data(), 1500));
    volume->CloseFile(handle);
  }
  const char magic[] = "BMap";
  // The map is looked up by its magic because its place depends on the blocks before it.
  size_t mapAt = std::search(bytes.begin(), bytes.end(), magic, magic + 4) - bytes.begin();
  ASSERT_LT(mapAt, bytes.size());
  std::memcpy(&bytes[mapAt], "XXXX", 4);
  auto volume = OpenVolume();
  ASSERT_TRUE(volume->IsOpen());
  // The volume is still open here, so opening it must already have stored the rebuilt map, in its
  // old place.
  EXPECT_EQ(kBlockMapMagic, LongAt(mapAt));
  EXPECT_EQ(contents, ReadFile(*volume, id, 1500));
  // The stored entries: the file's first block alone carries sequence 0.
  uint32_t count = LongAt(mapAt + 4);
  int firstBlocks = 0;
  for (uint32_t i = 0; i < count; ++i) {
    // The map is a magic, a count and entries of 12 bytes, whose second long is the file's id and
    // whose third is the block's sequence number.
    size_t entry = mapAt + 8 + 12 * i;
    if (LongAt(entry + 4) == id && LongAt(entry + 8) == 0) ++firstBlocks;
  }
  EXPECT_EQ(1, firstBlocks);
}

// Every damage ends in bounded time: a volume that does not open, or a file
// whose reads fail where its chain is broken.
TEST_F(VFSVolumeTest, DamagedVolumesFailInsteadOfHanging) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* damage;
    size_t at;
    bool isDouble;
    double value;
    bool opens;
    bool reads;
  };
  // Within a block, the length is at 12 and the next position at 20, both doubles. The volume's
  // block starts at 8 and the file's first two at 48 and 1072.
  const size_t firstLength = 48 + 12, firstNext = 48 + 20, secondNext = 1072 + 20;
  // Length 31 is one short of the 28 + 4 bytes that header and end tag take. Position 100 falls
  // inside the first block, which runs from 48 to 1071. The map size at offset 40 is no part of
  // the file's chain, so damage there costs no contents.
  const Case cases[] = {
      {"magic", 0, false, 0x12345678, false, false},
      {"version", 4, false, 0x7FFFFFFF, false, false},
      {"volume block length", 8 + 12, true, 0, false, false},
      {"length 0", firstLength, true, 0, true, false},
      {"length 31", firstLength, true, 31, true, false},
      {"length NaN", firstLength, true, kNaN, true, false},
      {"length infinite", firstLength, true, kInfinity, true, false},
      {"length past the host end", firstLength, true, 1e9, true, false},
      {"next to itself", firstNext, true, 48, true, false},
      {"next into a block", firstNext, true, 100, true, false},
      {"next negative", firstNext, true, -1024, true, false},
      {"next NaN", firstNext, true, kNaN, true, false},
      {"next back to the first", secondNext, true, 48, true, true},
      {"map size", 8 + 28 + 4, false, 0x7FFFFFF0, true, true},
  };
  const Bytes contents = Pattern(3000);
  for (const Case& c : cases) {
    bytes.clear();
    // The unnamed volume is destroyed at the end of this statement, which stores its map before
    // the damage is done.
    uint32_t id = WriteFile(*CreateVolume(), contents);
    if (c.isDouble)
      PutDouble(c.at, c.value);
    else
      PutLong(c.at, static_cast<uint32_t>(c.value));
    auto volume = OpenVolume();
    ASSERT_EQ(c.opens, volume->IsOpen()) << c.damage;
    if (!c.opens) continue;
    // 1900 bytes lie within the first two blocks (2 * 992 = 1984), so a bad link in the second
    // does not touch them.
    EXPECT_EQ(c.reads, ReadFile(*volume, id, 1900) == Bytes(contents.begin(), contents.begin() + 1900)) << c.damage;
    int16_t handle = volume->OpenFile(id);
    // In a chain that loops, a plain walk would get to 10000000 after some ten thousand steps and
    // succeed, so the loop itself has to be noticed.
    EXPECT_FALSE(volume->Seek(handle, 1e7)) << c.damage;
    // The results of these three calls may go either way; they have to return and leave a volume
    // that can still be flushed.
    volume->WriteBytes(handle, contents.data(), 3000);
    volume->CloseFile(handle);
    volume->DeleteFile(id);
    EXPECT_TRUE(volume->Flush()) << c.damage;
  }
}

// A host file cut short is no smaller volume: the stored map, or the chain
// that holds it, names blocks the file no longer holds whole. A block
// appended after the map was last stored (a writer killed mid-append) is no
// such loss.
TEST_F(VFSVolumeTest, HostFilesCutShortDoNotOpen) {
  enum Change { kNone, kCutOneByte, kCutToEightKiB, kHalfABlockAppended };
  struct Case {
    const char* what;
    Change change;
    bool smashMap;
    bool opens;
  };
  const Case cases[] = {
      {"whole", kNone, false, true},
      {"one byte cut", kCutOneByte, false, false},
      {"cut to its first kilobytes", kCutToEightKiB, false, false},
      {"cut behind a smashed map", kCutOneByte, true, false},
      {"an unmapped block half appended", kHalfABlockAppended, false, true},
      {"an unmapped block half appended behind a smashed map", kHalfABlockAppended, true, true},
  };
  for (const Case& c : cases) {
    bytes.clear();
    {
      auto volume = CreateVolume();
      // A file of 3000 bytes takes four blocks, so 40 files make at least 160 map entries of 12
      // bytes, 1920 in all. That exceeds the 992 bytes of one block, so the map is a chain too.
      for (int i = 0; i < 40; ++i) WriteFile(*volume, Pattern(3000));
    }
    if (c.smashMap) {
      const char magic[] = "BMap";
      size_t mapAt = std::search(bytes.begin(), bytes.end(), magic, magic + 4) - bytes.begin();
      ASSERT_LT(mapAt, bytes.size());
      std::memcpy(&bytes[mapAt], "XXXX", 4);
    }
    const size_t end = bytes.size();
    if (c.change == kCutOneByte) bytes.resize(end - 1);
    // 8192 bytes hold the first 48, seven whole blocks and part of an eighth.
    if (c.change == kCutToEightKiB) bytes.resize(8 * 1024);
    if (c.change == kHalfABlockAppended) {
      // The new block claims 1024 bytes but has 500. Resizing fills it with zeros, so apart from
      // the tag and length set below it is empty.
      bytes.resize(end + 500);
      PutLong(end, kBlockStartTag);
      PutDouble(end + 12, 1024);
    }
    auto volume = OpenVolume();
    EXPECT_EQ(c.opens, volume->IsOpen()) << c.what;
  }
}

TEST_F(VFSVolumeTest, MapsThatDoNotFitTheirBytesAreRebuilt) {
  const Bytes contents = Pattern(1500);
  // 0x15555556 entries of 12 bytes make 4294967304, which is 8 in 32-bit arithmetic, so a check in
  // that width would accept the count. 1000 entries need 12000 bytes, far more than the map of
  // this small volume takes.
  for (uint32_t count : {0xFFFFFFFFu, 0x15555556u, 1000u}) {
    bytes.clear();
    uint32_t id = WriteFile(*CreateVolume(), contents);
    const char magic[] = "BMap";
    size_t mapAt = std::search(bytes.begin(), bytes.end(), magic, magic + 4) - bytes.begin();
    ASSERT_LT(mapAt, bytes.size());
    PutLong(mapAt + 4, count);
    auto volume = OpenVolume();
    ASSERT_TRUE(volume->IsOpen());
    EXPECT_EQ(contents, ReadFile(*volume, id, 1500)) << count;
    // Opening has already written the rebuilt map over the false count.
    EXPECT_NE(count, LongAt(mapAt + 4));
  }
}

// Block positions are 32-bit in the map, so no block may reach past 4 GiB.
TEST_F(VFSVolumeTest, BlocksEndBelowFourGiB) {
  struct Case {
    int64_t hostLength;
    bool fileMade;
    bool secondBlock;
  };
  const int64_t fourGiB = int64_t{1} << 32;
  // NewFile makes the first block and 1500 bytes need a second. From 4 GiB - 2048 both fit, the
  // second ending exactly at the limit. From 4 GiB - 1024 one fits, and from 4 GiB - 1000 none
  // does, so NewFile returns 0.
  const Case cases[] = {{fourGiB - 2048, true, true}, {fourGiB - 1024, true, false}, {fourGiB - 1000, false, false}};
  for (const Case& c : cases) {
    bytes.clear();
    // The volume is made on a small disk and closed first, so its bytes are complete when
    // SparseDisk copies them and claims the large length.
    delete VFSVolume::Create(new test::VolumeDisk(bytes), true);
    VFSVolume volume(new SparseDisk(bytes, c.hostLength), true);
    ASSERT_TRUE(volume.IsOpen());
    uint32_t id = volume.NewFile();
    EXPECT_EQ(c.fileMade, id != 0) << c.hostLength;
    if (!id) continue;
    int16_t handle = volume.OpenFile(id);
    const Bytes contents = Pattern(1500);
    EXPECT_EQ(c.secondBlock, volume.WriteBytes(handle, contents.data(), 1500)) << c.hostLength;
    volume.CloseFile(handle);
  }
}

TEST_F(VFSVolumeTest, TypedValuesFollowTheVersion) {
  auto volume = CreateVolume();
  uint32_t id = volume->NewFile();
  int16_t handle = volume->OpenFile(id);
  ASSERT_TRUE(volume->WriteLong(handle, 0x01020304));
  ASSERT_TRUE(volume->WriteShort(handle, 0x0506));
  ASSERT_TRUE(volume->WriteDouble(handle, 2.5));
  // The values carry no type, so after going back to 0 they are read in the order they were
  // written.
  ASSERT_TRUE(volume->Seek(handle, 0));
  int32_t number = 0;
  int16_t small = 0;
  double real = 0;
  EXPECT_TRUE(volume->ReadLong(handle, &number) && volume->ReadShort(handle, &small) &&
              volume->ReadDouble(handle, &real));
  EXPECT_EQ(0x01020304, number);
  EXPECT_EQ(0x0506, small);
  EXPECT_EQ(2.5, real);
  // Contents begin 28 bytes into the block, and the long lies there big-endian.
  EXPECT_EQ(0x01020304u, LongAt(48 + 28));
}

}  // namespace
}  // namespace kq
