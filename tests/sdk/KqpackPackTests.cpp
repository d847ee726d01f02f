// Packing objects into a payload: the records the loader will read, as loose
// files and inside a copy of the run-time executable.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "KqpackHarness.h"

namespace kq::test {
namespace {

// Each instruction before the final ret is one opcode byte and a four-byte operand, so operands
// lie at 0x1, 0x6, 0xb and so on, and the code is 0x33 bytes long. In the data, counter is at 0,
// table at 4 and the string constant at 0x10. StringLen and stringlen differ only in case and must
// stay separate imports.
const char kMainSource[] = R"(
        .text
        .globl start
start:
        push $__kqstr_greeting
        call StringLen
        call stringlen
        call StringLen
        mov counter, %eax
        mov $table+8, %eax
        call helper
        mov $helper, %eax
        call __kqlib_libm.so.6__cos
        mov $RuntimeUnlockString, %eax
        ret
        .data
counter: .long 7
table:  .long 1, 2, 3
__kqstr_greeting:
        .long 0, 0, 10, 5, 0x600
        .byte 5
        .asciz "hello"
)";

const char kHelperSource[] = R"(
        .text
        .globl helper
        .type helper, @function
helper:
        call StringLen
        ret
)";

// Kind 5 is a string constant, 1 a run-time function, 2 a data address, 3 a code address and 4 a
// library function. Mode is 1 where the site is the operand of a call and 0 where it takes the
// plain address. Table+8 resolves to 4 + 8 = 0xc. The call to helper has no record, because caller
// and callee move together. The sizes follow from the layouts: symbols take 4 for the count, 8 for
// each of two entries, and 6 + 7 for the names, 33 in all.
const char kExpectedDump[] =
    "code 57 bytes\n"
    "data 43 bytes\n"
    "imports 102 bytes\n"
    "symbols 33 bytes\n"
    "resources 0 bytes\n"
    "options 0 bytes\n"
    "import kind 5 site 0x1 -> 0x10 count 0x40000000 \"hello\"\n"
    "import kind 1 name StringLen mode 1 sites 0x6 0x10 0x34\n"
    "import kind 1 name stringlen mode 1 sites 0xb\n"
    "import kind 2 site 0x15 -> 0x0\n"
    "import kind 2 site 0x1a -> 0xc\n"
    "import kind 3 site 0x24 -> 0x33\n"
    "import kind 4 name cos library libm.so.6 sites 0x29\n"
    "import kind 1 name RuntimeUnlockString mode 0 sites 0x2e\n"
    "symbol 0x0 start\n"
    "symbol 0x33 helper\n";

// The top byte is widened to unsigned before the shift, so that a value of 0x80 or more does not
// run into the sign bit of an int.
uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t offset) {
  return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 | uint32_t(bytes[offset + 3]) << 24;
}

class KqpackPack : public testing::Test {
 protected:
  void SetUp() override {
    // Main has to come first: the objects' code is joined in argument order, which puts helper at
    // 0x33, and the expected offsets rely on it.
    objects_ = Quote(work_.Assemble("main", kMainSource)) + " " + Quote(work_.Assemble("helper", kHelperSource));
  }

  Workspace work_;
  std::string objects_;
};

TEST_F(KqpackPack, MergedObjectsGiveTheExpectedRecords) {
  ASSERT_EQ(work_.Kqpack("--dat out " + objects_).status, 0);
  CommandResult dump = work_.Kqpack("--dump out");
  EXPECT_EQ(dump.status, 0) << dump.err;
  EXPECT_EQ(dump.out, kExpectedDump);
}

TEST_F(KqpackPack, ChainsLinkTheirSitesAndLocalCallsAreResolved) {
  ASSERT_EQ(work_.Kqpack("--dat out " + objects_).status, 0);
  std::vector<uint8_t> code = work_.ReadBytes("out/code.dat");
  ASSERT_EQ(code.size(), 57u);
  // Each site holds the offset of the next site for the same name until the loader fills it in:
  // 0x6 leads to 0x10, that to 0x34 in the helper object, and 0 ends the chain. The import record
  // thus needs only the first site.
  EXPECT_EQ(WordAt(code, 0x6), 0x10u);
  EXPECT_EQ(WordAt(code, 0x10), 0x34u);
  EXPECT_EQ(WordAt(code, 0x34), 0u);
  // A call counts from the end of its operand, 0x1f + 4 = 0x23, so the stored distance to 0x33 is
  // 0x10.
  EXPECT_EQ(WordAt(code, 0x1f), 0x33u - 0x1f - 4);  // call helper, in the other object
  std::vector<uint8_t> data = work_.ReadBytes("out/data.dat");
  ASSERT_EQ(data.size(), 43u);
  EXPECT_EQ(WordAt(data, 0x10), 0x40000000u);  // the constant's reference count
  EXPECT_EQ(WordAt(data, 0x14), 0u);           // buffer pointer, left for the loader
}

TEST_F(KqpackPack, ImportRecordsHaveTheLoaderLayout) {
  ASSERT_EQ(work_.Kqpack("--dat out " + objects_).status, 0);
  std::vector<uint8_t> imports = work_.ReadBytes("out/import.dat");
  // Five bytes are enough, the kind and the site. The constant's data offset is not in the record;
  // it is read from the code at that site.
  const std::vector<uint8_t> stringSite = {5, 0x01, 0, 0, 0};
  const std::vector<uint8_t> runtimeChain = {1, 1, 0x06, 0, 0, 0, 9, 'S', 't', 'r', 'i', 'n', 'g', 'L', 'e', 'n', 0};
  // Unlike kind 1 this record has no mode byte. Both names carry a length byte that leaves out the
  // closing zero.
  const std::vector<uint8_t> libraryChain = {4,   0x29, 0,   0,   0,   3,   'c', 'o', 's', 0, 9,
                                             'l', 'i',  'b', 'm', '.', 's', 'o', '.', '6', 0};
  ASSERT_GE(imports.size(), stringSite.size() + runtimeChain.size());
  EXPECT_EQ(std::vector<uint8_t>(imports.begin(), imports.begin() + 5), stringSite);
  EXPECT_EQ(std::vector<uint8_t>(imports.begin() + 5, imports.begin() + 5 + runtimeChain.size()), runtimeChain);
  // Searched for anywhere in the block, so this check does not depend on how many records come
  // before it.
  EXPECT_NE(std::search(imports.begin(), imports.end(), libraryChain.begin(), libraryChain.end()), imports.end());
}

// The .kq section found through the section table holds exactly the six size-prefixed blocks.
TEST_F(KqpackPack, ExecutableCarriesTheSameBlocksInItsSection) {
  ASSERT_EQ(work_.Kqpack("--dat out " + objects_).status, 0);
  CommandResult pack = work_.Kqpack("--runtime " + Quote(KqrtPath()) + " --output app " + objects_);
  ASSERT_EQ(pack.status, 0) << pack.err;
  EXPECT_EQ(work_.Kqpack("--dump app").out, work_.Kqpack("--dump out").out);

  std::vector<uint8_t> expected;
  for (const char* name : {"code.dat", "data.dat", "import.dat", "symbols.dat", "rsrc.dat", "options.dat"}) {
    std::vector<uint8_t> block = work_.ReadBytes(std::string("out/") + name);
    // Sizes are four bytes, lowest first: the 57 bytes of code give 0x39, 0, 0, 0. Empty blocks
    // still add their zero size, so the section has 24 + 57 + 43 + 102 + 33 = 259 bytes.
    for (int i = 0; i < 4; ++i) expected.push_back(uint8_t(block.size() >> (8 * i)));
    expected.insert(expected.end(), block.begin(), block.end());
  }
  CommandResult sections = work_.Run("readelf -SW app | grep ' \\.kq '");
  ASSERT_EQ(sections.status, 0) << sections.err;
  // Reading starts at the section's name because the bracketed index before it may contain a
  // space, which would shift the fields. The offset and size columns are hexadecimal.
  std::istringstream line(sections.out.substr(sections.out.find(".kq")));
  std::string name, type, address, offset, size;
  line >> name >> type >> address >> offset >> size;
  std::vector<uint8_t> executable = work_.ReadBytes("app");
  size_t at = std::stoul(offset, nullptr, 16);
  ASSERT_EQ(std::stoul(size, nullptr, 16), expected.size());
  ASSERT_LE(at + expected.size(), executable.size());
  EXPECT_EQ(std::vector<uint8_t>(executable.begin() + at, executable.begin() + at + expected.size()), expected);
}

TEST_F(KqpackPack, RepackingAnExecutableReplacesItsPayload) {
  ASSERT_EQ(work_.Kqpack("--runtime " + Quote(KqrtPath()) + " --output first " + objects_).status, 0);
  // The packed first serves as the run-time for second. Helper alone is a five-byte call and a
  // ret, so a dump of 6 code bytes proves that the old 57-byte payload is gone, and the section
  // count proves that none was added beside it.
  ASSERT_EQ(work_.Kqpack("--runtime first --output second " + Quote(work_.Path("helper.o"))).status, 0);
  EXPECT_EQ(work_.Run("readelf -SW second | grep -c ' \\.kq '").out, "1\n");
  CommandResult dump = work_.Kqpack("--dump second");
  EXPECT_NE(dump.out.find("code 6 bytes\n"), std::string::npos) << dump.out;
}

// The first object has 0xc bytes of code, with its weak f at 0xb, so the second object's f lands
// at 0xc and the call distance is 2. The common buf takes its size, 32, from the second object and
// its alignment, 8, from the first: after one byte of data it starts at 8 and ends at 40.
// Alignment 4 would give 36, size 16 would give 24.
TEST(KqpackSymbols, StrongDefinitionsWinAndCommonsTakeTheLargestSize) {
  Workspace work;
  std::string first = work.Assemble("first",
                                    ".globl start\nstart: mov buf, %eax\n call f\n ret\n .weak f\nf: ret\n"
                                    " .comm buf, 16, 8\n .data\n .byte 1\n");
  std::string second = work.Assemble("second", ".globl f\n.type f, @function\nf: nop\n ret\n .comm buf, 32, 4\n");
  ASSERT_EQ(work.Kqpack("--dat out " + Quote(first) + " " + Quote(second)).status, 0);
  std::vector<uint8_t> code = work.ReadBytes("out/code.dat");
  ASSERT_EQ(code.size(), 0xeu);
  EXPECT_EQ(WordAt(code, 6), 0xcu - 6 - 4);  // the strong f of the second object, not the weak one at 0xb
  CommandResult dump = work.Kqpack("--dump out");
  EXPECT_NE(dump.out.find("data 40 bytes\n"), std::string::npos) << dump.out;  // one byte, then buf at 8
  EXPECT_NE(dump.out.find("import kind 2 site 0x1 -> 0x8\n"), std::string::npos) << dump.out;
}

// Looks for single pieces of the dump instead of comparing it whole, because the site offsets
// depend on the code the compiler generates. The start symbol is still certain to be at 0, being
// the only function with a body.
TEST(KqpackC, CompiledApplicationUsesTheSdkHeader) {
  Workspace work;
  std::string object = work.CompileC("app", R"(
#include "kqrt.h"
KQ_STRING_CONSTANT(greeting, KQ_ENCODING_ASCII, "Hello");
double LibmCos(double x) KQ_LIBRARY_FUNCTION("libm.so.6", "cos");
void start(void) {
  KQString* s = RuntimeAddString(KQ_STRING(greeting), StringFromCString("!"));
  RuntimeUnlockString(s);
  (void)LibmCos(0.0);
}
)");
  ASSERT_EQ(work.Kqpack("--dat out " + Quote(object)).status, 0);
  std::string dump = work.Kqpack("--dump out").out;
  for (const char* line :
       {"count 0x40000000 \"Hello\"\n", " name StringFromCString mode 1 sites ", " name RuntimeAddString mode 1 sites ",
        " name RuntimeUnlockString mode 1 sites ", " name cos library libm.so.6 sites ", "symbol 0x0 start\n"})
    EXPECT_NE(dump.find(line), std::string::npos) << line << " missing from\n" << dump;
}

}  // namespace
}  // namespace kq::test
