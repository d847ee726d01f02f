/*
 * Checks the table of file types: how a file name finds its type, how filter texts select types,
 * what deregistering leaves behind and how four-character codes are formed. The records form one
 * linked list, starting at FileTypeFirst, that outlives a single test. So each test fills it
 * through a RegisteredTypes object, whose destructor empties it again before the next test runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/FileTypes.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using test::BytesOf;
using test::MakeString;
using test::OwnedString;

// Registers the types for the test's scope and takes them away after it.
class RegisteredTypes {
 public:
  struct Type {
    const char* name;
    const char* creator;
    const char* type;
    const char* extensions;
  };
  explicit RegisteredTypes(std::vector<Type> types) : mTypes(std::move(types)) {
    for (const Type& t : mTypes) {
      OwnedString name(MakeString(t.name)), creator(MakeString(t.creator)), type(MakeString(t.type)),
          extensions(MakeString(t.extensions));
      RuntimeRegisterFileType(name.s, creator.s, type.s, extensions.s);
    }
  }
  // Asks for the head again on every round instead of following next, since the record just named
  // leaves the list. The loop ends only because each call removes a record.
  ~RegisteredTypes() {
    while (const FileTypeRecord* record = FileTypeFirst()) RuntimeDeregisterFileType(record->name);
  }

 private:
  std::vector<Type> mTypes;
};

std::vector<std::string> RegisteredNames() {
  std::vector<std::string> names;
  for (const FileTypeRecord* record = FileTypeFirst(); record; record = record->next) {
    names.push_back(BytesOf(record->name));
  }
  return names;
}

TEST(FileTypesTest, TheBestMatchIsTheFirstTypeWithAMatchingExtension) {
  // Order decides: a.TXT ends in both .txt and txt, and Text wins as the earlier registration.
  // Plain's extension has no dot, so xtxt matches it by its last letters. Any has no extension and
  // matches nothing, so a.doc finds no type.
  RegisteredTypes types({{"Any", "", "", ""},
                         {"Text", "ttxt", "TEXT", ".txt;.text"},
                         {"Plain", "", "", "txt"},
                         {"Web", "", "", "html;htm"}});
  const struct {
    const char* file;
    const char* type;
  } cases[] = {
      {"a.TXT", "Text"},    {"a.doc", ""}, {"notes.text", "Text"}, {"xtxt", "Plain"},
      {"index.HTM", "Web"}, {"", ""},      {".txt", "Text"},       {"txt", "Plain"},
  };
  for (const auto& c : cases) {
    OwnedString file(MakeString(c.file));
    OwnedString match(FileTypeFindBestMatch(file.s));
    EXPECT_EQ(BytesOf(match.s), c.type) << c.file;
  }
}

TEST(FileTypesTest, FilterTextsMatchByTypeNameOrCode) {
  RegisteredTypes types({{"Text", "ttxt", "TEXT", ".txt"}, {"Image", "", "PNGf", ".png"}});
  const uint32_t textCode = 0x54455854;  // "TEXT"
  // A name in the filter is compared without case but still needs the type's extension: text takes
  // x.TXT, while TEXT refuses z.bin with code 0 and takes it with the code of TEXT. A filter of
  // empty parts matches nothing.
  const struct {
    const char* filter;
    const char* file;
    uint32_t code;
    bool matches;
  } cases[] = {
      {"????", "x.doc", 0, true},          {"Text", "x.doc", 0, false},       {"text", "x.TXT", 0, true},
      {"Image;Text", "y.txt", 0, true},    {"TEXT", "z.bin", textCode, true}, {"TEXT", "z.bin", 0, false},
      {"TEX", "z.bin", 0x54455800, false}, {";;", "a.txt", 0, false},         {"", "a.txt", 0, false},
  };
  for (const auto& c : cases) {
    OwnedString filter(MakeString(c.filter)), file(MakeString(c.file));
    EXPECT_EQ(FileTypeMatchList(filter.s, file.s, c.code), c.matches) << c.filter << " " << c.file;
  }
  // Nothing names no type and is skipped, while TEXT and Text both find the same record, so the
  // list keeps duplicates and the order of the text.
  OwnedString filter(MakeString("image;Nothing;TEXT;Text"));
  std::vector<const FileTypeRecord*> list;
  FileTypeListFromText(filter.s, &list);
  std::vector<std::string> names;
  for (const FileTypeRecord* record : list) names.push_back(BytesOf(record->name));
  EXPECT_EQ(names, (std::vector<std::string>{"Image", "Text", "Text"}));
}

TEST(FileTypesTest, DeregisteringKeepsTheOthersInOrder) {
  RegisteredTypes types({{"One", "", "", ""}, {"Two", "", "", ""}, {"Three", "", "", ""}});
  // TWO differs from the registered Two only in case and still removes it; Four is not registered
  // and changes nothing.
  OwnedString two(MakeString("TWO")), none(MakeString("Four"));
  RuntimeDeregisterFileType(two.s);
  RuntimeDeregisterFileType(none.s);
  EXPECT_EQ(RegisteredNames(), (std::vector<std::string>{"One", "Three"}));
}

TEST(FileTypesTest, CodesArePaddedOrAnyType) {
  // A short code is filled with blanks (ab gives 61 62 20 20), a long one is cut after four
  // characters, and an empty one becomes four question marks.
  RegisteredTypes types({{"Short", "ab", "", ""}, {"Long", "abcdef", "TEXT", ""}});
  uint32_t creator = 0, type = 0;
  FileTypeCodesOf(FileTypeFirst(), &creator, &type);
  EXPECT_EQ(creator, 0x61622020u);
  EXPECT_EQ(type, 0x3F3F3F3Fu);
  FileTypeCodesOf(FileTypeFirst()->next, &creator, &type);
  EXPECT_EQ(creator, 0x61626364u);
  EXPECT_EQ(type, 0x54455854u);
  // Here a short text is filled with zero bytes, not with the blanks that FileTypeCodesOf uses.
  // The last text has six bytes in UTF-8 but four in Mac Roman, so it has to be converted before
  // it is cut to four.
  const struct {
    TULOstring text;
    uint32_t code;
  } cases[] = {
      {MakeString("ab"), 0x61620000u},
      {nullptr, 0x3F3F3F3Fu},
      {MakeString("\xC3\xA9t\xC3\xA9s", kEncodingUTF8), 0x8E748E73u},  // é is 0x8E in Mac Roman
  };
  for (const auto& c : cases) {
    OwnedString text(c.text);
    EXPECT_EQ(FileTypeCodeFromText(text.s), c.code);
  }
}

}  // namespace
}  // namespace kq
