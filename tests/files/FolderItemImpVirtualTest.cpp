/*
 * Checks folder items that live inside a virtual volume, a file system stored in a byte vector or
 * in one disk file. The fixture builds a volume over a memory disk and starts from its root item;
 * its helpers look up children by name and read or write them through streams. Tests then rename
 * and move items, make the disk refuse writes, set the volume read-only or alter its stored bytes,
 * and compare the last error with the cause. The later ones carry data between volume and disk and
 * open a volume file a second time.
 */
#include "files/FolderItemImpVirtual.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "files/FolderItem.h"
#include "files/FolderItemFixtures.h"
#include "files/FolderItemImpUnix.h"
#include "files/VolumeDisk.h"
#include "kernel/loader/RelocEntry.h"
#include "kernel/strings/ByteOrder.h"
#include "support/OwnedString.h"
#include "support/TempFolder.h"

namespace kq {
namespace {

using Imp = std::unique_ptr<FolderItemImp>;

// AbsolutePath hands over a string that has to be released; the bytes are copied out before the
// wrapper does so.
std::string Path(FolderItemImp& item) {
  test::OwnedString path(item.AbsolutePath());
  return test::BytesOf(path.s);
}

// The disk works directly on bytes, so a test can find a record there and change it under the
// volume. Items made by a test are locals and are gone before TearDown runs.
class FolderItemImpVirtualTest : public testing::Test {
 protected:
  void SetUp() override {
    disk = new test::VolumeDisk(bytes);
    object = NewVirtualVolumeObject(VHFSVolume::Create(disk, true));
    ASSERT_NE(nullptr, object);
    root.reset(new FolderItemImpVirtual(object, object->volume->RootRef()));
  }
  // The root item goes first, then the reference to the volume object that NewVirtualVolumeObject
  // gave to the fixture.
  void TearDown() override {
    root.reset();
    RuntimeUnlockObject(&object->header);
  }
  Imp Child(FolderItemImp& folder, const char* name) { return Imp(ChildNamed(&folder, name, 0)); }
  // A failed creation or write is reported under the item's name, but the item is returned either
  // way. Empty data still calls Write with a length of 0, which has to succeed. The stream closes
  // on return, before the test uses the file.
  Imp MakeFile(FolderItemImp& folder, const char* name, const std::string& data) {
    Imp item = Child(folder, name);
    std::unique_ptr<RandomAccessMechanism> stream(item->CreateFile(nullptr));
    EXPECT_TRUE(stream && stream->Write(data.data(), static_cast<uint32_t>(data.size()))) << name;
    return item;
  }
  Imp MakeFolder(FolderItemImp& folder, const char* name) {
    Imp item = Child(folder, name);
    EXPECT_TRUE(item->CreateAsFolder()) << name;
    return item;
  }
  std::string Contents(FolderItemImp& file) {
    std::unique_ptr<RandomAccessMechanism> stream(file.OpenStream(true, false));
    if (!stream) return "<none>";
    std::string data(static_cast<size_t>(stream->Length()), '\0');
    uint32_t got = 0;
    stream->Read(data.data(), static_cast<uint32_t>(data.size()), &got);
    return data.substr(0, got);
  }

  std::vector<uint8_t> bytes;
  test::VolumeDisk* disk = nullptr;  // owned by the volume
  VirtualVolumeObject* object = nullptr;
  Imp root;
};

TEST_F(FolderItemImpVirtualTest, NamesMatchInAnyLetterCase) {
  MakeFile(*root, "A", "text");
  Imp lower = Child(*root, "a");
  EXPECT_TRUE(lower->Exists());
  EXPECT_EQ("text", Contents(*lower));
  EXPECT_EQ(1, root->Count());
  // A file holds the name, so neither a folder nor, below, a second file can take it in either
  // letter case.
  EXPECT_FALSE(Child(*root, "A")->CreateAsFolder());
  EXPECT_EQ(nullptr, std::unique_ptr<RandomAccessMechanism>(lower->CreateFile(nullptr)));
}

TEST_F(FolderItemImpVirtualTest, PathsParentsAndFolderIDs) {
  Imp a = MakeFolder(*root, "a");
  Imp b = MakeFile(*a, "b", "");
  EXPECT_EQ("/", Path(*root));
  EXPECT_EQ("//a", Path(*a));
  EXPECT_EQ("//a/b", Path(*b));
  EXPECT_EQ(2, root->DirID());
  // DirID gives the ID of the folder that holds an item, not the item's own. The root has ID 2 and
  // answers with it for itself, so a, which lies in the root, gives the same number.
  EXPECT_EQ(2, a->DirID());
  // The folder a is the first entry made after the root, so its own ID is 2 + 1 = 3, and b reports
  // that as its holder.
  EXPECT_EQ(a->DirID() + 1, b->DirID()) << "the id of the folder holding b";
  EXPECT_EQ(0, Child(*a, "missing")->DirID());
  EXPECT_EQ(nullptr, Imp(root->Parent()));
  Imp parentOfA(a->Parent());
  ASSERT_NE(nullptr, parentOfA);
  EXPECT_EQ("/", Path(*parentOfA));
  EXPECT_EQ(2, parentOfA->DirID());
  Imp parentOfB(b->Parent());
  EXPECT_EQ("//a", Path(*parentOfB));
  EXPECT_TRUE(parentOfB->Directory());
}

// A damaged volume whose folder is its own parent: the walk up ends, and the
// item has no URL.
TEST_F(FolderItemImpVirtualTest, URLOfAnItemBelowAParentCycleIsEmpty) {
  Imp a = MakeFolder(*root, "a");
  Imp b = MakeFile(*a, "b", "");
  EXPECT_EQ("file:///a/b", test::Taken(b->URLPath()));
  // An item tells only its holder's ID, so a's own ID has to be asked of its child b.
  const uint32_t aID = static_cast<uint32_t>(b->DirID());
  const size_t record = test::RecordOffset(bytes, aID);
  ASSERT_NE(0u, record);
  // Writing a's own ID here makes a its own parent. The volume is still open, and the next URLPath
  // already meets the changed bytes.
  StoreSwappedUInt32(&bytes[record + 12], aID);
  EXPECT_EQ("", test::Taken(b->URLPath()));
}

TEST_F(FolderItemImpVirtualTest, RefusedWritesTellWhy) {
  Imp file = MakeFile(*root, "f", "");
  {
    std::unique_ptr<RandomAccessMechanism> stream(file->OpenStream(true, true));
    ASSERT_NE(nullptr, stream);
    // The memory disk now refuses writes with this code. The failed write leaves it on the stream,
    // while a refused open leaves its code on the item.
    disk->refusal = ENOSPC;
    EXPECT_FALSE(stream->Write("x", 1));
    EXPECT_EQ(ENOSPC, stream->lastErrorCode);
    disk->refusal = 0;
  }
  // Read-only is set after the stream's block has closed. The second argument of OpenStream asks
  // for writing: with it the open is refused, without it the file can still be read.
  object->volume->SetReadOnly();
  EXPECT_EQ(nullptr, std::unique_ptr<RandomAccessMechanism>(file->OpenStream(true, true)));
  EXPECT_EQ(EROFS, file->LastError());
  EXPECT_NE(nullptr, std::unique_ptr<RandomAccessMechanism>(file->OpenStream(true, false)));
}

// A refused creation says why: the name is taken in another letter case,
// the volume is read-only, the disk is full, or the name does not fit whole.
TEST_F(FolderItemImpVirtualTest, RefusedCreationsTellWhy) {
  MakeFile(*root, "taken", "");
  const std::string longName(224, 'n');
  struct Case {
    const char* what;
    const char* name;
    int32_t refusal;  // the disk's
    bool readOnly;
    int32_t error;
  } cases[] = {
      {"taken in another case", "TAKEN", 0, false, EEXIST},
      {"a full disk", "new", ENOSPC, false, ENOSPC},
      {"a name of 224 bytes", longName.c_str(), 0, false, ENAMETOOLONG},
      {"a read-only volume", "new", 0, true, EROFS},
  };
  // The read-only case stands last because SetReadOnly is not undone within the test, whereas the
  // disk's refusal is reset after each case.
  for (const Case& c : cases) {
    disk->refusal = c.refusal;
    if (c.readOnly) object->volume->SetReadOnly();
    for (bool folder : {false, true}) {
      Imp item = Child(*root, c.name);
      // Looking up the name may itself set an error, so it is cleared here. What is read below
      // then comes from the creation alone.
      item->SetLastError(0);
      const bool made = folder ? item->CreateAsFolder() : std::unique_ptr<RandomAccessMechanism>(item->CreateFile(nullptr)) != nullptr;
      EXPECT_FALSE(made) << c.what << (folder ? ", folder" : ", file");
      EXPECT_EQ(c.error, item->LastError()) << c.what << (folder ? ", folder" : ", file");
    }
    disk->refusal = 0;
  }
  // Four cases, each tried as file and as folder, make eight refusals, and none of them left an
  // entry behind.
  EXPECT_EQ(1, root->Count());
}

// A name that cannot be stored whole is refused by every way of naming an item.
TEST_F(FolderItemImpVirtualTest, NamesThatDoNotFitAreRefused) {
  Imp file = MakeFile(*root, "f", "data");
  test::OwnedString longName(test::MakeString(std::string(224, 'n')));
  EXPECT_FALSE(file->SetName(longName.s));
  EXPECT_EQ(ENAMETOOLONG, file->LastError());
  EXPECT_EQ("f", test::Taken(file->Name()));
  // Looking up an overlong name still yields an item; the refusal comes when the move tries to
  // store the name. The error is set on the moved file, not on the target.
  Imp target(ChildNamed(root.get(), std::string(224, 'm').c_str(), 0));
  EXPECT_FALSE(file->MoveTo(target.get()));
  EXPECT_EQ(ENAMETOOLONG, file->LastError());
  EXPECT_EQ("data", Contents(*Child(*root, "f")));
  EXPECT_EQ(1, root->Count());
}

// A folder whose child list cannot be read says EIO instead of being empty,
// and so does an item looked up in it.
TEST_F(FolderItemImpVirtualTest, UnreadableFoldersSayEIO) {
  Imp a = MakeFolder(*root, "a");
  MakeFile(*a, "b", "kept");
  EXPECT_EQ(1, a->Count());
  EXPECT_EQ(0, a->LastError());
  const uint32_t aID = static_cast<uint32_t>(Child(*a, "b")->DirID());
  // The volume object and the items using it are let go before the bytes are altered, so that the
  // list is read afresh from the damaged record by the volume opened below.
  RuntimeUnlockObject(&object->header);
  root.reset();
  a.reset();
  const size_t record = test::RecordOffset(bytes, aID);
  ASSERT_NE(0u, record);
  StoreSwappedUInt32(&bytes[record + 256], 0x7FFFFFFF);
  disk = new test::VolumeDisk(bytes);
  // The constructor opens the volume already present in bytes, where SetUp used Create to make a
  // new one. The new object replaces the old in the fixture, and TearDown releases it.
  object = NewVirtualVolumeObject(new VHFSVolume(disk, true));
  ASSERT_NE(nullptr, object);
  root.reset(new FolderItemImpVirtual(object, object->volume->RootRef()));
  Imp damaged = Child(*root, "a");
  // A count of 0 looks the same as that of an empty folder; only the last error tells the two
  // apart.
  EXPECT_EQ(0, damaged->Count());
  EXPECT_EQ(EIO, damaged->LastError());
  EXPECT_EQ(nullptr, Imp(damaged->Item(1, 0)));
  EXPECT_EQ(EIO, damaged->LastError());
  Imp b = Child(*damaged, "b");
  EXPECT_FALSE(b->Exists());
  EXPECT_EQ(EIO, b->LastError());
  // The damage is confined to a: its parent still lists one entry and reports no error.
  EXPECT_EQ(1, root->Count());
  EXPECT_EQ(0, root->LastError());
}

TEST_F(FolderItemImpVirtualTest, RenamingOntoATakenNameIsRefused) {
  Imp a = MakeFile(*root, "a", "a");
  MakeFile(*root, "b", "b");
  test::OwnedString taken(test::MakeString("B"));
  EXPECT_FALSE(a->SetName(taken.s));
  EXPECT_EQ(EEXIST, a->LastError());
  EXPECT_EQ(2, root->Count());
  EXPECT_EQ("b", Contents(*Child(*root, "b")));
  // The only entry matching "A" is the item itself, so a change of letter case is no collision and
  // the new spelling is stored.
  test::OwnedString ownInCapitals(test::MakeString("A"));
  EXPECT_TRUE(a->SetName(ownInCapitals.s));
  EXPECT_EQ("A", test::Taken(a->Name()));
}

TEST_F(FolderItemImpVirtualTest, NewFilesAreOfUnknownType) {
  Imp file = MakeFile(*root, "f", "12345");
  // A new file answers with the same value that the base class gives by default. The root, being a
  // folder, refuses to have a type set.
  EXPECT_EQ(0x3F3F3F3Fu, file->MacType());
  EXPECT_TRUE(file->SetMacType(0x54455854));
  EXPECT_EQ(0x54455854u, file->MacType());
  EXPECT_FALSE(root->SetMacType(0x54455854));
  EXPECT_EQ(5u, file->Length());
  EXPECT_TRUE(file->SetCreation({1000.0, false}));
  EXPECT_EQ(1000.0, file->Creation().seconds);
}

TEST_F(FolderItemImpVirtualTest, ItemsOutsideTheListAreNil) {
  MakeFile(*root, "one", "");
  for (int32_t index : {-1, 1, 2}) EXPECT_EQ(nullptr, Imp(root->Item(index, 0))) << index;
  Imp first(root->Item(0, 0));
  ASSERT_NE(nullptr, first);
  test::OwnedString name(first->Name());
  EXPECT_EQ("one", test::BytesOf(name.s));
}

TEST_F(FolderItemImpVirtualTest, MovesWithinTheVolume) {
  Imp a = MakeFolder(*root, "a");
  Imp b = MakeFolder(*a, "b");
  Imp file = MakeFile(*root, "f", "data");
  Imp old = MakeFile(*a, "g", "old");
  // b lies inside a, so this move would cut both off from the root.
  EXPECT_FALSE(a->MoveTo(b.get())) << "into its own subtree";
  // The target names an existing file, which is replaced: its contents become "data" and its
  // spelling changes from "g" to "G".
  EXPECT_TRUE(file->MoveTo(Child(*a, "G").get())) << "replacing g, taking the new name";
  EXPECT_FALSE(Child(*root, "f")->Exists());
  EXPECT_EQ("data", Contents(*Child(*a, "g")));
  // The target is an existing folder this time, so the file moves into it and keeps its name.
  EXPECT_TRUE(Child(*a, "G")->MoveTo(b.get()));
  EXPECT_EQ("data", Contents(*Child(*b, "G")));
}

TEST_F(FolderItemImpVirtualTest, MovesToDisk) {
  test::TempFolder temp;
  Imp file = MakeFile(*root, "f", "to disk");
  Imp target(FolderItemImpFromPath(temp.path + "/f.txt"));
  ASSERT_NE(nullptr, target);
  EXPECT_TRUE(file->MoveTo(target.get()));
  // A move out of the volume has to carry the contents over and then remove the source, so both
  // ends are checked.
  EXPECT_FALSE(file->Exists());
  EXPECT_EQ("to disk", Contents(*target));
}

// The volume's folders mirror the disk folder, so a copy that took the
// item's path for a disk path would land beside the source.
TEST_F(FolderItemImpVirtualTest, DiskFilesCopyAndMoveIntoTheVolume) {
  test::TempFolder temp;
  const std::string source = temp.Write("source", "from disk");
  // substr(5) drops the leading "/tmp/", so the folder inside the volume becomes //tmp/ plus the
  // temporary folder's name. Read as a disk path, that would be the very folder holding source.
  Imp inside = MakeFolder(*MakeFolder(*root, "tmp"), temp.path.substr(5).c_str());
  Imp file(FolderItemImpFromPath(source));
  EXPECT_TRUE(file->CopyTo(Child(*inside, "copied").get()));
  EXPECT_TRUE(file->MoveTo(Child(*inside, "moved").get()));
  EXPECT_FALSE(file->Exists());
  EXPECT_EQ("from disk", Contents(*Child(*inside, "copied")));
  EXPECT_EQ("from disk", Contents(*Child(*inside, "moved")));
  for (const char* name : {"/copied", "/moved"}) EXPECT_EQ("", test::FileText(temp.path + name)) << name;
}

TEST_F(FolderItemImpVirtualTest, VolumesOnDiskOpenAgain) {
  test::TempFolder temp;
  const std::string path = temp.path + "/store.vv";
  RuntimeObjectHeader* host = NewFolderItemForPath(path.c_str());
  VirtualVolumeObject* made = FolderItemCreateVirtualVolume(host);
  ASSERT_NE(nullptr, made);
  {
    // The root object handed out here is a reference of its own and has to be unlocked. The item
    // inside it is only borrowed, so it is used while madeRoot is held.
    RuntimeObjectHeader* madeRoot = VirtVolRootGetter(made, 0);
    Imp a = MakeFolder(*FolderItemGetImp(madeRoot), "a");
    MakeFile(*a, "b", "kept");
    RuntimeUnlockObject(madeRoot);
  }
  // The first volume object is given up before the same file is opened again, so that "kept" is
  // read back from disk.
  RuntimeUnlockObject(&made->header);
  VirtualVolumeObject* opened = FolderItemOpenAsVirtualVolume(host);
  ASSERT_NE(nullptr, opened);
  RuntimeObjectHeader* openedRoot = VirtVolRootGetter(opened, 0);
  Imp b = Child(*Child(*FolderItemGetImp(openedRoot), "a"), "b");
  EXPECT_EQ("kept", Contents(*b));
  // The getter returns a reference that must be unlocked, even though it is the same object as
  // opened. The host item lies on disk and belongs to no volume, so it gives nil.
  VirtualVolumeObject* holder = folderVirtVolGetter(openedRoot, 0);
  EXPECT_EQ(opened, holder);
  EXPECT_EQ(nullptr, folderVirtVolGetter(host, 0));
  RuntimeUnlockObject(&holder->header);
  RuntimeUnlockObject(openedRoot);
  RuntimeUnlockObject(&opened->header);
  RuntimeUnlockObject(host);
}

// Compiled applications reach virtual volumes by these names.
TEST(VirtualVolumeExportsTest, EveryVolumeFunctionIsInTheExportTable) {
  // The lookup goes by exact text, so renaming one of these functions without keeping its exported
  // name fails here.
  for (const char* name : {"FolderItemCreateVirtualVolume", "FolderItemOpenAsVirtualVolume", "folderVirtVolGetter",
                           "VirtVolRootGetter", "VirtVolFlush", "VirtVolDestructor"}) {
    EXPECT_NE(RelocEntryFindFirst(name), nullptr) << name;
  }
}

}  // namespace
}  // namespace kq
