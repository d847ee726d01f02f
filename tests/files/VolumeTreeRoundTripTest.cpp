// A backup through a virtual volume: a copy of the project's own source tree,
// with names in other scripts added, is archived item by item, the volume is
// closed and opened again, and the tree restored beside it must equal the copy.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "files/FolderItem.h"
#include "files/FolderItemImpUnix.h"
#include "files/VirtualVolume.h"
#include "support/OwnedString.h"
#include "support/TempFolder.h"

namespace kq {
namespace {

namespace fs = std::filesystem;
using Imp = std::unique_ptr<FolderItemImp>;

// A folder and the files it holds, as a restore must give them back: each
// file's bytes, mode and modification second; each folder's mode.
using Entry = std::tuple<bool, std::string, fs::perms, int64_t>;
std::map<std::string, Entry> Describe(const fs::path& top) {
  std::map<std::string, Entry> tree;
  for (const fs::directory_entry& item : fs::recursive_directory_iterator(top)) {
    const std::string relative = fs::relative(item.path(), top).string();
    struct stat status {};
    stat(item.path().c_str(), &status);
    if (item.is_directory()) {
      tree[relative] = {true, "", item.status().permissions(), 0};
      continue;
    }
    std::ifstream in(item.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    tree[relative] = {false, bytes, item.status().permissions(), static_cast<int64_t>(status.st_mtime)};
  }
  return tree;
}

// Copies every item of one folder into another, folders first made and
// walked, files copied with their modification date.
void CopyTree(FolderItemImp& from, FolderItemImp& to) {
  const int32_t count = from.Count();
  for (int32_t i = 0; i < count; ++i) {
    Imp item(from.Item(i, 0));
    ASSERT_NE(nullptr, item);
    test::OwnedString name(item->Name());
    Imp target(to.Child(name.s, 0));
    ASSERT_NE(nullptr, target) << test::BytesOf(name.s);
    if (item->Directory()) {
      ASSERT_TRUE(target->CreateAsFolder()) << test::BytesOf(name.s) << " error " << target->LastError();
      CopyTree(*item, *target);
      continue;
    }
    ASSERT_TRUE(item->CopyTo(target.get())) << test::BytesOf(name.s) << " error " << target->LastError();
    ASSERT_TRUE(target->SetModification(item->Modification())) << test::BytesOf(name.s);
  }
}

// A volume file's items, reached through the volume's root.
struct OpenVolume {
  explicit OpenVolume(VirtualVolumeObject* made) : volume(made) {
    if (volume) root = VirtVolRootGetter(volume, 0);
  }
  ~OpenVolume() {
    if (root) RuntimeUnlockObject(root);
    if (volume) RuntimeUnlockObject(&volume->header);
  }
  VirtualVolumeObject* volume;
  RuntimeObjectHeader* root = nullptr;
};

TEST(VolumeTreeRoundTripTest, TheSourceTreeComesBackWhole) {
  const char* data = std::getenv("KQRT_TEST_DATA");
  ASSERT_NE(nullptr, data);
  const fs::path source = fs::path(data) / ".." / "src";
  ASSERT_TRUE(fs::is_directory(source));
  // Files and folders made here and by the restore take their modes from the
  // mask, which the volume does not store: the usual mask gives both sides
  // the source tree's modes.
  struct UsualMask {
    mode_t before = umask(022);
    ~UsualMask() { umask(before); }
  } mask;
  test::TempFolder temp;
  const fs::path tree = fs::path(temp.path) / "tree";
  fs::copy(source, tree, fs::copy_options::recursive);
  // The copy keeps each file's own modification time, so the times differ.
  for (const fs::directory_entry& item : fs::recursive_directory_iterator(source)) {
    if (item.is_regular_file()) fs::last_write_time(tree / fs::relative(item.path(), source), item.last_write_time());
  }
  const char* const names[] = {"Grüße aus Köln.txt", "日本語/データ.bin", "Ελληνικά/αρχείο", "Cafe\u0301 (NFD)",
                               "Café (NFC)", "emoji 😀 \"quoted\" 'single'.txt", "Кириллица/Файл.TXT"};
  for (const char* name : names) {
    const fs::path path = tree / fs::u8path(name);
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << "contents of " << name << std::string(3000, '\xE9');
  }
  const std::map<std::string, Entry> original = Describe(tree);
  ASSERT_GT(original.size(), 1000u);

  RuntimeObjectHeader* host = NewFolderItemForPath((temp.path + "/archive.vv").c_str());
  {
    OpenVolume made(FolderItemCreateVirtualVolume(host));
    ASSERT_NE(nullptr, made.root);
    Imp disk(FolderItemImpFromPath(tree.string() + "/"));
    CopyTree(*disk, *FolderItemGetImp(made.root));
  }
  const fs::path restored = fs::path(temp.path) / "restored";
  fs::create_directory(restored);
  {
    OpenVolume opened(FolderItemOpenAsVirtualVolume(host));
    ASSERT_NE(nullptr, opened.root);
    Imp disk(FolderItemImpFromPath(restored.string() + "/"));
    CopyTree(*FolderItemGetImp(opened.root), *disk);
  }
  RuntimeUnlockObject(host);
  const std::map<std::string, Entry> back = Describe(restored);
  EXPECT_EQ(original.size(), back.size());
  for (const auto& [name, entry] : original) {
    auto found = back.find(name);
    if (found == back.end()) {
      ADD_FAILURE() << name << " was not restored";
      continue;
    }
    EXPECT_TRUE(entry == found->second) << name;
  }
}

}  // namespace
}  // namespace kq
