/*
 * Finds the payload section in an ELF image and cuts it into blocks without copying a byte. The
 * search goes from the file header to the section table, then to the section name table, and
 * compares names until one matches; the matching section is then split by its size words. Each
 * offset read from the file is checked with Holds before it is followed, so the order of the steps
 * matters. The resulting views point into the image and last only as long as it does.
 */
#include <cstring>

#include "kernel/loader/LoaderPayload.h"

namespace kq {
namespace {

// ELF32 header and section header fields the search reads.
constexpr uint32_t kElfHeaderSize = 52;
constexpr uint8_t kElfClass32 = 1;
constexpr uint32_t kSectionTableOffsetAt = 32;
constexpr uint32_t kSectionEntrySizeAt = 46;
constexpr uint32_t kSectionCountAt = 48;
constexpr uint32_t kSectionNamesIndexAt = 50;
constexpr uint32_t kSectionNameAt = 0;
constexpr uint32_t kSectionOffsetAt = 16;
constexpr uint32_t kSectionSizeAt = 20;
constexpr uint32_t kSectionFieldsEnd = 24;
constexpr uint32_t kSectionNameBytes = sizeof kPayloadSectionName;  // the NUL too: ".kqx" is another section

constexpr uint8_t kElfMagic[] = {0x7F, 'E', 'L', 'F'};

// The length test comes first, as it also covers the fixed header fields that FindPayloadHeader
// reads without checks of its own.
bool IsElf32(ByteView image) {
  return image.Holds(0, kElfHeaderSize) && std::memcmp(image.bytes, kElfMagic, sizeof kElfMagic) == 0 &&
         image.U8(sizeof kElfMagic) == kElfClass32;
}

// Lets a caller set the message and return the result in one statement.
PayloadSearch Damaged(std::string* error, const std::string& text) {
  *error = text;
  return PayloadSearch::kDamaged;
}

// A section's place in the file, checked to lie inside it.
PayloadSearch SectionBytes(ByteView image, uint32_t header, const char* what, ByteView* section, uint32_t* fileOffset,
                           std::string* error) {
  // These reads are unchecked: the header must come from a table that FindPayloadHeader has found
  // to lie inside the file, with entries of at least kSectionFieldsEnd bytes.
  uint32_t offset = image.U32(header + kSectionOffsetAt);
  uint32_t size = image.U32(header + kSectionSizeAt);
  if (!image.Holds(offset, size)) return Damaged(error, std::string("the ") + what + " lies outside the file");
  *section = image.Sub(offset, size);
  *fileOffset = offset;
  return PayloadSearch::kFound;
}

// The header of the payload section, or 0 when there is none.
PayloadSearch FindPayloadHeader(ByteView image, uint32_t* found, std::string* error) {
  const uint32_t tableOffset = image.U32(kSectionTableOffsetAt);
  const uint32_t entrySize = image.U16(kSectionEntrySizeAt);
  const uint32_t count = image.U16(kSectionCountAt);
  const uint32_t namesIndex = image.U16(kSectionNamesIndexAt);
  if (count == 0) return PayloadSearch::kAbsent;
  // Entries may be larger than the fields read here, and the loop steps by the file's own entry
  // size; smaller ones would let reads run past the table.
  if (entrySize < kSectionFieldsEnd) return Damaged(error, "the section headers are too small");
  // Once this holds, tableOffset + i * entrySize stays within the file's 32-bit size for each i
  // below count, so the sums below cannot wrap.
  if (!image.Holds(tableOffset, uint64_t(count) * entrySize)) {
    return Damaged(error, "the section header table lies outside the file");
  }
  if (namesIndex >= count) return Damaged(error, "the section name table is not among the sections");
  ByteView names;
  uint32_t namesFileOffset = 0;
  PayloadSearch search =
      SectionBytes(image, tableOffset + namesIndex * entrySize, "section name table", &names, &namesFileOffset, error);
  if (search != PayloadSearch::kFound) return search;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t header = tableOffset + i * entrySize;
    const uint32_t nameOffset = image.U32(header + kSectionNameAt);
    // A name offset too close to the end of the name table, or beyond it, counts as no match and
    // not as damage.
    if (names.Holds(nameOffset, kSectionNameBytes) &&
        std::memcmp(names.bytes + nameOffset, kPayloadSectionName, kSectionNameBytes) == 0) {
      *found = header;
      return PayloadSearch::kFound;
    }
  }
  return PayloadSearch::kAbsent;
}

// Blocks lie back to back, each after its 4-byte size and without padding: if the first size is 3,
// its bytes are at 4 to 6 and the next size word is at 7, which is why sizes are read unaligned.
PayloadSearch SplitBlocks(ByteView section, uint32_t sectionFileOffset, PayloadBlocks* blocks, std::string* error) {
  uint32_t cursor = 0;
  for (int which = 0; which < kPayloadBlockCount; ++which) {
    const std::string name = kPayloadBlockNames[which];
    if (!section.Holds(cursor, 4)) return Damaged(error, "the payload ends before the size of its " + name + " block");
    const uint32_t size = section.U32(cursor);
    cursor += 4;
    if (!section.Holds(cursor, size)) {
      return Damaged(error,
                     "the " + name + " block (" + std::to_string(size) + " bytes) runs past the end of the payload");
    }
    blocks->blocks[which] = section.Sub(cursor, size);
    // Turns a place in the section into a place in the file: with the section at 1000 and the
    // cursor at 40, the base is 1040.
    if (which == kBlockResources) blocks->resourcesFileBase = sectionFileOffset + cursor;
    cursor += size;
  }
  // Bytes left over after the last block are ignored.
  return PayloadSearch::kFound;
}

}  // namespace

PayloadSearch ReadPayloadFromImage(ByteView image, PayloadBlocks* blocks, std::string* error) {
  // A file of another format is not an error; the answer kAbsent lets PayloadSource::Read go on to
  // the loose files.
  if (!IsElf32(image)) return PayloadSearch::kAbsent;
  uint32_t header = 0;
  PayloadSearch search = FindPayloadHeader(image, &header, error);
  if (search != PayloadSearch::kFound) return search;
  ByteView section;
  uint32_t sectionFileOffset = 0;
  search = SectionBytes(image, header, "payload section", &section, &sectionFileOffset, error);
  if (search != PayloadSearch::kFound) return search;
  return SplitBlocks(section, sectionFileOffset, blocks, error);
}

}  // namespace kq
