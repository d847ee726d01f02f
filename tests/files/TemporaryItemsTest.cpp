/*
 * Checks temporary items, and the plain file operations beneath them, on the real file system. A
 * temporary name is reserved by an empty file under /tmp whose removal is left to RunShutdownTasks
 * and not to the item object; the tests call that function themselves to see what is deleted.
 * RegisterTemporaryItem is also used directly, with a task pointer that starts null, is set by
 * registering and is null again after the run. The last tests cover paths, creation, deletion and
 * the error codes left behind.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

#include "files/DataFile.h"
#include "files/FolderItem.h"
#include "files/FolderItemImpUnix.h"
#include "files/TempFileShutDownTask.h"
#include "files/TemporaryItems.h"
#include "kernel/strings/ExportedStrings.h"
#include "support/OwnedString.h"
#include "support/TempFolder.h"

namespace kq {
namespace {

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

std::string PathOfFolderItem(RuntimeObjectHeader* item) {
  return static_cast<FolderItemImpUnix*>(AsFolderItem(item)->imp)->PathText();
}

// The ASSERT leaves only this helper, so after a failure here the test goes on in its caller.
void WriteFile(FolderItemImp& item, const std::string& text) {
  std::unique_ptr<RandomAccessMechanism> stream(item.CreateFile(nullptr));
  ASSERT_NE(nullptr, stream);
  EXPECT_TRUE(stream->Write(text.data(), static_cast<uint32_t>(text.size())));
  EXPECT_TRUE(stream->Close());
}

// Each name is taken by creating its empty file, so no other process can take it meanwhile.
TEST(TemporaryItemsTest, FreshNamesUnderTmpAreReservedUntilShutdown) {
  RuntimeObjectHeader* first = getTemporaryFolderItem();
  RuntimeObjectHeader* second = getTemporaryFolderItem();
  ASSERT_NE(nullptr, first);
  ASSERT_NE(nullptr, second);
  const std::string firstPath = PathOfFolderItem(first);
  const std::string secondPath = PathOfFolderItem(second);
  EXPECT_NE(firstPath, secondPath);
  for (const std::string& path : {firstPath, secondPath}) {
    EXPECT_EQ(0u, path.find("/tmp/")) << path;
    // 5 characters for "/tmp/" and 7 for the name.
    EXPECT_EQ(12u, path.size()) << path;
    EXPECT_TRUE(Exists(path)) << path;
  }
  RuntimeUnlockObject(first);
  RuntimeUnlockObject(second);
  RunShutdownTasks();
  EXPECT_FALSE(Exists(firstPath));
  EXPECT_FALSE(Exists(secondPath));
}

// The empty file that holds the name gives way to a folder, but a file its
// user wrote, or one made by anybody else, stays.
TEST(TemporaryItemsTest, TemporaryItemCanBecomeAFolder) {
  std::unique_ptr<FolderItemImpUnix> item(NewTemporaryItem());
  ASSERT_NE(nullptr, item);
  const std::string path = item->PathText();
  EXPECT_TRUE(item->CreateAsFolder());
  EXPECT_EQ(0, item->LastError());
  EXPECT_TRUE(item->Directory());
  EXPECT_EQ(path + "/", item->PathText());
  rmdir(path.c_str());
  std::unique_ptr<FolderItemImpUnix> written(NewTemporaryItem());
  ASSERT_NE(nullptr, written);
  WriteFile(*written, "kept");
  const std::string writtenPath = written->PathText();
  test::TempFolder temp;
  // Being empty is not enough to be replaced: this file was not reserved as a temporary name.
  std::unique_ptr<FolderItemImpUnix> foreign(FolderItemImpFromPath(temp.Write("empty", "")));
  for (FolderItemImpUnix* file : {written.get(), foreign.get()}) {
    SCOPED_TRACE(file->PathText());
    EXPECT_FALSE(file->CreateAsFolder());
    EXPECT_EQ(EEXIST, file->LastError());
    EXPECT_FALSE(file->Directory());
  }
  EXPECT_EQ("kept", test::FileText(writtenPath));
  unlink(writtenPath.c_str());
}

TEST(TemporaryItemsTest, FileMadeForTemporaryNameIsDeletedAfterItemIsReleased) {
  RuntimeObjectHeader* item = getTemporaryFolderItem();
  ASSERT_NE(nullptr, item);
  const std::string path = PathOfFolderItem(item);
  RuntimeUnlockObject(item);
  // A second object for the same path: the deletion goes by the path registered earlier, not by
  // the item that was released.
  FolderItemImpUnix file(path.c_str());
  WriteFile(file, "data");
  ASSERT_TRUE(Exists(path));
  RunShutdownTasks();
  EXPECT_FALSE(Exists(path));
}

TEST(TemporaryItemsTest, TemporaryChildCarriesExtensionInsideTmp) {
  std::unique_ptr<FolderItemImp> child(NewTemporaryChild(".avi"));
  ASSERT_NE(nullptr, child);
  const std::string path = static_cast<FolderItemImpUnix*>(child.get())->PathText();
  EXPECT_EQ(0u, path.find("/tmp/")) << path;
  // "/tmp/" takes 5, the name 6 and ".avi" 4, so the extension begins at 11.
  EXPECT_EQ(15u, path.size()) << path;
  EXPECT_EQ(".avi", path.substr(11));
  EXPECT_TRUE(Exists(path));
  unlink(path.c_str());
}

TEST(TemporaryItemsTest, FileLockedByAnotherHolderSurvivesShutdown) {
  test::TempFolder temp;
  const std::string locked = temp.Write("locked", "in use");
  const std::string free = temp.Write("free", "done");
  // A flock lock belongs to the open file description, so one held through this descriptor stands
  // in the way of another open of the same file even inside one process.
  const int descriptor = open(locked.c_str(), O_RDWR);
  ASSERT_LE(0, descriptor);
  ASSERT_EQ(0, flock(descriptor, LOCK_EX | LOCK_NB));

  TempFileShutDownTask* task = nullptr;
  RegisterTemporaryItem(&task, FolderItemImpUnix(locked.c_str()));
  // A path with nothing behind it must not keep the entry after it from being handled.
  RegisterTemporaryItem(&task, FolderItemImpUnix((temp.path + "/never-made").c_str()));
  RegisterTemporaryItem(&task, FolderItemImpUnix(free.c_str()));
  ASSERT_NE(nullptr, task);
  RunShutdownTasks();
  EXPECT_EQ(nullptr, task);
  EXPECT_TRUE(Exists(locked));
  EXPECT_FALSE(Exists(free));
  // Closing gives up the lock, so it has to wait until the run is over.
  close(descriptor);
}

// The tree goes, nested folders and all; a link in it goes as a link, and the
// folder outside it points to keeps everything. A file in use stays, and
// keeps nothing else from going.
TEST(TemporaryItemsTest, RegisteredFolderGoesWholeButNotWhatItsLinksPointTo) {
  test::TempFolder temp;
  const std::string tree = temp.path + "/tree";
  // Parents come before children, since mkdir makes one level only.
  for (const std::string& folder : {tree, tree + "/a", tree + "/a/b", temp.path + "/outside"}) {
    ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
  }
  temp.Write("tree/a/b/leaf", "x");
  temp.Write("tree/top", "x");
  temp.Write("outside/keep", "x");
  ASSERT_EQ(0, symlink((temp.path + "/outside").c_str(), (tree + "/link").c_str()));
  TempFileShutDownTask* task = nullptr;
  RegisterTemporaryItem(&task, FolderItemImpUnix(tree.c_str()));
  RunShutdownTasks();
  EXPECT_FALSE(Exists(tree));
  EXPECT_TRUE(Exists(temp.path + "/outside/keep"));

  ASSERT_EQ(0, mkdir(tree.c_str(), 0700));
  const std::string held = temp.Write("tree/held", "in use");
  // The order in which a folder lists its entries is not fixed; with three neighbours it is
  // likelier that some come after the held one.
  for (const char* name : {"tree/one", "tree/two", "tree/three"}) temp.Write(name, "x");
  const int descriptor = open(held.c_str(), O_RDWR);
  ASSERT_EQ(0, flock(descriptor, LOCK_EX | LOCK_NB));
  // The first run left task null, so registering again starts a new one.
  RegisterTemporaryItem(&task, FolderItemImpUnix(tree.c_str()));
  RunShutdownTasks();
  close(descriptor);
  EXPECT_TRUE(Exists(held));
  for (const char* name : {"/tree/one", "/tree/two", "/tree/three"}) EXPECT_FALSE(Exists(temp.path + name));
}

TEST(PosixItemFilesTest, FolderGetsTrailingSlashAndNamesItsChildren) {
  test::TempFolder temp;
  FolderItemImpUnix folder(temp.path.c_str());
  // The path given has no slash at its end; the item adds it because a folder is there on disk.
  EXPECT_EQ(temp.path + "/", folder.PathText());
  std::unique_ptr<FolderItemImp> child(ChildNamed(&folder, "clip.mov", 0));
  ASSERT_NE(nullptr, child);
  EXPECT_EQ(temp.path + "/clip.mov", static_cast<FolderItemImpUnix*>(child.get())->PathText());

  std::unique_ptr<FolderItemImp> tmp(folder.FindFolder(kFolderTemporaryItems));
  ASSERT_NE(nullptr, tmp);
  EXPECT_EQ("/tmp/", static_cast<FolderItemImpUnix*>(tmp.get())->PathText());
  EXPECT_EQ(nullptr, folder.FindFolder(1002));
}

TEST(PosixItemFilesTest, CreateWriteAndDelete) {
  test::TempFolder temp;
  FolderItemImpUnix file((temp.path + "/sound.wav").c_str());
  WriteFile(file, "WAVE bytes");
  EXPECT_EQ("WAVE bytes", test::FileText(file.PathText()));
  EXPECT_TRUE(file.Delete());
  EXPECT_FALSE(Exists(file.PathText()));
  EXPECT_FALSE(file.Delete());
  EXPECT_EQ(ENOENT, file.LastError());
  // OpenStream does not bring the deleted file back; it gives null and leaves ENOENT.
  EXPECT_EQ(nullptr, file.OpenStream(true, false));
  EXPECT_EQ(ENOENT, file.LastError());
}

TEST(PosixItemFilesTest, CreateFileOnFormerFolderDropsTrailingSlash) {
  test::TempFolder temp;
  const std::string folderPath = temp.path + "/gone";
  ASSERT_EQ(0, mkdir(folderPath.c_str(), 0700));
  FolderItemImpUnix item(folderPath.c_str());
  ASSERT_EQ(folderPath + "/", item.PathText());
  // The item still holds the path with the slash from when the folder existed; a file cannot be
  // created under such a name, so CreateFile has to drop it.
  ASSERT_EQ(0, rmdir(folderPath.c_str()));
  WriteFile(item, "now a file");
  EXPECT_EQ(folderPath, item.PathText());
  EXPECT_EQ("now a file", test::FileText(folderPath));
}

TEST(PosixItemFilesTest, CreateFileInMissingFolderGivesNilAndTheReason) {
  // Only the last part of a path can be created, so the missing parent makes the call fail.
  FolderItemImpUnix file("/tmp/kqrt-missing-folder/file");
  EXPECT_EQ(nullptr, file.CreateFile(nullptr));
  EXPECT_EQ(ENOENT, file.LastError());
}

}  // namespace
}  // namespace kq
