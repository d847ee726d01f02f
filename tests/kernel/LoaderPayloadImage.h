// Payloads written byte by byte, and small ELF images carrying them, for the
// loader's tests and its fuzzing program.
#pragma once

#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kernel/loader/LoaderPayload.h"

namespace kq::test {

using Bytes = std::vector<uint8_t>;

inline void PutU8(Bytes& out, uint32_t value) { out.push_back(uint8_t(value)); }
inline void PutU16(Bytes& out, uint32_t value) {
  PutU8(out, value);
  PutU8(out, value >> 8);
}
inline void PutU32(Bytes& out, uint32_t value) {
  PutU16(out, value);
  PutU16(out, value >> 16);
}
inline void PutText(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }
inline void PutBytes(Bytes& out, const Bytes& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }
inline void StoreU32(Bytes& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(value >> (8 * i));
}
inline uint32_t LoadU32(const uint8_t* bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24;
}

// size bytes of fill whose words at the sites chain them in order, the last one ending the chain.
inline Bytes ChainedCode(uint32_t size, uint8_t fill, const std::vector<uint32_t>& sites) {
  Bytes code(size, fill);
  for (size_t i = 0; i < sites.size(); ++i) StoreU32(code, sites[i], i + 1 < sites.size() ? sites[i + 1] : 0);
  return code;
}

inline Bytes RuntimeImport(const std::string& name, uint8_t mode, uint32_t chainHead) {
  Bytes record{kImportRuntimeFunction, mode};
  PutU32(record, chainHead);
  PutU8(record, uint32_t(name.size()));
  PutText(record, name);
  PutU8(record, 0);
  return record;
}

inline Bytes LibraryImport(const std::string& function, const std::string& library, uint32_t chainHead) {
  Bytes record{kImportLibraryFunction};
  PutU32(record, chainHead);
  PutU8(record, uint32_t(function.size()));
  PutText(record, function);
  PutU8(record, 0);
  PutU8(record, uint32_t(library.size()));
  PutText(record, library);
  PutU8(record, 0);
  return record;
}

inline Bytes SiteImport(ImportRecordKind kind, uint32_t site) {
  Bytes record{kind};
  PutU32(record, site);
  return record;
}

// A string record with no buffer pointer, then its length byte, text and NUL.
inline Bytes StringConstant(const std::string& text) {
  Bytes record;
  for (uint32_t word : {0x40000000u, 0u, uint32_t(text.size()) + 5, uint32_t(text.size()), 0x600u}) {
    PutU32(record, word);
  }
  PutU8(record, uint32_t(text.size()));
  PutText(record, text);
  PutU8(record, 0);
  return record;
}

// nameLength 0 makes a typed record; a named one carries the name and its NUL.
inline Bytes ResourceRecordBytes(uint32_t type, uint16_t id, const std::string& data, const std::string& name = "") {
  Bytes record;
  PutU32(record, type);
  PutU16(record, id);
  PutU32(record, name.empty() ? 0 : uint32_t(name.size()) + 1);
  PutU32(record, uint32_t(data.size()));
  PutText(record, data);
  if (!name.empty()) {
    PutText(record, name);
    PutU8(record, 0);
  }
  return record;
}

inline Bytes IconOption(uint8_t width, uint8_t height, uint8_t fill) {
  Bytes record{kOptionIcon, width, height};
  record.insert(record.end(), size_t(width) * height * kIconBytesPerPixel, fill);
  return record;
}

inline Bytes VersionOption(const std::array<uint32_t, kVersionNumberCount>& numbers,
                           const std::array<std::string, 3>& texts) {
  Bytes record{kOptionVersion};
  for (uint32_t number : numbers) PutU32(record, number);
  for (const std::string& text : texts) {
    PutU8(record, uint32_t(text.size()));
    PutText(record, text);
  }
  return record;
}

inline Bytes SymbolsBlock(const std::vector<std::pair<uint32_t, std::string>>& symbols) {
  Bytes block, names;
  PutU32(block, uint32_t(symbols.size()));
  for (const auto& [offset, name] : symbols) {
    PutU32(block, offset);
    PutU32(block, uint32_t(names.size()));
    PutText(names, name);
    PutU8(names, 0);
  }
  PutBytes(block, names);
  return block;
}

struct PayloadParts {
  std::array<Bytes, kPayloadBlockCount> blocks;
};

// The six blocks, each a u32 size and its bytes.
inline Bytes SectionOf(const PayloadParts& payload) {
  Bytes section;
  for (const Bytes& block : payload.blocks) {
    PutU32(section, uint32_t(block.size()));
    PutBytes(section, block);
  }
  return section;
}

inline ByteView ViewOf(const Bytes& bytes) { return {bytes.data(), uint32_t(bytes.size())}; }

inline PayloadParts CodePayload(Bytes code, Bytes data, Bytes imports) {
  PayloadParts payload;
  payload.blocks[kBlockCode] = std::move(code);
  payload.blocks[kBlockData] = std::move(data);
  payload.blocks[kBlockImports] = std::move(imports);
  return payload;
}

inline PayloadBlocks BlocksOf(const PayloadParts& payload) {
  PayloadBlocks blocks;
  for (int i = 0; i < kPayloadBlockCount; ++i) blocks.blocks[i] = ViewOf(payload.blocks[i]);
  return blocks;
}

// A description made fit to name a test case.
inline std::string Identifier(const char* text) {
  std::string name;
  for (const char* c = text; *c; ++c) name += std::isalnum(uint8_t(*c)) ? *c : '_';
  return name;
}

constexpr uint32_t kElfHeaderSize = 52;
constexpr uint32_t kSectionHeaderSize = 40;

struct ImageSection {
  std::string name;
  Bytes contents;
};

// A 32-bit ELF image of the header, the sections' contents, the section name
// table and the section header table (the null section first, the name table
// last). offsets receives each given section's file offset.
inline Bytes ElfImage(const std::vector<ImageSection>& sections, std::vector<uint32_t>* offsets = nullptr) {
  Bytes image{0x7f, 'E', 'L', 'F', 1, 1, 1};
  image.resize(kElfHeaderSize, 0);
  std::vector<std::pair<uint32_t, uint32_t>> places;  // offset, size
  Bytes names{0};
  std::vector<uint32_t> nameOffsets;
  for (const ImageSection& section : sections) {
    places.push_back({uint32_t(image.size()), uint32_t(section.contents.size())});
    if (offsets) offsets->push_back(uint32_t(image.size()));
    PutBytes(image, section.contents);
    nameOffsets.push_back(uint32_t(names.size()));
    PutText(names, section.name);
    PutU8(names, 0);
  }
  nameOffsets.push_back(uint32_t(names.size()));
  PutText(names, ".shstrtab");
  PutU8(names, 0);
  places.push_back({uint32_t(image.size()), uint32_t(names.size())});
  PutBytes(image, names);

  const uint32_t count = uint32_t(sections.size()) + 2;
  StoreU32(image, 32, uint32_t(image.size()));
  image[46] = kSectionHeaderSize;
  image[48] = uint8_t(count);
  image[50] = uint8_t(count - 1);
  image.resize(image.size() + kSectionHeaderSize, 0);  // the null section
  for (size_t i = 0; i < places.size(); ++i) {
    Bytes header;
    PutU32(header, nameOffsets[i]);
    PutU32(header, 1);  // program bits
    PutU32(header, 0);
    PutU32(header, 0);
    PutU32(header, places[i].first);
    PutU32(header, places[i].second);
    header.resize(kSectionHeaderSize, 0);
    PutBytes(image, header);
  }
  return image;
}

}  // namespace kq::test
