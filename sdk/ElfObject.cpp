/*
 * Turns the bytes of an i386 relocatable file into lists of sections, symbols and relocations.
 * ElfParser moves the bytes into its object first and fills the lists by reading back from them,
 * so section offsets keep pointing into the bytes the result carries. The stages run in a fixed
 * order: symbols need the section list for their names, and relocations are checked against the
 * symbols. The first rule broken throws a PackError that starts with the path, so a caller gets a
 * complete object or none.
 */
#include "ElfObject.h"

#include <cstring>
#include <utility>

#include "ByteReader.h"
#include "FileBytes.h"
#include "PackError.h"

namespace kq {

namespace {

constexpr size_t kHeaderSize = 52;
constexpr uint32_t kSectionHeaderSize = 40;
constexpr uint32_t kSymbolSize = 16;
constexpr uint32_t kRelSize = 8;
constexpr uint32_t kRelaSize = 12;
constexpr uint16_t kTypeRelocatable = 1;
constexpr uint16_t kMachine386 = 3;

class ElfParser {
 public:
  ElfParser(const std::string& path, Bytes bytes) {
    object_.path = path;
    object_.bytes = std::move(bytes);
  }

  // Moves the object out at the end, so a parser can be used once.
  ElfObject Parse() {
    CheckIdentity();
    ReadSections();
    ReadSymbols();
    ReadRelocations();
    return std::move(object_);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const { throw PackError(object_.path + ": " + what); }

  // Relies on the caller for bounds: the header's offsets lie below the 52 bytes CheckIdentity
  // requires, and a symbol's lie in its 16-byte entry.
  uint16_t U16At(size_t offset) const { return uint16_t(object_.bytes[offset] | (object_.bytes[offset + 1] << 8)); }
  uint32_t U32At(size_t offset) const { return LoadU32(object_.bytes, offset, object_.path); }

  // Both values come from 32-bit fields or small products, so their sum can't wrap at 64 bits.
  bool FitsInFile(uint64_t offset, uint64_t size) const { return offset + size <= object_.bytes.size(); }

  void CheckIdentity() const {
    const Bytes& b = object_.bytes;
    // The literal is split because E is a hex digit and would otherwise be read as part of the
    // \x7f escape.
    if (b.size() < 4 || std::memcmp(b.data(),
                                    "\x7f"
                                    "ELF",
                                    4) != 0)
      Fail("not an ELF file");
    // Comes after the magic test, so a short file of another kind is reported as not ELF rather
    // than truncated.
    if (b.size() < kHeaderSize) Fail("the ELF header is truncated");
    if (b[4] != 1) Fail("not a 32-bit ELF object (compile with -m32 or assemble with --32)");
    if (b[5] != 1) Fail("not a little-endian ELF object");
    if (U16At(16) != kTypeRelocatable) Fail("not a relocatable object (ELF type " + std::to_string(U16At(16)) + ")");
    if (U16At(18) != kMachine386) Fail("not an i386 object (machine " + std::to_string(U16At(18)) + ")");
  }

  void ReadSections() {
    uint32_t tableOffset = U32At(32);
    uint16_t entrySize = U16At(46);
    uint16_t count = U16At(48);
    uint16_t namesIndex = U16At(50);
    if (count == 0) Fail("has no section header table");
    if (entrySize != kSectionHeaderSize) Fail("unexpected section header size " + std::to_string(entrySize));
    if (!FitsInFile(tableOffset, uint64_t(count) * kSectionHeaderSize))
      Fail("the section header table lies outside the file");
    if (namesIndex >= count) Fail("the section name table index is out of range");
    std::vector<uint32_t> nameOffsets;
    for (uint32_t i = 0; i < count; ++i) {
      size_t at = tableOffset + i * kSectionHeaderSize;
      nameOffsets.push_back(U32At(at));
      object_.sections.push_back(SectionAt(at, i));
    }
    // Names can be looked up only once the name table's own header is known.
    for (uint32_t i = 0; i < count; ++i) object_.sections[i].name = NameAt(namesIndex, nameOffsets[i]);
  }

  ElfSection SectionAt(size_t at, uint32_t index) const {
    ElfSection section;
    section.type = U32At(at + 4);
    section.flags = U32At(at + 8);
    section.offset = U32At(at + 16);
    section.size = U32At(at + 20);
    section.link = U32At(at + 24);
    section.info = U32At(at + 28);
    section.alignment = U32At(at + 32);
    // A NOBITS section takes no room in the file, so its size may exceed what the file holds.
    if (section.type != elf::kSectionNobits && index != 0 && !FitsInFile(section.offset, section.size))
      Fail("section " + std::to_string(index) + " lies outside the file");
    return section;
  }

  // The offset may point into the middle of an entry: in a table holding a NUL and then .rel.text,
  // offset 1 gives .rel.text and 5 gives .text.
  std::string NameAt(uint32_t tableIndex, uint32_t offset) const {
    if (tableIndex >= object_.sections.size()) Fail("a string table index is out of range");
    const ElfSection& table = object_.sections[tableIndex];
    if (table.type == elf::kSectionNobits || offset >= table.size) Fail("a name lies outside its string table");
    const uint8_t* start = object_.bytes.data() + table.offset + offset;
    // The search stops at the table's end, so a name can't run on into the bytes after it.
    const void* end = std::memchr(start, 0, table.size - offset);
    if (!end) Fail("a name in a string table is not terminated");
    return std::string(reinterpret_cast<const char*>(start), static_cast<const uint8_t*>(end) - start);
  }

  uint32_t SymbolTableIndex() const {
    // Index 0 stands for none, as section 0 is reserved in ELF.
    uint32_t found = 0;
    for (uint32_t i = 0; i < object_.sections.size(); ++i) {
      if (object_.sections[i].type != elf::kSectionSymtab) continue;
      if (found != 0) Fail("has more than one symbol table");
      found = i;
    }
    return found;
  }

  void ReadSymbols() {
    symbolTable_ = SymbolTableIndex();
    // An object without a symbol table is accepted here, but RelocationsOf rejects it if it has
    // relocation sections.
    if (symbolTable_ == 0) return;
    const ElfSection& table = object_.sections[symbolTable_];
    if (table.size % kSymbolSize != 0) Fail("the symbol table size is not a multiple of 16");
    for (uint32_t at = table.offset; at < table.offset + table.size; at += kSymbolSize)
      object_.symbols.push_back(SymbolAt(at, table.link));
  }

  ElfSymbol SymbolAt(size_t at, uint32_t namesIndex) const {
    ElfSymbol symbol;
    symbol.name = NameAt(namesIndex, U32At(at));
    symbol.value = U32At(at + 4);
    symbol.size = U32At(at + 8);
    // One byte holds both fields: 0x12 gives bind 1 and type 2, a function.
    symbol.bind = object_.bytes[at + 12] >> 4;
    symbol.type = object_.bytes[at + 12] & 0xF;
    symbol.section = U16At(at + 14);
    // Reserved indexes aren't positions in the section list, so absolute and common symbols skip
    // the range check below.
    bool reserved = symbol.section >= elf::kIndexReserved;
    if (reserved && symbol.section != elf::kIndexAbsolute && symbol.section != elf::kIndexCommon)
      Fail("symbol '" + symbol.name + "' has an unsupported section index");
    if (!reserved && symbol.section >= object_.sections.size())
      Fail("symbol '" + symbol.name + "' refers to a missing section");
    return symbol;
  }

  void ReadRelocations() {
    for (uint32_t i = 0; i < object_.sections.size(); ++i) {
      const ElfSection& section = object_.sections[i];
      if (section.type == elf::kSectionRel || section.type == elf::kSectionRela)
        object_.relocations.push_back(RelocationsOf(i));
    }
  }

  ElfRelocationSection RelocationsOf(uint32_t index) const {
    const ElfSection& section = object_.sections[index];
    ElfRelocationSection result;
    result.sectionIndex = index;
    result.targetIndex = section.info;
    result.withAddends = section.type == elf::kSectionRela;
    uint32_t entrySize = result.withAddends ? kRelaSize : kRelSize;
    // Symbol numbers mean something only in the table that was read, so a section linked to
    // another one is refused.
    if (section.link != symbolTable_ || symbolTable_ == 0) Fail(section.name + " does not use the symbol table");
    if (section.info == 0 || section.info >= object_.sections.size()) Fail(section.name + " patches a missing section");
    if (section.size % entrySize != 0) Fail(section.name + " has a partial entry");
    for (uint32_t at = section.offset; at < section.offset + section.size; at += entrySize) {
      // The second word packs the symbol above the low 8 bits: 0x00000502 is symbol 5, type 2. A
      // RELA entry's third word, the addend, isn't kept; withAddends records that there was one.
      ElfRelocation entry{U32At(at), U32At(at + 4) >> 8, uint8_t(U32At(at + 4))};
      if (entry.symbol >= object_.symbols.size()) Fail(section.name + " refers to a missing symbol");
      result.entries.push_back(entry);
    }
    return result;
  }

  ElfObject object_;
  uint32_t symbolTable_ = 0;
};

}  // namespace

Bytes ElfObject::SectionBytes(uint32_t index) const {
  const ElfSection& section = sections[index];
  // Builds zeros, since a NOBITS section has no bytes in the file. The caller must pass an index
  // below sections.size().
  if (section.type == elf::kSectionNobits) return Bytes(section.size, 0);
  return Bytes(bytes.begin() + section.offset, bytes.begin() + section.offset + section.size);
}

ElfObject ParseElfObject(const std::string& path, Bytes bytes) { return ElfParser(path, std::move(bytes)).Parse(); }

ElfObject ReadElfObject(const std::string& path) { return ParseElfObject(path, ReadFileBytes(path)); }

}  // namespace kq
