/*
 * Compares the end of the program header table, then the end of each segment's bytes, with the
 * size of the open file.
 */
#include "plugins/PluginLibraryExtentPosix.h"

#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "kernel/platform/ReadAtPosix.h"

namespace kq {
namespace {

bool IsElf32(const Elf32_Ehdr& header) {
  return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == ELFCLASS32 &&
         header.e_phentsize == sizeof(Elf32_Phdr);
}

}  // namespace

bool PluginLibrarySegmentsFit(int descriptor) {
  struct stat64 status;
  Elf32_Ehdr header;
  if (fstat64(descriptor, &status) != 0 || ReadAt(descriptor, &header, sizeof header, 0) != sizeof header ||
      !IsElf32(header)) {
    return true;
  }
  const uint64_t fileSize = static_cast<uint64_t>(status.st_size);
  // Summed in 64 bits, since 32 would wrap: an offset of 0xFFFFFFF0 with two 32-byte headers ends
  // at 0x100000030, not at 0x30.
  const uint64_t tableEnd = uint64_t{header.e_phoff} + uint64_t{header.e_phnum} * sizeof(Elf32_Phdr);
  if (tableEnd > fileSize) return false;
  std::vector<Elf32_Phdr> segments(header.e_phnum);
  const size_t tableBytes = segments.size() * sizeof(Elf32_Phdr);
  if (ReadAt(descriptor, segments.data(), tableBytes, header.e_phoff) != tableBytes) return false;
  for (const Elf32_Phdr& segment : segments) {
    // Counts p_filesz, not p_memsz: the memory beyond a segment's file bytes is zero-filled and
    // needs nothing from the file.
    if (uint64_t{segment.p_offset} + segment.p_filesz > fileSize) return false;
  }
  return true;
}

}  // namespace kq
