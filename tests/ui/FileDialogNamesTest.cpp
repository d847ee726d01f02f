/*
 * Checks the text work behind file dialog names: turning a list of extensions separated by
 * semicolons into filter patterns, picking the first extension, and putting an extension on a
 * name. Each test runs a table or a few direct calls on plain strings, with no dialog open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/FileDialogNames.h"

namespace kq {
namespace {

TEST(FileDialogNamesTest, EachExtensionGivesOnePattern) {
  struct Case {
    std::string extensions;
    std::vector<std::string> patterns;
  };
  // Empty pieces give no pattern, a missing dot is added, and ".tar.gz" stays one extension.
  const Case cases[] = {
      {".txt;text", {"*.txt", "*.text"}},
      {"", {}},
      {";;.a;", {"*.a"}},
      {".tar.gz", {"*.tar.gz"}},
  };
  for (const Case& c : cases) EXPECT_EQ(FileDialogFilterPatterns(c.extensions), c.patterns) << c.extensions;
}

TEST(FileDialogNamesTest, TheFirstExtensionIsTrimmedOfItsDot) {
  struct Case {
    std::string extensions;
    std::string extension;
  };
  // The first piece counts even when it is empty, so ";.txt" gives nothing instead of moving on to
  // txt.
  const Case cases[] = {
      {".html;.htm", "html"}, {" \t.html , .htm;x", "html"}, {"txt", "txt"}, {";.txt", ""}, {" . ", ""}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FileDialogFirstExtension(c.extensions), c.extension) << c.extensions;
}

TEST(FileDialogNamesTest, TheNameTakesTheExtension) {
  struct Case {
    std::string name;
    std::string renamed;
  };
  // An empty result means the name already has the extension, whatever its case. Only the last
  // extension is replaced, and the leading dot of ".profile" does not start one.
  const Case cases[] = {
      {"report.txt", "report.html"},
      {"report", "report.html"},
      {".profile", ".profile.html"},
      {"REPORT.HTML", ""},
      {"archive.tar.gz", "archive.tar.html"},
      {"100%.txt", "100%.html"},
  };
  for (const Case& c : cases) EXPECT_EQ(FileDialogNameWithExtension(c.name, "html"), c.renamed) << c.name;
}

TEST(FileDialogNamesTest, LongNamesAreCutWithoutSplittingACharacter) {
  const std::string ending = ".html";
  // "é" takes two bytes; the cut falls in the middle of the last one.
  std::string stem(1024 - ending.size() - 1, 'a');
  // The stem is now 1020 bytes, but .html leaves room for 1019 of the 1024. The whole character
  // goes, giving 1018 + 5 = 1023 bytes.
  stem += "\xC3\xA9";
  const std::string renamed = FileDialogNameWithExtension(stem + ".txt", "html");
  EXPECT_EQ(renamed, std::string(1024 - ending.size() - 1, 'a') + ending);
  const std::string fits(1024 - ending.size(), 'b');
  EXPECT_EQ(FileDialogNameWithExtension(fits, "html"), fits + ending) << "a name that fits is kept whole";
  EXPECT_EQ(FileDialogNameWithExtension("x", std::string(2000, 'e')), "." + std::string(2000, 'e'))
      << "an extension longer than any name leaves no room for the stem";
}

}  // namespace
}  // namespace kq
