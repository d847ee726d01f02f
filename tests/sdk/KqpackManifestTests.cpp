// Resources, window icons and the version record, written from the manifest.
#include <gtest/gtest.h>

#include "KqpackHarness.h"

namespace kq::test {
namespace {

// Packs a one-instruction object together with a manifest, so that what varies between the tests
// is the resources and options blocks.
class KqpackManifest : public testing::Test {
 protected:
  void SetUp() override { object_ = Quote(work_.Assemble("app", "ret\n")); }

  CommandResult Pack(const std::string& manifest) {
    work_.WriteText("app.manifest", manifest);
    return work_.Kqpack("--manifest app.manifest --dat out " + object_);
  }

  Workspace work_;
  std::string object_;
};

// Resources are listed before options because they come from separate blocks; within each block
// the manifest's order holds. The four version directives end up in a single version line. The
// manifest also exercises a comment line, an indented line, a hexadecimal id (0x81 is listed as
// 129) and quoted values with spaces.
TEST_F(KqpackManifest, ListsEveryRecordInOrder) {
  work_.WriteText("readme.txt", "hello");
  work_.WriteText("picture.bmp", "BM..");
  // Icon files are raw pixels of four bytes each, so the 2x3 icon needs exactly 24 bytes.
  work_.WriteBytes("icon16.rgba", std::vector<uint8_t>(2 * 3 * 4, 0x7F));
  work_.WriteBytes("icon32.rgba", std::vector<uint8_t>(1 * 1 * 4, 0xFF));
  CommandResult result = Pack(
      "# demo\n"
      "resource TEXT 128 readme.txt\n"
      "resource \"BMP \" 0x81 picture.bmp\n"
      "  named-resource 1 \"Read Me\" readme.txt\n"
      "icon 2 3 icon16.rgba\n"
      "icon 1 1 icon32.rgba\n"
      "version 1 2 3 4 5 6\n"
      "short-version 1.2.3\n"
      "long-version \"Demo 1.2.3, all rights reserved\"\n"
      "package-info demo\n");
  ASSERT_EQ(result.status, 0) << result.err;
  CommandResult dump = work_.Kqpack("--dump out");
  EXPECT_NE(dump.out.find("resource \"TEXT\" 128 5 bytes\n"
                          "resource \"BMP \" 129 4 bytes\n"
                          "resource kind 1 \"Read Me\" 5 bytes\n"
                          "icon 2x3\n"
                          "icon 1x1\n"
                          "version 1 2 3 4 5 6 \"1.2.3\" \"Demo 1.2.3, all rights reserved\" \"demo\"\n"),
            std::string::npos)
      << dump.out;
}

TEST_F(KqpackManifest, RecordsHaveTheLoaderLayout) {
  work_.WriteText("t.txt", "hi");
  work_.WriteBytes("i.rgba", {1, 2, 3, 4});
  ASSERT_EQ(Pack("resource TEXT 258 t.txt\nnamed-resource 3 ab t.txt\nicon 1 1 i.rgba\nversion 1 2 3 4 5 6\n"
                 "short-version s\n")
                .status,
            0);
  // A 14-byte header comes first: a four-byte type, a two-byte id, a four-byte name size and a
  // four-byte data size, all little-endian. TEXT is therefore stored as TXET and id 258 as 2, 1.
  // The data follows, then the name. The named resource has kind 3 in place of the type, id 0 and
  // name size 3, which counts the closing zero of "ab".
  EXPECT_EQ(work_.ReadBytes("out/rsrc.dat"),
            (std::vector<uint8_t>{'T', 'X', 'E', 'T', 2, 1, 0, 0, 0, 0, 2, 0, 0, 0, 'h', 'i',  //
                                  3,   0,   0,   0,   0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 'h', 'i', 'a', 'b', 0}));
  // The icon is kind 1, a byte each for width and height, then the pixels. The version is kind 2,
  // six four-byte numbers and three texts, each with a length byte and no closing zero. The long
  // version and package info were not given, so they are the two zero lengths at the end.
  EXPECT_EQ(work_.ReadBytes("out/options.dat"), (std::vector<uint8_t>{1, 1, 1, 1, 2, 3, 4,  //
                                                                      2, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0,   0, 4, 0,
                                                                      0, 0, 5, 0, 0, 0, 6, 0, 0, 0, 1, 's', 0, 0}));
}

// A plug-in library is carried as the run-time reads it: a "KQPl" resource of
// the length byte of the library's file name, the name and the library.
TEST_F(KqpackManifest, PluginCarriesTheLibraryUnderItsFileName) {
  work_.WriteText("vendor.so", "ELF!");
  ASSERT_EQ(Pack("plugin 130 ./vendor.so\n").status, 0);
  // The data size 14 is the length byte, the 9 characters of "vendor.so" and the 4 bytes of the
  // library. The "./" of the manifest's path is dropped.
  EXPECT_EQ(work_.ReadBytes("out/rsrc.dat"),
            (std::vector<uint8_t>{'l', 'P', 'Q', 'K', 130, 0, 0, 0, 0, 0, 14, 0, 0, 0,  //
                                  9, 'v', 'e', 'n', 'd', 'o', 'r', '.', 's', 'o', 'E', 'L', 'F', '!'}));
}

TEST_F(KqpackManifest, WithoutOneTheResourcesAndOptionsAreEmpty) {
  ASSERT_EQ(work_.Kqpack("--dat out " + object_).status, 0);
  EXPECT_TRUE(work_.ReadBytes("out/rsrc.dat").empty());
  EXPECT_TRUE(work_.ReadBytes("out/options.dat").empty());
}

// One faulty manifest line and a part of the error it must cause.
struct BadManifest {
  const char* name;
  const char* text;
  const char* message;
};

void PrintTo(const BadManifest& c, std::ostream* out) { *out << c.name; }

class KqpackRefusesManifest : public testing::TestWithParam<BadManifest> {};

// Besides the specific message, a refusal must give the file and line of the fault and leave no
// output folder behind, so the manifest has to be checked before anything is written.
TEST_P(KqpackRefusesManifest, NamingTheLine) {
  Workspace work;
  std::string object = Quote(work.Assemble("app", "ret\n"));
  work.WriteText("data.bin", "12345678");
  work.WriteText("app.manifest", std::string("# first line\n") + GetParam().text + "\n");
  CommandResult result = work.Kqpack("--manifest app.manifest --dat out " + object);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("app.manifest:2: "), std::string::npos) << result.err;
  EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
  EXPECT_FALSE(work.Exists("out"));
}

// The limits follow from the record layout: ids have two bytes, hence 65535, and texts have a
// length byte, hence 255. BMP is refused because a type needs four characters, padded as "BMP " if
// need be. The 2x2 icon needs 16 bytes while data.bin has 8. The overlong plug-in name belongs to
// no existing file, so its length has to be checked before the file is opened.
const BadManifest kBadManifests[] = {
    {"UnknownDirective", "sound WAVE 1 data.bin", "unknown directive 'sound'"},
    {"MissingValue", "resource TEXT 1", "takes 3 values"},
    {"ShortType", "resource BMP 1 data.bin", "four characters"},
    {"IdTooLarge", "resource TEXT 65536 data.bin", "from 0 to 65535"},
    {"NegativeId", "resource TEXT -1 data.bin", "from 0 to 65535"},
    {"IdNotANumber", "resource TEXT 12x data.bin", "not a number"},
    {"MissingFile", "resource TEXT 1 absent.bin", "cannot open"},
    {"IconSizeMismatch", "icon 2 2 data.bin", "holds 8 bytes; 2x2 RGBA pixels take 16"},
    {"EmptyIcon", "icon 0 2 data.bin", "at least 1"},
    {"UnclosedQuote", "named-resource 1 \"open data.bin", "no closing quote"},
    {"PluginMissingValue", "plugin data.bin", "takes 2 values"},
    {"PluginMissingFile", "plugin 1 absent.so", "cannot open"},
    {"PluginNameTooLong",
     "plugin 1 "
     "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
     "0123456789012345678901234567.so",
     "must have 1 to 127 bytes"},
    {"LongText",
     "short-version "
     "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
     "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
     "0123456789012345678901234567890123456789012345678901234567890123456789",
     "longer than 255 bytes"},
};

INSTANTIATE_TEST_SUITE_P(Cases, KqpackRefusesManifest, testing::ValuesIn(kBadManifests),
                         [](const testing::TestParamInfo<BadManifest>& info) { return info.param.name; });

}  // namespace
}  // namespace kq::test
