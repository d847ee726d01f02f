/*
 * Checks the planning that turns the raw blocks of a payload into records before anything is
 * linked. For imports, PlanWith builds a payload, runs PlanImports over it and reads the records
 * back through ImportReader, so a test can compare kinds, names and patch sites. The resources,
 * options and symbols blocks each have a planner of their own that fills a vector with offsets
 * into the block. Tables of damaged blocks, made by cutting or overwriting valid ones, must be
 * refused with a message that names the fault.
 */
#include <gtest/gtest.h>

#include "kernel/LoaderPayloadImage.h"
#include "kernel/loader/LoaderImportRecords.h"
#include "kernel/loader/LoaderPlan.h"
#include "kernel/loader/RelocEntry.h"
#include "support/AssertRecorder.h"

namespace kq {
namespace {

using namespace test;

// 32 bytes of code whose words at 4, 12 and 20 chain 4 -> 12 -> 20 -> end.
Bytes ChainCode() { return ChainedCode(32, 0x90, {4, 12, 20}); }

// The plan's names view the payload, which it therefore keeps; its records
// are read back in order.
struct Planned {
  PayloadParts payload;
  bool ok = false;
  std::string error;
  ImportPlan plan;
  std::vector<ImportRecord> records;

  // Collects the sites in the order ForEachSite visits them, which for a run-time function is the
  // order of its chain through the code.
  std::vector<uint32_t> Sites(size_t record) const {
    std::vector<uint32_t> sites;
    ForEachSite(plan, records[record], [&](uint32_t site) { sites.push_back(site); });
    return sites;
  }
};

// The payload is stored in the result before planning, because the plan views the blocks there and
// not the arguments. After a refusal the loop condition stops the reader before its first record,
// so records stays empty and a test must check ok before it indexes them.
Planned PlanWith(const Bytes& imports, const Bytes& code = ChainCode(), const Bytes& data = {}) {
  Planned planned;
  planned.payload = CodePayload(code, data, imports);
  planned.ok = PlanImports(BlocksOf(planned.payload), &planned.plan, &planned.error);
  ImportReader reader(planned.plan);
  for (ImportRecord record; planned.ok && reader.Next(&record);) planned.records.push_back(record);
  return planned;
}

// Puts the parts one after another with nothing between them, so a record starts at the summed
// size of those before it.
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes joined;
  for (const Bytes& part : parts) PutBytes(joined, part);
  return joined;
}

TEST(LoaderPlan, ImportRecordsOfEveryKindInOrder) {
  Bytes code = ChainCode();
  // The filler 0x90 would otherwise be read here as a data offset far outside the block.
  StoreU32(code, 28, 0);  // a string constant at data offset 0
  // The three bytes 0, 6 and 0xFF are kinds that yield no record and take one byte each, so seven
  // parts give six records. The sites 0, 4, 12, 20, 24 and 28 are four bytes wide and must not
  // overlap; a further record would have only the words at 8 and 16 left.
  const Planned planned =
      PlanWith(Join({RuntimeImport("StringLen", 1, 4), Bytes{0, 6, 0xFF}, RuntimeImport("Unused", 0, 0),
                     LibraryImport("puts", "libc.so.6", 0), SiteImport(kImportDataAddress, 0),
                     SiteImport(kImportCodeAddress, 24), SiteImport(kImportStringConstant, 28)}),
               code, StringConstant("hi"));
  ASSERT_TRUE(planned.ok) << planned.error;
  ASSERT_EQ(6u, planned.records.size());
  EXPECT_EQ(kImportRuntimeFunction, planned.records[0].kind);
  EXPECT_TRUE(planned.records[0].relative);
  EXPECT_EQ("StringLen", planned.records[0].name);
  EXPECT_EQ((std::vector<uint32_t>{4, 12, 20}), planned.Sites(0));
  EXPECT_FALSE(planned.records[1].relative);
  EXPECT_TRUE(planned.Sites(1).empty());  // chain 0: no site, record still consumed whole
  EXPECT_EQ("Unused", planned.records[1].name);
  EXPECT_EQ("puts", planned.records[2].name);
  EXPECT_EQ("libc.so.6", planned.records[2].library);
  EXPECT_EQ(kImportDataAddress, planned.records[3].kind);
  EXPECT_EQ(std::vector<uint32_t>{0}, planned.Sites(3));
  EXPECT_EQ(std::vector<uint32_t>{24}, planned.Sites(4));
  EXPECT_EQ(kImportStringConstant, planned.records[5].kind);
  EXPECT_EQ(0u, planned.records[5].stringRecord);
}

TEST(LoaderPlan, ModesOtherThanOneAreAbsolute) {
  for (uint8_t mode : {0, 2, 255}) {
    const Planned planned = PlanWith(RuntimeImport("StringLen", mode, 4));
    // Stops the test on a refusal, since records would then be empty and records[0] out of bounds.
    ASSERT_TRUE(planned.ok) << planned.error;
    EXPECT_FALSE(planned.records[0].relative) << int(mode);
  }
}

// Planning finds the export each run-time function's name links to, ignoring
// case and ending the name at its first NUL, so that linking reads no name
// again; it reports nothing and opens no library, which linking does.
TEST(LoaderPlan, RuntimeFunctionsFindTheirExportsInRecordOrder) {
  const Planned planned = PlanWith(Join({RuntimeImport("stringlen", 1, 4), LibraryImport("open_it", "libkqrt-missing-one.so.1", 0),
                                         Bytes{0, 6, 0xFF}, SiteImport(kImportCodeAddress, 28), RuntimeImport("NoSuchExport", 0, 0),
                                         RuntimeImport(std::string("RUNTIMELOCKSTRING\0Tail", 22), 0, 0)}));
  ASSERT_TRUE(planned.ok) << planned.error;
  ASSERT_EQ(5u, planned.records.size());
  // Without this check a missing export would make the comparison below pass with null on both
  // sides.
  ASSERT_NE(nullptr, RelocEntryFindFirst("StringLen"));
  EXPECT_EQ(RelocEntryFindFirst("StringLen"), planned.records[0].exported);
  EXPECT_EQ(nullptr, planned.records[1].exported);
  EXPECT_EQ(nullptr, planned.records[2].exported);
  EXPECT_EQ(nullptr, planned.records[3].exported);
  ASSERT_NE(nullptr, RelocEntryFindFirst("RuntimeLockString"));
  EXPECT_EQ(RelocEntryFindFirst("RuntimeLockString"), planned.records[4].exported);
  // Each run-time function takes a place in the list, found or not: stringlen, NoSuchExport with
  // null, and RUNTIMELOCKSTRING. The library function and the code address take none.
  EXPECT_EQ(3u, planned.plan.runtimeExports.size());
  EXPECT_TRUE(test::Asserts().reports.empty());
}

// Names are UTF-8 texts; what follows a NUL is no part of them.
TEST(LoaderPlan, NamesOfEveryScriptAreText) {
  // The first name has characters of two, three and four bytes. In the second, 0xFF and 0x01 would
  // be refused if they were not behind the NUL; its length of 12 is given because a plain literal
  // would end at that NUL. The literals are split before "e" and "c", which are hex digits and
  // would otherwise extend the escape in front of them.
  const Planned planned =
      PlanWith(Join({RuntimeImport("Gr\xC3\xB6\xC3\x9F" "e\xE6\xB7\xB1\xF0\x9F\x98\x80", 1, 4),
                     RuntimeImport(std::string("StringLen\0\xFF\x01", 12), 0, 0),
                     LibraryImport("\xC3\xA9" "crire", "libc.so.6", 0)}));
  ASSERT_TRUE(planned.ok) << planned.error;
  EXPECT_EQ(3u, planned.records.size());
}

TEST(LoaderPlan, BlocksOfNoRecordsFindNothing) {
  // An empty block is valid, and so is one made up only of bytes whose kind yields no record.
  for (const Bytes& imports : {Bytes{}, Bytes{0, 6, 0xFF, 0}}) {
    const Planned planned = PlanWith(imports);
    ASSERT_TRUE(planned.ok) << planned.error;
    EXPECT_TRUE(planned.records.empty());
    EXPECT_TRUE(planned.plan.runtimeExports.empty());
  }
}

// A refusal after records were resolved leaves the code as it was.
TEST(LoaderPlan, RefusalAfterResolvedRecordsPatchesNothing) {
  // The two functions are valid, and the third record fails: a site is four bytes wide, so 28 is
  // the last that fits into 32 bytes of code and 29 would end one byte past it.
  const Planned planned =
      PlanWith(Join({RuntimeImport("StringLen", 1, 4), RuntimeImport("RuntimeLockString", 0, 0), SiteImport(kImportCodeAddress, 29)}));
  EXPECT_FALSE(planned.ok);
  EXPECT_NE(std::string::npos, planned.error.find("site 29 lies outside")) << planned.error;
  EXPECT_EQ(ChainCode(), planned.payload.blocks[kBlockCode]);
}

// what names the test and also selects the code in CodeFor, so renaming a case can change the code
// it runs on without any compile error.
struct BadImports {
  const char* what;
  Bytes imports;
  const char* message;
};

class DamagedImports : public testing::TestWithParam<BadImports> {};

// The chain code, looping or grown past the first 32 bytes where a case needs it.
Bytes CodeFor(const std::string& what) {
  Bytes code = ChainCode();
  StoreU32(code, 28, 0);
  // The chain now runs 4, 12, 20 and back to 4, where following it without a record of visited
  // sites would never end.
  if (what == "chain that loops") StoreU32(code, 20, 4);
  // With 64 bytes of code the sites 30 and 32 both lie inside, so the refusal can only come from
  // their overlap at bytes 32 and 33.
  if (what == "sites across a word of claims") code.resize(64, 0);
  return code;
}

TEST_P(DamagedImports, AreRefusedBeforeAnythingIsPatched) {
  const Planned planned = PlanWith(GetParam().imports, CodeFor(GetParam().what), StringConstant("hi"));
  EXPECT_FALSE(planned.ok);
  EXPECT_NE(std::string::npos, planned.error.find(GetParam().message)) << planned.error;
}

// Works on its own copy and drops bytes from the end. drop must not exceed the record's size, or
// the subtraction wraps to a huge size.
Bytes Cut(Bytes record, size_t drop) {
  record.resize(record.size() - drop);
  return record;
}

// A site record is five bytes, a kind and a word, so the second of two starts at byte 5. Site
// 0xFFFFFFFE plus 4 wraps to 2 in 32 bits and must still be refused. The chain from 12 also claims
// 20 to 23, which site 22 hits. The string case reads the filler at site 0, 0x90909090, as data
// offset 2425393296. Among the names, 0x80 alone is a continuation byte without a start, and ED A0
// 80 encodes a surrogate, which UTF-8 forbids; a backslash is doubled in the message so that
// escapes stay unambiguous.
INSTANTIATE_TEST_SUITE_P(
    Loader, DamagedImports,
    testing::Values(
        BadImports{"runtime function cut", Cut(RuntimeImport("StringLen", 1, 4), 1), "at byte 0 of the imports block"},
        BadImports{"runtime header cut", Cut(RuntimeImport("", 1, 4), 3), "runs past the end"},
        BadImports{"library name cut", Cut(LibraryImport("puts", "libc.so.6", 4), 1), "runs past the end"},
        BadImports{"library header cut", Bytes{kImportLibraryFunction, 4, 0}, "runs past the end"},
        BadImports{"site cut", Join({Bytes{0}, Bytes{kImportDataAddress, 0, 0, 0}}), "at byte 1"},
        BadImports{"site outside the code", SiteImport(kImportCodeAddress, 29), "site 29 lies outside"},
        BadImports{"huge site", SiteImport(kImportCodeAddress, 0xFFFFFFFE), "lies outside"},
        BadImports{"chain leaving the code", RuntimeImport("StringLen", 1, 30), "site 30 lies outside"},
        BadImports{"chain that loops", RuntimeImport("StringLen", 1, 4), "site 4 overlaps another site or loops"},
        BadImports{"two records on one site",
                   Join({RuntimeImport("StringLen", 1, 12), SiteImport(kImportDataAddress, 22)}), "site 22 overlaps"},
        BadImports{"sites across a word of claims",
                   Join({SiteImport(kImportDataAddress, 30), SiteImport(kImportCodeAddress, 32)}), "site 32 overlaps"},
        BadImports{"site patched twice", Join({SiteImport(kImportDataAddress, 0), SiteImport(kImportCodeAddress, 0)}),
                   "at byte 5"},
        BadImports{"string outside the data", Join({SiteImport(kImportStringConstant, 0)}),
                   "data offset 2425393296 lies outside"},
        // Names reach messages and dialogs: one that is not text is damage,
        // shown escaped.
        BadImports{"runtime name of ill-formed UTF-8", RuntimeImport("\xFF\xFF\xFFItemInitializer", 1, 4),
                   "at byte 0 of the imports block: the name \"\\xFF\\xFF\\xFFItemInitializer\" is not text"},
        BadImports{"runtime name cut inside a character", RuntimeImport("Gr\xC3", 1, 4), "\"Gr\\xC3\" is not text"},
        BadImports{"runtime name with a control character", RuntimeImport("Item\x1B[2J\\", 1, 4),
                   "\"Item\\x1B[2J\\\\\" is not text"},
        BadImports{"library function name not text", LibraryImport("pu\x80ts", "libc.so.6", 4),
                   "\"pu\\x80ts\" is not text"},
        BadImports{"library name not text", LibraryImport("puts", "libc\xED\xA0\x80.so", 4),
                   "\"libc\\xED\\xA0\\x80.so\" is not text"}),
    [](const testing::TestParamInfo<BadImports>& info) { return Identifier(info.param.what); });

// The code word at site 4 holds the data offset of the record, and four bytes of padding put that
// record at 4 instead of 0, so that the offset has to be applied. With "abc" the text and its NUL
// end exactly at the end of the block, the tightest fit that is accepted.
TEST(LoaderPlan, StringConstantTextMustFitTheDataBlockUnlessItHasABuffer) {
  Bytes code(8, 0);
  StoreU32(code, 4, 4);  // the record at data offset 4
  Bytes data(4, 0);
  PutBytes(data, StringConstant("abc"));
  Planned fits = PlanWith(SiteImport(kImportStringConstant, 4), code, data);
  EXPECT_TRUE(fits.ok) << fits.error;

  Bytes tooLong = data;
  StoreU32(tooLong, 4 + 12, 4);  // length 4: the NUL would lie past the block
  Planned past = PlanWith(SiteImport(kImportStringConstant, 4), code, tooLong);
  EXPECT_FALSE(past.ok);
  EXPECT_NE(std::string::npos, past.error.find("text of the string constant at data offset 4")) << past.error;

  // The length of 4 refused above stays in place and now passes: a text is measured against the
  // data block only while this word is zero.
  StoreU32(tooLong, 4 + 4, 0x1234);  // a buffer of its own: the text is elsewhere
  EXPECT_TRUE(PlanWith(SiteImport(kImportStringConstant, 4), code, tooLong).ok);

  // From offset 4 a block of 23 bytes leaves 19, too few for the fixed part of the record, so this
  // is refused before any text is looked at.
  Planned header = PlanWith(SiteImport(kImportStringConstant, 4), code, Bytes(23, 0));
  EXPECT_NE(std::string::npos, header.error.find("data offset 4 lies outside")) << header.error;
}

// A header takes 14 bytes and the data follows it. "hello" therefore lies at 14 and ends at 19,
// where the second record starts, with its data at 19 + 14 = 33 and its name behind the data. The
// last record shows that a resource without data is accepted.
TEST(LoaderPlan, ResourceRecordsTypedAndNamed) {
  const Bytes block =
      Join({ResourceRecordBytes(FourCharCode("TEXT"), 128, "hello"), ResourceRecordBytes(1, 0, "ab", "Read Me"),
            ResourceRecordBytes(FourCharCode("DATA"), 7, "")});
  std::vector<ResourceRecord> records;
  std::string error;
  ASSERT_TRUE(PlanResources(ViewOf(block), &records, &error)) << error;
  ASSERT_EQ(3u, records.size());
  EXPECT_EQ(uint32_t(FourCharCode("TEXT")), records[0].type);
  EXPECT_EQ(128, records[0].id);
  EXPECT_FALSE(records[0].named);
  EXPECT_EQ(14u, records[0].dataOffset);
  EXPECT_EQ(5u, records[0].size);
  EXPECT_TRUE(records[1].named);
  EXPECT_EQ(19u + 14, records[1].dataOffset);
  EXPECT_STREQ("Read Me", reinterpret_cast<const char*>(block.data() + records[1].nameOffset));
  EXPECT_EQ(0u, records[2].size);
}

// Runs one block planner and keeps only its verdict.
using BlockCheck = bool (*)(ByteView block, std::string* error);

// Takes the planner as a template argument, not as a parameter, so that planners with different
// record types all become functions of the one BlockCheck type and fit into the same table.
template <typename Record, bool (*Plan)(ByteView, std::vector<Record>*, std::string*)>
bool Check(ByteView block, std::string* error) {
  std::vector<Record> records;
  return Plan(block, &records, error);
}

struct BadBlock {
  const char* what;
  BlockCheck check;
  Bytes block;
  const char* message;
};

// Overwrites four bytes in a copy; at + 4 must not exceed the size of the block.
Bytes WithWord(Bytes bytes, size_t at, uint32_t value) {
  StoreU32(bytes, at, value);
  return bytes;
}

// One test body serves three tables. The prefix given to each table keeps the test names unique,
// as "name without NUL" occurs for both resources and symbols.
class DamagedBlock : public testing::TestWithParam<BadBlock> {};

TEST_P(DamagedBlock, IsRefusedWithAReason) {
  std::string error;
  EXPECT_FALSE(GetParam().check(ViewOf(GetParam().block), &error));
  EXPECT_NE(std::string::npos, error.find(GetParam().message)) << error;
}

std::string BlockCaseName(const testing::TestParamInfo<BadBlock>& info) { return Identifier(info.param.what); }

constexpr BlockCheck kResources = &Check<ResourceRecord, &PlanResources>;
constexpr BlockCheck kOptions = &Check<OptionRecord, &PlanOptions>;
constexpr BlockCheck kSymbols = &Check<SymbolRecord, &PlanSymbols>;

// The word at 10 is the data size. It is read as signed, so 0xFFFFFFFF is reported as -1, and 2 is
// one more than the single byte "x". Setting the word at 6 to 4 leaves the NUL of "name" out. A
// header of 14 bytes and one byte of data put the second record at byte 15.
INSTANTIATE_TEST_SUITE_P(
    Resources, DamagedBlock,
    testing::Values(
        BadBlock{"header cut", kResources, Cut(ResourceRecordBytes(FourCharCode("TEXT"), 1, ""), 1),
                 "header runs past"},
        BadBlock{"negative size", kResources,
                 WithWord(ResourceRecordBytes(FourCharCode("TEXT"), 1, "x"), 10, 0xFFFFFFFF),
                 "data size -1 does not fit"},
        BadBlock{"size past the block", kResources, WithWord(ResourceRecordBytes(FourCharCode("TEXT"), 1, "x"), 10, 2),
                 "data size 2 does not fit"},
        BadBlock{"name past the block", kResources, Cut(ResourceRecordBytes(1, 0, "x", "name"), 1), "NUL-terminated"},
        BadBlock{"name without NUL", kResources, WithWord(ResourceRecordBytes(1, 0, "x", "name"), 6, 4),
                 "NUL-terminated"},
        BadBlock{"second record cut", kResources,
                 Join({ResourceRecordBytes(FourCharCode("TEXT"), 1, "x"), Bytes{1, 2, 3}}), "record at byte 15"}),
    BlockCaseName);

// An icon is a kind, a width and a height of one byte each, then four bytes per pixel: 3 by 3
// needs 36, and the cut leaves 35. Cutting four bytes from a version with empty texts removes
// their three NULs and the last byte of the numbers; the other cut removes only the NUL after
// "cd".
INSTANTIATE_TEST_SUITE_P(
    Options, DamagedBlock,
    testing::Values(BadBlock{"icon size cut", kOptions, Bytes{kOptionIcon, 1}, "icon size runs past"},
                    BadBlock{"icon pixels cut", kOptions, Cut(IconOption(3, 3, 0), 1), "pixels run past"},
                    BadBlock{"icon of no pixels", kOptions, Bytes{kOptionIcon, 0, 5}, "has no pixels"},
                    BadBlock{"version numbers cut", kOptions, Cut(VersionOption({}, {"", "", ""}), 4),
                             "version record runs past"},
                    BadBlock{"version text cut", kOptions, Cut(VersionOption({}, {"a", "b", "cd"}), 1),
                             "version record runs past"}),
    BlockCaseName);

// An entry takes eight bytes, so 0x20000000 entries would need 2^32 bytes, which wraps to 0 in 32
// bits and would seem to fit. "a" and its NUL are two bytes, which makes 2 the first name offset
// outside the names.
INSTANTIATE_TEST_SUITE_P(
    Symbols, DamagedBlock,
    testing::Values(BadBlock{"count cut", kSymbols, Bytes{1, 0}, "count runs past"},
                    BadBlock{"too many entries", kSymbols, WithWord(SymbolsBlock({{0, "a"}}), 0, 0x20000000),
                             "536870912 entries do not fit"},
                    BadBlock{"name outside", kSymbols, WithWord(SymbolsBlock({{0, "a"}}), 8, 2), "NUL-terminated"},
                    BadBlock{"name without NUL", kSymbols, Cut(SymbolsBlock({{0, "ab"}}), 1), "NUL-terminated"}),
    BlockCaseName);

// The first icon fills bytes 0 to 10, with its eight pixel bytes at 3. The unknown kind at 11 is
// kept as a record, and its offset is that of the kind byte itself. The version starts at 12 and
// its offset 13 is already past the kind; its length is 24 bytes of numbers plus "1.2", "" and
// "pkg" with their NULs.
TEST(LoaderPlan, OptionRecords) {
  const Bytes block = Join({IconOption(2, 1, 0x11), Bytes{0}, VersionOption({1, 2, 3, 4, 5, 6}, {"1.2", "", "pkg"}),
                            Bytes{7}, IconOption(1, 1, 0x22)});
  std::vector<OptionRecord> records;
  std::string error;
  ASSERT_TRUE(PlanOptions(ViewOf(block), &records, &error)) << error;
  ASSERT_EQ(5u, records.size());
  EXPECT_EQ(OptionRecord::kIcon, records[0].kind);
  EXPECT_EQ(2, records[0].width);
  EXPECT_EQ(1, records[0].height);
  EXPECT_EQ(3u, records[0].offset);
  EXPECT_EQ(8u, records[0].length);
  EXPECT_EQ(OptionRecord::kUnknown, records[1].kind);
  EXPECT_EQ(11u, records[1].offset);
  EXPECT_EQ(OptionRecord::kVersion, records[2].kind);
  EXPECT_EQ(13u, records[2].offset);
  EXPECT_EQ(24u + 4 + 1 + 4, records[2].length);
  EXPECT_EQ(OptionRecord::kUnknown, records[3].kind);
  EXPECT_EQ(OptionRecord::kIcon, records[4].kind);
}

// The planned name offset counts from the start of the block, so block.data() plus it is a
// NUL-terminated name. A wholly empty block is accepted although it has no count, whereas two
// bytes of a count are refused.
TEST(LoaderPlan, SymbolRecords) {
  const Bytes block = SymbolsBlock({{0, "start"}, {16, "helper"}});
  std::vector<SymbolRecord> records;
  std::string error;
  ASSERT_TRUE(PlanSymbols(ViewOf(block), &records, &error)) << error;
  ASSERT_EQ(2u, records.size());
  EXPECT_EQ(16u, records[1].codeOffset);
  EXPECT_STREQ("helper", reinterpret_cast<const char*>(block.data() + records[1].nameOffset));
  EXPECT_TRUE(PlanSymbols(ByteView{}, &records, &error));
}

}  // namespace
}  // namespace kq
