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

// The caller owns the new item. As a temporary it lives until the end of the whole statement, so
// the pointer from get() holds during the call to the pane and dangles afterwards.
std::unique_ptr<FolderItemImp> Item(const std::string& path) {
  return std::unique_ptr<FolderItemImp>(FolderItemImpUnix::WithExactPath(path));
}

// About 1 MB of text in one-, two-, three- and four-byte characters.
std::string MegabyteOfUTF8() {
  // Each line is 23 bytes, so 45591 of them make 1048593 bytes, the first total not below 1 << 20.
  // As 23 is odd, the boundaries of 4096-byte blocks fall at changing places in the line, some of
  // them inside a character.
  std::string text;
  while (text.size() < (1u << 20)) text += "line \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 of text\n";
  return text;
}

TEST_F(EditPaneTest, OpenFileTable) {
  TempFolder folder;
  // Strings holding NUL bytes are built with an explicit length, since a plain literal would end
  // at the first NUL. Literals are split, as in "\x80" "5", where a following hex digit would
  // otherwise join the escape. In the little-endian case =\xD8\0\xDE is the surrogate pair D83D
  // DE00, which is U+1F600 and so F0 9F 98 80 in UTF-8.
  const struct Case {
    const char* what;
    std::string path;
    bool opened;
    std::string text;  // after the open; "kept" text otherwise
  } cases[] = {
      {"UTF-8", folder.Write("utf8.txt", "caf\xC3\xA9\n"), true, "caf\xC3\xA9\n"},
      {"not UTF-8: read as Windows-1252", folder.Write("latin1.txt", "caf\xE9"), true, "caf\xC3\xA9"},
      // Python: bytes.decode("cp1252"); the five bytes it leaves undefined are the C1 controls.
      {"Windows-1252 quotes, euro, dashes", folder.Write("cp1252.txt", "\x93Hi\x94 \x80" "5 \x96\x97\x85\x81"), true,
       "\xE2\x80\x9CHi\xE2\x80\x9D \xE2\x82\xAC" "5 \xE2\x80\x93\xE2\x80\x94\xE2\x80\xA6\xC2\x81"},
      {"UTF-8 behind its mark", folder.Write("bom8.txt", "\xEF\xBB\xBF" "caf\xC3\xA9"), true, "caf\xC3\xA9"},
      {"a UTF-8 mark and nothing", folder.Write("bom8-empty.txt", "\xEF\xBB\xBF"), true, ""},
      {"not UTF-8 behind a UTF-8 mark", folder.Write("bom8-cp1252.txt", "\xEF\xBB\xBF\x93q\x94"), true,
       "\xE2\x80\x9Cq\xE2\x80\x9D"},
      // Python: bytes.decode("utf-16").
      {"UTF-16LE behind its mark", folder.Write("le.txt", std::string("\xFF\xFE" "c\0\xE9\0\xAC\x20=\xD8\0\xDE\r\0\n\0", 16)),
       true, "c\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\r\n"},
      {"UTF-16BE behind its mark", folder.Write("be.txt", std::string("\xFE\xFF\0c\0\xE9\xD8=\xDE\0", 10)), true,
       "c\xC3\xA9\xF0\x9F\x98\x80"},
      {"a UTF-16 mark and nothing", folder.Write("le-empty.txt", "\xFF\xFE"), true, ""},
      {"UTF-16 with an odd byte", folder.Write("le-odd.txt", std::string("\xFF\xFE" "a\0b", 5)), false, "kept"},
      {"UTF-16 with a lone surrogate", folder.Write("le-lone.txt", std::string("\xFF\xFE" "a\0\0\xD8", 6)), false,
       "kept"},
      {"UTF-16 holding NUL", folder.Write("le-nul.txt", std::string("\xFF\xFE" "a\0\0\0", 6)), false, "kept"},
      {"NUL bytes", folder.Write("nul.txt", std::string("a\0b", 3)), false, "kept"},
      {"an empty file", folder.Write("empty.txt", ""), true, ""},
      {"a folder", folder.path, false, "kept"},
      {"a missing file", folder.path + "/missing.txt", false, "kept"},
  };
  for (EditKind kind : {EditKind::kStyledMultiLine, EditKind::kPlainSingleLine}) {
    EditControlGTK* pane = Open(kind);
    for (const Case& c : cases) {
      // A known text goes in before each open: a refused file must leave it standing, and an
      // accepted empty file must remove it.
      Set(pane, "kept");
      EXPECT_EQ(pane->OpenFile(Item(c.path).get()), c.opened) << c.what;
      const bool singleLineBreak = kind == EditKind::kPlainSingleLine && c.text.back() == '\n';
      // In the single-line pane, texts ending in a line feed are judged by OpenFile's answer
      // alone.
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
  // The pane is emptied between saving and opening, so the last comparison cannot pass on text
  // left from before.
  Set(pane, "");
  EXPECT_TRUE(pane->OpenFile(Item(path).get()));
  EXPECT_EQ(Text(pane), text);
}

TEST_F(EditPaneTest, SavingAnEmptyPaneMakesAnEmptyFile) {
  TempFolder folder;
  // The file already holds eight bytes, so saving nothing has to cut it down rather than leave it
  // alone.
  const std::string path = folder.Write("old.txt", "old text");
  EditControlGTK* pane = Open(EditKind::kPlainSingleLine);
  EXPECT_TRUE(pane->SaveFile(Item(path).get(), false));
  struct stat status {};
  // This has to stop the test on failure: status starts zeroed, so after a failed stat the size
  // check below would pass.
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
  // Four bytes fit the stream's buffer and fail only when it is flushed; a megabyte does not fit,
  // so here writing fails while the text is still being handed over.
  Set(pane, MegabyteOfUTF8());
  EXPECT_FALSE(pane->SaveFile(Item("/dev/full").get(), false));
}

TEST_F(EditPaneTest, SavingWhereNoFileCanBeMadeAnswersFalse) {
  TempFolder folder;
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine);
  Set(pane, "text");
  // The parent folders do not exist, so the file cannot even be created; a null item gets the same
  // answer.
  EXPECT_FALSE(pane->SaveFile(Item(folder.path + "/no/such/folder/file.txt").get(), false));
  EXPECT_FALSE(pane->SaveFile(nullptr, false));
}

}  // namespace
}  // namespace kq::test
