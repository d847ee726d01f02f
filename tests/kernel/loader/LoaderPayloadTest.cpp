/*
 * Checks how payload blocks are found in and read from an ELF image built in memory. Known blocks
 * go into a section through SectionOf and into a file through ElfImage; a test may then overwrite
 * bytes of that file before ReadPayloadFromImage reads a view of it. The result keeps two failures
 * apart: kAbsent when no payload is found, kDamaged when the file's tables or its payload section
 * are broken, with the reason in the error text.
 */
#include <gtest/gtest.h>

#include "kernel/loader/LoaderPayload.h"
#include "kernel/LoaderPayloadImage.h"

namespace kq {
namespace {

using namespace test;

// Block i holds i + 1 bytes of the value 0xA0 + i, so block 2 is three bytes of 0xA2: a block read
// from a wrong place or with a wrong size cannot equal the expected one.
PayloadParts SixBlocks() {
  PayloadParts payload;
  for (int i = 0; i < kPayloadBlockCount; ++i) payload.blocks[i] = Bytes(size_t(i) + 1, uint8_t(0xA0 + i));
  return payload;
}

std::string Text(const ByteView& view) { return std::string(reinterpret_cast<const char*>(view.bytes), view.size); }

struct SectionCase {
  std::vector<std::string> names;  // the payload section is the one named ".kq", if any
  PayloadSearch expected;
};

class PayloadSectionSearch : public testing::TestWithParam<SectionCase> {};

TEST_P(PayloadSectionSearch, FindsOnlyTheSectionNamedExactly) {
  const Bytes section = SectionOf(SixBlocks());
  std::vector<ImageSection> sections;
  for (const std::string& name : GetParam().names) {
    // The other sections hold four bytes of 9. Read as a block size they give 0x09090909, far past
    // the section, so picking a wrong section cannot pass for success.
    sections.push_back({name, name == ".kq" ? section : Bytes{9, 9, 9, 9}});
  }
  std::vector<uint32_t> offsets;
  const Bytes image = ElfImage(sections, &offsets);
  PayloadBlocks blocks;
  std::string error;
  ASSERT_EQ(GetParam().expected, ReadPayloadFromImage(ViewOf(image), &blocks, &error)) << error;
  if (GetParam().expected != PayloadSearch::kFound) return;
  // Text copies the bytes while the temporary SixBlocks() still lives; keeping the view beyond
  // this statement would leave it dangling.
  for (int i = 0; i < kPayloadBlockCount; ++i) EXPECT_EQ(Text(ViewOf(SixBlocks().blocks[i])), Text(blocks.blocks[i]));
  size_t index = 0;
  while (GetParam().names[index] != ".kq") ++index;
  // Four blocks of 1 to 4 bytes and five size words precede the resources.
  EXPECT_EQ(offsets[index] + 1 + 2 + 3 + 4 + 5 * 4, blocks.resourcesFileBase);
}

// ".kqx" and ".k" catch a comparison that stops at the shorter name, and the case with ".kqx" in
// front shows that the search goes on after a near match.
INSTANTIATE_TEST_SUITE_P(
    Loader, PayloadSectionSearch,
    testing::Values(SectionCase{{".kq"}, PayloadSearch::kFound},
                    SectionCase{{".text", ".data", ".rodata", ".comment", ".kq"}, PayloadSearch::kFound},
                    SectionCase{{".kqx", ".kq", ".bss"}, PayloadSearch::kFound},
                    SectionCase{{".kqx"}, PayloadSearch::kAbsent}, SectionCase{{".k"}, PayloadSearch::kAbsent},
                    SectionCase{{}, PayloadSearch::kAbsent}));

TEST(LoaderPayload, FilesThatAreNotElf32AreNotSearched) {
  PayloadBlocks blocks;
  std::string error;
  Bytes image = ElfImage({{".kq", SectionOf(SixBlocks())}});
  image[4] = 2;  // 64-bit
  EXPECT_EQ(PayloadSearch::kAbsent, ReadPayloadFromImage(ViewOf(image), &blocks, &error));
  const Bytes script{'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h'};
  EXPECT_EQ(PayloadSearch::kAbsent, ReadPayloadFromImage(ViewOf(script), &blocks, &error));
  EXPECT_EQ(PayloadSearch::kAbsent, ReadPayloadFromImage(ByteView{}, &blocks, &error));
}

// damage edits the finished image, given the file offset of its payload section, and message is a
// part of the error that must result.
struct DamageCase {
  const char* what;
  void (*damage)(Bytes& image, uint32_t payloadOffset);
  const char* message;
};

class DamagedImage : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedImage, IsRefusedWithAReason) {
  std::vector<uint32_t> offsets;
  Bytes image = ElfImage({{".text", {0x90}}, {".kq", SectionOf(SixBlocks())}}, &offsets);
  GetParam().damage(image, offsets[1]);
  PayloadBlocks blocks;
  std::string error;
  EXPECT_EQ(PayloadSearch::kDamaged, ReadPayloadFromImage(ViewOf(image), &blocks, &error));
  EXPECT_NE(std::string::npos, error.find(GetParam().message)) << error;
}

uint32_t TableOffset(const Bytes& image) { return LoadU32(image.data() + 32); }
uint32_t HeaderOf(const Bytes& image, uint32_t index) { return TableOffset(image) + index * kSectionHeaderSize; }

// Header 0 is the empty one ELF requires, so .text is 1, .kq is 2 and the name table 3. Within a
// header the file offset is at 16 and the size at 20. An offset of 0xFFFFFFF0 plus the payload's
// size wraps in 32 bits, which a plain sum would let through. The last case leaves 18 bytes, three
// blocks with their sizes, so the fourth size is missing.
INSTANTIATE_TEST_SUITE_P(
    Loader, DamagedImage,
    testing::Values(
        DamageCase{"table past the end",
                   [](Bytes& image, uint32_t) { StoreU32(image, 32, uint32_t(image.size()) - 8); },
                   "section header table lies outside"},
        DamageCase{"headers too small", [](Bytes& image, uint32_t) { image[46] = 20; }, "too small"},
        DamageCase{"name table index", [](Bytes& image, uint32_t) { image[50] = 9; }, "name table is not among"},
        DamageCase{"name table past the end",
                   [](Bytes& image, uint32_t) { StoreU32(image, HeaderOf(image, 3) + 20, 0x7FFFFFFF); },
                   "section name table lies outside"},
        DamageCase{"section past the end",
                   [](Bytes& image, uint32_t) { StoreU32(image, HeaderOf(image, 2) + 16, 0xFFFFFFF0); },
                   "payload section lies outside"},
        DamageCase{"block past the section",
                   [](Bytes& image, uint32_t payload) { StoreU32(image, payload + 4 + 1, 1000); },
                   "data block (1000 bytes) runs past"},
        DamageCase{"section cut short",
                   [](Bytes& image, uint32_t) { StoreU32(image, HeaderOf(image, 2) + 20, 1 + 2 + 3 + 4 * 3); },
                   "ends before the size of its symbols block"}),
    [](const testing::TestParamInfo<DamageCase>& info) { return Identifier(info.param.what); });

// The name offset is the first word of a section header. 0xFFFFFFFE plus the four bytes of ".kq"
// and its NUL wraps to 2, so the bound must hold without that sum; the section then counts as
// unnamed, not as damage.
TEST(LoaderPayload, NameOffsetsOutsideTheNameTableMatchNothing) {
  Bytes image = ElfImage({{".kq", SectionOf(SixBlocks())}});
  StoreU32(image, HeaderOf(image, 1), 0xFFFFFFFE);
  PayloadBlocks blocks;
  std::string error;
  EXPECT_EQ(PayloadSearch::kAbsent, ReadPayloadFromImage(ViewOf(image), &blocks, &error));
}

}  // namespace
}  // namespace kq
