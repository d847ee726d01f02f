/*
 * Tests a virtual volume whose host file is a byte vector in memory. The fixture makes a new
 * volume on that vector before each test, and its helpers create, list, read and write items
 * through the volume's own calls. Reopen drops the volume and builds another on the same bytes, so
 * what a test sees afterwards comes from those bytes and not from the old object. Item references
 * carry a fileID that outlives a reopening, and the damage test relies on this when it edits
 * records while no volume is open.
 */
#include "files/VHFSVolume.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "files/VFile.h"
#include "files/VolumeDisk.h"
#include "kernel/strings/ByteOrder.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using Bytes = std::vector<uint8_t>;

class VHFSVolumeTest : public testing::Test {
 protected:
  // The damage test also calls this by hand, after emptying the bytes, to start each of its cases
  // on a new volume.
  void SetUp() override {
    volume.reset(VHFSVolume::Create(new test::VolumeDisk(bytes), true));
    ASSERT_NE(nullptr, volume);
    root = volume->RootRef();
  }
  // The old volume is destroyed before its successor is constructed, so the two are not at work on
  // the bytes together. Only the root is fetched anew; other references that a test holds stay as
  // they were.
  void Reopen() {
    volume.reset();
    volume = std::make_unique<VHFSVolume>(new test::VolumeDisk(bytes), true);
    root = volume->RootRef();
  }
  // A refused creation is recorded with EXPECT, since ASSERT returns without a value and cannot
  // stand in a function that gives one back. The test therefore goes on after a failure here.
  VHFSItemRef MakeFile(const VHFSItemRef& parent, const std::string& name, uint32_t type = 0x54455854) {
    TULOstring text = test::MakeString(name, kEncodingUTF8);
    VHFSItemRef made;
    EXPECT_TRUE(volume->CreateFile(parent, &text, type, &made)) << name;
    StringRelease(text);
    return made;
  }
  VHFSItemRef MakeFolder(const VHFSItemRef& parent, const char* name) {
    TULOstring text = StringFromLiteral(name);
    VHFSItemRef made;
    EXPECT_TRUE(volume->CreateFolder(parent, &text, &made)) << name;
    StringRelease(text);
    return made;
  }
  // The names keep the order of the child list and are not sorted; the tests of slots and moves
  // depend on that.
  std::vector<std::string> Names(const VHFSItemRef& folder) {
    std::vector<VHFSItemRef> children;
    EXPECT_TRUE(volume->ListFolder(folder, &children));
    std::vector<std::string> names;
    for (const VHFSItemRef& child : children) names.push_back(test::BytesOf(child.name));
    return names;
  }
  // ASSERT leaves only this helper: if no stream opens, the calling test still goes on.
  void WriteData(const VHFSItemRef& file, const std::string& data) {
    std::unique_ptr<VFile> stream(volume->OpenData(file, nullptr, false));
    ASSERT_NE(nullptr, stream);
    EXPECT_TRUE(stream->Write(data.data(), static_cast<uint32_t>(data.size())));
    EXPECT_TRUE(stream->Close());
  }
  std::string ReadData(const VHFSItemRef& file) {
    std::unique_ptr<VFile> stream(volume->OpenData(file, nullptr, true));
    if (!stream) return "<none>";
    std::string data(static_cast<size_t>(stream->Length()), '\0');
    uint32_t got = 0;
    stream->Read(data.data(), static_cast<uint32_t>(data.size()), &got);
    data.resize(got);
    return data;
  }

  // Host position of an item's record: its first block's data.
  size_t RecordAt(uint32_t fileID) const {
    // Zero can stand for "not found" because the first block begins at 8 and its data 28 bytes
    // later, so no record lies below 36.
    const size_t at = test::RecordOffset(bytes, fileID);
    if (at == 0) ADD_FAILURE() << "no record for " << fileID;
    return at;
  }

  // Declared before the volume and so destroyed after it: the disk under the volume keeps a
  // reference to this vector, not a copy.
  Bytes bytes;
  std::unique_ptr<VHFSVolume> volume;
  VHFSItemRef root;
};

TEST_F(VHFSVolumeTest, TheRootIsAnEmptyFolderNamedSlash) {
  EXPECT_EQ(kRootDirectoryIDnum, root.fileID);
  EXPECT_EQ(kFolderType, root.type);
  EXPECT_EQ("/", test::BytesOf(root.name));
  VHFSItemInfo info;
  ASSERT_TRUE(volume->ReadInfo(root, &info));
  // A folder with no children still has four bytes of data, the count that stands before the child
  // ids.
  EXPECT_EQ(4.0, info.length);
  EXPECT_TRUE(Names(root).empty());
}

TEST_F(VHFSVolumeTest, FilesAndFoldersSurviveReopening) {
  VHFSItemRef a = MakeFolder(root, "a");
  WriteData(MakeFile(a, "b"), "contents of b");
  MakeFile(root, "a");  // a second child of the same name
  Reopen();
  EXPECT_EQ((std::vector<std::string>{"a", "a"}), Names(root));
  std::vector<VHFSItemRef> children;
  ASSERT_TRUE(volume->ListFolder(root, &children));
  ASSERT_TRUE(children[0].IsFolder());
  std::vector<VHFSItemRef> inA;
  ASSERT_TRUE(volume->ListFolder(children[0], &inA));
  ASSERT_EQ(1u, inA.size());
  EXPECT_EQ("contents of b", ReadData(inA[0]));
  VHFSItemRef parent;
  ASSERT_TRUE(volume->ParentRef(inA[0], &parent));
  // The reference a was taken before the reopening, so equal ids show that an item keeps its
  // fileID in the stored bytes.
  EXPECT_EQ(a.fileID, parent.fileID);
}

// A name is stored whole or refused: a cut name would no longer find its
// item, and two long names would become one.
TEST_F(VHFSVolumeTest, NamesThatDoNotFitAreRefusedWhole) {
  struct Case {
    std::string name;
    bool fits;
  };
  const std::string e = "\xC3\xA9";  // two bytes
  // The limit is 223 bytes, counted in bytes and not in characters: the name field has 224 and one
  // is kept for the closing zero. So 222 + 2 is refused, although it is only 223 characters, while
  // 221 + 2 just fits.
  const Case cases[] = {{std::string(223, 'x'), true},
                        {std::string(224, 'x'), false},
                        {std::string(222, 'x') + e, false},
                        {std::string(221, 'x') + e, true},
                        {std::string(300, 'y'), false}};
  for (const Case& c : cases) {
    TULOstring text = test::MakeString(c.name, kEncodingUTF8);
    VHFSItemRef made;
    EXPECT_EQ(c.fits, volume->CreateFile(root, &text, 0x54455854, &made)) << c.name.size();
    StringRelease(text);
    if (c.fits) {
      EXPECT_EQ(c.name, test::BytesOf(made.name));
    }
    // Rename must obey the same limit as creation, and a refused one must leave the old name in
    // the reference. The file is deleted again in each round, so only the files made directly
    // under accepted names remain for the last check.
    VHFSItemRef renamed = MakeFile(root, "short");
    test::OwnedString name(test::MakeString(c.name, kEncodingUTF8));
    EXPECT_EQ(c.fits, volume->Rename(&renamed, name.s)) << c.name.size();
    EXPECT_EQ(c.fits ? c.name : "short", test::BytesOf(renamed.name));
    ASSERT_TRUE(volume->Delete(renamed));
  }
  Reopen();
  EXPECT_EQ((std::vector<std::string>{std::string(223, 'x'), std::string(221, 'x') + e}), Names(root));
}

TEST_F(VHFSVolumeTest, DeletionIsRefusedForTheRootFullFoldersAndOpenFiles) {
  VHFSItemRef a = MakeFolder(root, "a");
  VHFSItemRef b = MakeFile(a, "b");
  EXPECT_FALSE(volume->Delete(root));
  EXPECT_FALSE(volume->Delete(a));
  {
    // An open stream alone blocks the deletion. The end of this scope destroys it, after which the
    // same call succeeds.
    std::unique_ptr<VFile> open(volume->OpenData(b, nullptr, false));
    EXPECT_FALSE(volume->Delete(b));
    EXPECT_EQ(std::vector<std::string>{"b"}, Names(a));
  }
  EXPECT_TRUE(volume->Delete(b));
  EXPECT_TRUE(volume->Delete(a));
  EXPECT_TRUE(Names(root).empty());
}

TEST_F(VHFSVolumeTest, RemovingAChildMovesTheLastIntoItsSlot) {
  VHFSItemRef first = MakeFile(root, "1");
  MakeFile(root, "2");
  MakeFile(root, "3");
  ASSERT_TRUE(volume->Delete(first));
  // The list 1, 2, 3 becomes 3, 2: the last entry fills the freed slot instead of the others
  // moving up, so a deletion can change the order.
  EXPECT_EQ((std::vector<std::string>{"3", "2"}), Names(root));
}

TEST_F(VHFSVolumeTest, MovesIntoTheOwnSubtreeAreRefused) {
  VHFSItemRef a = MakeFolder(root, "a");
  VHFSItemRef b = MakeFolder(a, "b");
  VHFSItemRef c = MakeFolder(b, "c");
  EXPECT_FALSE(volume->Move(a, a));
  // Here c lies two levels below a, so the check has to climb all the parents of the target and
  // not just the first.
  EXPECT_FALSE(volume->Move(a, c));
  EXPECT_TRUE(volume->Move(c, root));
  EXPECT_EQ((std::vector<std::string>{"a", "c"}), Names(root));
  EXPECT_TRUE(Names(b).empty());
}

TEST_F(VHFSVolumeTest, TypesChangeOnlyForFiles) {
  VHFSItemRef file = MakeFile(root, "f");
  VHFSItemRef folder = MakeFolder(root, "d");
  EXPECT_FALSE(volume->SetType(&folder, 0x54455854));
  EXPECT_FALSE(volume->SetType(&file, kFolderType));
  // A record with type 0 is left out of its folder's listing, as the damage test shows, so a file
  // given that type would vanish.
  EXPECT_FALSE(volume->SetType(&file, 0));
  EXPECT_TRUE(volume->SetType(&file, 0x4A504547));
  Reopen();
  std::vector<VHFSItemRef> children;
  ASSERT_TRUE(volume->ListFolder(root, &children));
  EXPECT_EQ(0x4A504547u, children[0].type);
}

TEST_F(VHFSVolumeTest, StreamsKeepTheirLengthInTheRecord) {
  VHFSItemRef file = MakeFile(root, "f");
  WriteData(file, "0123456789");
  VHFSItemInfo info;
  ASSERT_TRUE(volume->ReadInfo(file, &info));
  EXPECT_EQ(10.0, info.length);
  std::unique_ptr<VFile> stream(volume->OpenData(file, nullptr, false));
  EXPECT_TRUE(stream->SetLength(4));
  EXPECT_TRUE(stream->Close());
  EXPECT_EQ("0123", ReadData(file));
  stream.reset(volume->OpenData(file, nullptr, false));
  // Shortening changed only the length in the record. Growing back to 10 uncovers the old bytes 4
  // to 9, not zeros.
  EXPECT_TRUE(stream->SetLength(10));
  EXPECT_TRUE(stream->Close());
  EXPECT_EQ("0123456789", ReadData(file)) << "the chain keeps the bytes beyond a shorter length";
}

TEST_F(VHFSVolumeTest, ReadOnlyStreamsRefuseChanges) {
  VHFSItemRef file = MakeFile(root, "f");
  WriteData(file, "abc");
  std::unique_ptr<VFile> stream(volume->OpenData(file, nullptr, true));
  EXPECT_FALSE(stream->Write("x", 1));
  EXPECT_EQ(EBADF, stream->lastErrorCode);
  // Cleared so that the next EBADF can only come from SetLength.
  stream->lastErrorCode = 0;
  EXPECT_FALSE(stream->SetLength(1));
  EXPECT_EQ(EBADF, stream->lastErrorCode);
  char buffer[8];
  uint32_t got = 0;
  // A read past the end is no failure: asking for 8 bytes of 3 succeeds with 3, and the next read
  // succeeds with 0.
  EXPECT_TRUE(stream->Read(buffer, sizeof buffer, &got));
  EXPECT_EQ(3u, got);
  EXPECT_TRUE(stream->Read(buffer, sizeof buffer, &got));
  EXPECT_EQ(0u, got);
  EXPECT_TRUE(stream->IsEOF());
}

// Records and child lists that contradict the tree are read around, never
// followed into a loop; a folder that could not be listed whole says so, and a
// child list that cannot be read fails rather than listing as empty. Damaged
// input is no fault of the run-time's: nothing is reported.
TEST_F(VHFSVolumeTest, DamagedRecordsAreSkippedOrRefused) {
  // The offsets used are 0 for the length, 8 for the type, 12 for the parent, 32 for the name, 256
  // for a folder's child count and 260 for its first child id.
  struct Case {
    const char* damage;
    int item;       // 0 root, 1 folder a, 2 file b in a
    size_t offset;  // within the record
    uint32_t value;
    std::vector<std::string> inRoot, inA;
    bool bReachesRoot;
    bool rootWhole, aWhole;
  };
  const std::vector<std::string> justA{"a"}, justB{"b"}, none, unreadable{"<unreadable>"};
  // The values 2, 3 and 4 are the ids of the root, a and b. Listing goes down by child ids and
  // Ancestors up by parent ids, so damage to one need not show in the other: with a as its own
  // parent, a still lists b, but the climb from b never reaches the root.
  const Case cases[] = {
      {"root lists itself", 0, 260, 2, none, justB, true, false, true},
      {"a lists the root", 1, 260, 2, justA, none, true, true, false},
      {"a lists itself", 1, 260, 3, justA, none, true, true, false},
      {"a lists a missing file", 1, 260, 99, justA, none, true, true, false},
      {"b has type 0", 2, 8, 0, justA, none, true, true, false},
      {"a is its own parent", 1, 12, 3, justA, justB, false, true, true},
      {"a and b are each other's parent", 1, 12, 4, justA, none, false, true, false},
      {"a counts more than it holds", 1, 256, 0x7FFFFFFF, justA, unreadable, true, true, false},
      {"a's length and count exceed the volume", 1, 0, 0x42700000, justA, unreadable, true, true, false},
      {"b's name has no zero byte", 2, 32, 0, justA, {std::string(224, 'x')}, true, true, true},
  };
  // Unlike Names, this takes a failed listing as a result to compare, apart from an empty one.
  auto listed = [&](const VHFSItemRef& folder) {
    std::vector<VHFSItemRef> children;
    if (!volume->ListFolder(folder, &children)) return unreadable;
    std::vector<std::string> names;
    for (const VHFSItemRef& child : children) names.push_back(test::BytesOf(child.name));
    return names;
  };
  for (const Case& c : cases) {
    bytes.clear();
    SetUp();
    VHFSItemRef a = MakeFolder(root, "a");
    VHFSItemRef b = MakeFile(a, "b");
    // Closed before the edit, so that the damaged record is what the next volume reads.
    volume.reset();
    // On a new volume the ids follow the order of creation, so item 0, 1 or 2 has id 2, 3 or 4.
    size_t record = RecordAt(c.item + 2);
    // The name case ignores its value and fills all 224 bytes, which leaves no zero for a reader
    // to stop at.
    if (c.offset == 32)
      std::fill(bytes.begin() + record + 32, bytes.begin() + record + 256, 'x');
    else
      StoreSwappedUInt32(&bytes[record + c.offset], c.value);
    // The word stored at 0 is the upper half of a double and makes the length 2^40. A count of
    // 2^30 ids needs about 2^32 bytes, so the length does not rule it out; only the size of the
    // volume does.
    if (c.offset == 0) StoreSwappedUInt32(&bytes[record + 256], 0x40000000);  // a count the length allows
    test::Asserts().reports.clear();
    Reopen();
    EXPECT_EQ(c.inRoot, listed(root)) << c.damage;
    EXPECT_EQ(c.inA, listed(a)) << c.damage;
    EXPECT_EQ(c.rootWhole, volume->ListsWhole(root)) << c.damage;
    EXPECT_EQ(c.aWhole, volume->ListsWhole(a)) << c.damage;
    std::vector<uint32_t> ancestors;
    EXPECT_EQ(c.bReachesRoot, volume->Ancestors(b, &ancestors)) << c.damage;
    EXPECT_FALSE(volume->Move(a, b)) << c.damage;
    // The results of these calls differ with the damage and are not compared. They have to return,
    // and to report nothing.
    ReadData(b);
    volume->Delete(b);
    volume->Delete(a);
    EXPECT_TRUE(test::Asserts().reports.empty()) << c.damage;
  }
}

TEST_F(VHFSVolumeTest, LookupsFollowEveryChange) {
  // Gives 0 for a name that is not found, which is no item's id here.
  auto found = [&](const VHFSItemRef& folder, const char* name) {
    test::OwnedString text(StringFromLiteral(name));
    VHFSItemRef child;
    return volume->FindChild(folder, text.s, &child) ? child.fileID : 0;
  };
  VHFSItemRef a = MakeFolder(root, "a");
  VHFSItemRef first = MakeFile(root, "same");
  VHFSItemRef second = MakeFile(root, "SAME");
  // Lookup ignores case, so both files match and the list order decides. Once the first is
  // renamed, the same lookup must reach the second.
  EXPECT_EQ(first.fileID, found(root, "Same")) << "the first in list order";
  test::OwnedString other(StringFromLiteral("other"));
  ASSERT_TRUE(volume->Rename(&first, other.s));
  EXPECT_EQ(second.fileID, found(root, "same"));
  EXPECT_EQ(first.fileID, found(root, "OTHER"));
  ASSERT_TRUE(volume->Move(second, a));
  EXPECT_EQ(0u, found(root, "same"));
  EXPECT_EQ(second.fileID, found(a, "same"));
  ASSERT_TRUE(volume->Delete(first));
  EXPECT_EQ(0u, found(root, "other"));
  VHFSItemRef e = MakeFile(root, "\xC3\x89t\xC3\xA9");
  EXPECT_EQ(e.fileID, found(root, "\xC3\x89t\xC3\xA9"));
  EXPECT_EQ(a.fileID, found(root, "A")) << "beside a name that is not ASCII";
  Reopen();
  EXPECT_EQ((std::vector<std::string>{"a", "\xC3\x89t\xC3\xA9"}), Names(root));
}

TEST_F(VHFSVolumeTest, FoldersAndNothingHaveNoData) {
  EXPECT_EQ(nullptr, volume->OpenData(root, nullptr, false));
  // A reference that names no item is refused like a folder, with a null stream.
  EXPECT_EQ(nullptr, volume->OpenData(VHFSItemRef(), nullptr, false));
}

}  // namespace
}  // namespace kq
