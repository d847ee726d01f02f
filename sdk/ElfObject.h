// An i386 ELF relocatable object (from gcc -m32 -c or as --32), read
// defensively: every offset, size and index is checked before use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ByteWriter.h"

namespace kq {

// Values of the ELF format that the builder looks at.
namespace elf {
inline constexpr uint32_t kSectionProgbits = 1;
inline constexpr uint32_t kSectionSymtab = 2;
inline constexpr uint32_t kSectionRela = 4;
inline constexpr uint32_t kSectionNote = 7;
inline constexpr uint32_t kSectionNobits = 8;
inline constexpr uint32_t kSectionRel = 9;
inline constexpr uint32_t kFlagAlloc = 0x2;
inline constexpr uint32_t kFlagExecute = 0x4;
inline constexpr uint16_t kIndexUndefined = 0;
inline constexpr uint16_t kIndexReserved = 0xFF00;
inline constexpr uint16_t kIndexAbsolute = 0xFFF1;
inline constexpr uint16_t kIndexCommon = 0xFFF2;
inline constexpr uint8_t kBindLocal = 0;
inline constexpr uint8_t kTypeNone = 0;
inline constexpr uint8_t kTypeFunction = 2;
inline constexpr uint8_t kReloc32 = 1;
inline constexpr uint8_t kRelocPC32 = 2;
inline constexpr uint8_t kRelocPLT32 = 4;
inline constexpr uint8_t kRelocNone = 0;
}  // namespace elf

struct ElfSection {
  std::string name;
  uint32_t type = 0;
  uint32_t flags = 0;
  uint32_t offset = 0;
  uint32_t size = 0;
  uint32_t link = 0;
  uint32_t info = 0;
  uint32_t alignment = 0;
};

struct ElfSymbol {
  std::string name;
  uint32_t value = 0;
  uint32_t size = 0;
  uint8_t bind = 0;
  uint8_t type = 0;
  uint16_t section = 0;  // a section index or one of the reserved indexes

  bool IsDefined() const { return section != elf::kIndexUndefined; }
  bool IsLocal() const { return bind == elf::kBindLocal; }
};

struct ElfRelocation {
  uint32_t offset = 0;  // inside the target section
  uint32_t symbol = 0;  // index into the symbol table
  uint8_t type = 0;
};

// One SHT_REL or SHT_RELA section and the section it patches.
struct ElfRelocationSection {
  uint32_t sectionIndex = 0;
  uint32_t targetIndex = 0;
  bool withAddends = false;
  std::vector<ElfRelocation> entries;
};

struct ElfObject {
  std::string path;
  Bytes bytes;
  std::vector<ElfSection> sections;
  std::vector<ElfSymbol> symbols;
  std::vector<ElfRelocationSection> relocations;

  // The file bytes of a section (zeros for SHT_NOBITS).
  Bytes SectionBytes(uint32_t index) const;
};

// Throws a PackError naming the path when the bytes are not a well-formed
// little-endian 32-bit i386 relocatable object.
ElfObject ParseElfObject(const std::string& path, Bytes bytes);
ElfObject ReadElfObject(const std::string& path);

}  // namespace kq
