// Plug-in library files of any content, checked before the dynamic loader
// maps them: a file taken as fitting, when it is a 32-bit ELF object, has its
// program headers and every segment's bytes within the file.
#include <elf.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "FuzzInput.h"
#include "plugins/PluginLibraryExtentPosix.h"

namespace {

// One file for every input, emptied and filled anew.
int ScratchFile() {
  static std::FILE* file = std::tmpfile();
  return file ? fileno(file) : -1;
}

// Read the way the loader reads them, independently of the check.
bool SegmentsInside(const uint8_t* data, size_t size) {
  Elf32_Ehdr header;
  if (size < sizeof header) return true;
  std::memcpy(&header, data, sizeof header);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS32 ||
      header.e_phentsize != sizeof(Elf32_Phdr)) {
    return true;
  }
  if (uint64_t{header.e_phoff} + uint64_t{header.e_phnum} * sizeof(Elf32_Phdr) > size) return false;
  for (uint32_t i = 0; i < header.e_phnum; ++i) {
    Elf32_Phdr segment;
    std::memcpy(&segment, data + header.e_phoff + i * sizeof segment, sizeof segment);
    if (uint64_t{segment.p_offset} + segment.p_filesz > size) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int descriptor = ScratchFile();
  if (descriptor < 0 || ftruncate(descriptor, 0) != 0) return 0;
  if (size > 0 && pwrite(descriptor, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  FUZZ_CHECK(kq::PluginLibrarySegmentsFit(descriptor) == SegmentsInside(data, size));
  return 0;
}
