// Opening text files into the edit pane and saving its text.
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "files/FolderItemImpUnix.h"
#include "support/TempFolder.h"
#include "text/EditPaneTestSupport.h"

namespace kq::test {
namespace {

std::unique_ptr<FolderItemImp> Item(const std::string& path) {
  return std::unique_ptr<FolderItemImp>(FolderItemImpUnix::WithExactPath(path));
}

// About 1 MB of text in one-, two-, three- and four-byte characters.
std::string MegabyteOfUTF8() {
  std::string text;
  while (text.size() < (1u << 20)) text += "line \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 of text\n";
  return text;
}

TEST_F(EditPaneTest, OpenFileTable) {
  TempFolder folder;
  const struct Case {
    const char* what;
    std::string path;
    bool opened;
    std::string text;  // after the open; "kept" text otherwise
  } cases[] = {
      {"UTF-8", folder.Write("utf8.txt", "caf\xC3\xA9\n"), true, "caf\xC3\xA9\n"},
      {"not UTF-8: read in the default encoding", folder.Write("latin1.txt", "caf\xE9"), true, "caf\xC3\xA9"},
      {"NUL bytes", folder.Write("nul.txt", std::string("a\0b", 3)), false, "kept"},
      {"an empty file", folder.Write("empty.txt", ""), true, ""},
      {"a folder", folder.path, false, "kept"},
      {"a missing file", folder.path + "/missing.txt", false, "kept"},
  };
  for (EditKind kind : {EditKind::kStyledMultiLine, EditKind::kPlainSingleLine}) {
    EditControlGTK* pane = Open(kind);
    for (const Case& c : cases) {
      Set(pane, "kept");
      EXPECT_EQ(pane->OpenFile(Item(c.path).get()), c.opened) << c.what;
      const bool singleLineBreak = kind == EditKind::kPlainSingleLine && c.text.back() == '\n';
      if (!singleLineBreak) {
        EXPECT_EQ(Text(pane), c.text) << c.what;
      }
    }
    EXPECT_FALSE(pane->OpenFile(nullptr));
    Restart();
  }
}

TEST_F(EditPaneTest, AMegabyteOfUTF8SavesAndOpensUnchanged) {
  TempFolder folder;
  const std::string path = folder.path + "/big.txt";
  const std::string text = MegabyteOfUTF8();
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  Set(pane, text);
  EXPECT_TRUE(pane->SaveFile(Item(path).get(), false));
  EXPECT_EQ(FileText(path), text);
  Set(pane, "");
  EXPECT_TRUE(pane->OpenFile(Item(path).get()));
  EXPECT_EQ(Text(pane), text);
}

TEST_F(EditPaneTest, SavingAnEmptyPaneMakesAnEmptyFile) {
  TempFolder folder;
  const std::string path = folder.Write("old.txt", "old text");
  EditControlGTK* pane = Open(EditKind::kPlainSingleLine);
  EXPECT_TRUE(pane->SaveFile(Item(path).get(), false));
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_size, 0);
}

// A full device takes the bytes into the stream's buffer and fails when
// they are written out.
TEST_F(EditPaneTest, SavingAnswersFalseWhenTheBytesFindNoRoom) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  Set(pane, "text");
  EXPECT_FALSE(pane->SaveFile(Item("/dev/full").get(), false));
  Set(pane, MegabyteOfUTF8());
  EXPECT_FALSE(pane->SaveFile(Item("/dev/full").get(), false));
}

TEST_F(EditPaneTest, SavingWhereNoFileCanBeMadeAnswersFalse) {
  TempFolder folder;
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  Set(pane, "text");
  EXPECT_FALSE(pane->SaveFile(Item(folder.path + "/no/such/folder/file.txt").get(), false));
  EXPECT_FALSE(pane->SaveFile(nullptr, false));
}

}  // namespace
}  // namespace kq::test
