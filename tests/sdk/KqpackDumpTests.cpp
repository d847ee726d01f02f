// Listing payloads that were not made by kqpack: damaged blocks are reported,
// never read past their ends.
#include <gtest/gtest.h>

#include "KqpackHarness.h"

namespace kq::test {
namespace {

// One damaged block: file is the one of the payload's loose files that gets the bad bytes, and
// message is a part of the error text that must name the damage.
struct DamagedPayload {
  const char* name;
  const char* file;
  std::vector<uint8_t> bytes;
  const char* message;
};

void PrintTo(const DamagedPayload& c, std::ostream* out) { *out << c.name; }

class KqpackDumpRefuses : public testing::TestWithParam<DamagedPayload> {};

TEST_P(KqpackDumpRefuses, DamagedBlocks) {
  Workspace work;
  work.Run("mkdir payload");
  // The words at 1 and 5 point at each other, so a chain entered at 0x1 reads 5, then 1, and would
  // never reach the 0 that ends a chain. The block has 10 bytes.
  work.WriteBytes("payload/code.dat", {0x90, 0x05, 0, 0, 0, 0x01, 0, 0, 0, 0xC3});
  work.WriteBytes(std::string("payload/") + GetParam().file, GetParam().bytes);
  CommandResult result = work.Kqpack("--dump payload");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
}

// Each entry breaks one rule. SiteOutsideCode puts a four-byte site at 9 in a 10-byte block, so
// only its first byte fits. SymbolCountTooLarge promises 9 symbols with 8 bytes left. ResourceCut
// declares 9 data bytes and holds one. IconCut declares 4x4 pixels, 64 bytes, and holds two.
const DamagedPayload kDamagedPayloads[] = {
    {"ChainLeavesCode", "import.dat", {1, 1, 0x20, 0, 0, 0, 1, 'f', 0}, "leaves the code block at 0x20"},
    {"ChainLoops", "import.dat", {1, 1, 0x01, 0, 0, 0, 1, 'f', 0}, "comes back to 0x1"},
    {"ImportCut", "import.dat", {4, 1, 0, 0, 0, 3, 'c', 'o'}, "the imports block is truncated"},
    {"SiteOutsideCode", "import.dat", {2, 0x09, 0, 0, 0}, "outside the code block"},
    {"SymbolCountTooLarge", "symbols.dat", {9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "the symbols block is truncated"},
    {"SymbolNameUnterminated", "symbols.dat", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'a'}, "not terminated"},
    {"ResourceCut",
     "rsrc.dat",
     {'T', 'X', 'E', 'T', 1, 0, 0, 0, 0, 0, 9, 0, 0, 0, 'a'},
     "the resources block is truncated"},
    {"IconCut", "options.dat", {1, 4, 4, 0, 0}, "the options block is truncated"},
};

INSTANTIATE_TEST_SUITE_P(Cases, KqpackDumpRefuses, testing::ValuesIn(kDamagedPayloads),
                         [](const testing::TestParamInfo<DamagedPayload>& info) { return info.param.name; });

TEST(KqpackDump, SkipsUnknownKindsAndReadsMissingFilesAsEmpty) {
  Workspace work;
  work.Run("mkdir payload");
  work.WriteBytes("payload/code.dat", {0x90, 0, 0, 0, 0, 0xC3});
  // An unknown kind takes up just its own byte: after the 0 the next record starts at once, with
  // kind 1, mode 1, a four-byte first site and the name. First site 0 means an empty chain, listed
  // as "sites none".
  work.WriteBytes("payload/import.dat", {0, 1, 1, 0, 0, 0, 0, 1, 'f', 0, 9});
  work.WriteBytes("payload/options.dat", {7});
  CommandResult result = work.Kqpack("--dump payload");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "code 6 bytes\ndata 0 bytes\nimports 11 bytes\nsymbols 0 bytes\nresources 0 bytes\noptions 1 bytes\n"
            "import kind 0 skipped\n"
            "import kind 1 name f mode 1 sites none\n"
            "import kind 9 skipped\n"
            "option kind 7 skipped\n");
}

// The run-time executable as built has no payload section, so the dump must fail instead of
// listing six empty blocks.
TEST(KqpackDump, AnExecutableWithoutPayload) {
  Workspace work;
  CommandResult result = work.Kqpack("--dump " + Quote(KqrtPath()));
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("carries no .kq section"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace kq::test
