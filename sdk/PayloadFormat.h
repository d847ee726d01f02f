// The binary layout of an application payload, shared by whatever writes a
// payload and whatever loads one. All numbers are little-endian.
#pragma once

#include <cstdint>

namespace kq {

// The ELF section of the run-time executable that carries the payload.
inline constexpr char kPayloadSectionName[] = ".kq";

// Six blocks, each a u32 size and its bytes, in this order inside the section.
enum PayloadBlock : int { kBlockCode, kBlockData, kBlockImports, kBlockSymbols, kBlockResources, kBlockOptions };
inline constexpr int kPayloadBlockCount = 6;

// The loose files that stand in for the section, by block.
inline constexpr const char* kPayloadFileNames[kPayloadBlockCount] = {"code.dat",    "data.dat", "import.dat",
                                                                      "symbols.dat", "rsrc.dat", "options.dat"};

inline constexpr const char* kPayloadBlockNames[kPayloadBlockCount] = {"code",    "data",      "imports",
                                                                       "symbols", "resources", "options"};

// Imports block: each record opens with one of these bytes; other bytes stand alone.
enum ImportRecordKind : uint8_t {
  kImportRuntimeFunction = 1,  // u8 mode, u32 chain head, u8 n, name, NUL
  kImportDataAddress = 2,      // u32 site: data base added to the word there
  kImportCodeAddress = 3,      // u32 site: code base added to the word there
  kImportLibraryFunction = 4,  // u32 chain head, u8 n, function, NUL, u8 m, library, NUL
  kImportStringConstant = 5,   // u32 site: the word there is the data offset of a string record
};

// Mode of a runtime-function import; every other value means an absolute address.
inline constexpr uint8_t kImportModeRelative = 1;
inline constexpr uint8_t kImportModeAbsolute = 0;

// A fix-up chain: the word at each site holds the code offset of the next site; 0 ends it.
inline constexpr uint32_t kChainEnd = 0;

// The longest name a length byte can announce.
inline constexpr uint32_t kMaxImportNameLength = 255;

// A string constant in the data block: the 20-byte string record, then length byte, text, NUL.
inline constexpr uint32_t kStringRecordSize = 20;
inline constexpr uint32_t kStringRecordBufferSizeExtra = 5;  // buffer size = length + 5

// Options block: each record opens with one of these bytes.
enum OptionRecordKind : uint8_t {
  kOptionIcon = 1,     // u8 width, u8 height, width*height*4 RGBA bytes, top row first
  kOptionVersion = 2,  // six u32, then three strings each a length byte and UTF-8 bytes
};
inline constexpr int kVersionNumberCount = 6;
inline constexpr uint32_t kIconBytesPerPixel = 4;

// Resources block: records of u32 type, u16 id, i32 name length (NUL included, 0 for a
// resource found by type and id), i32 data size, the data, then the name.
// Types are four-character codes, the first character the most significant byte.
constexpr uint32_t FourCharCode(const char* code) {
  return (uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) | (uint32_t(uint8_t(code[2])) << 8) |
         uint32_t(uint8_t(code[3]));
}

}  // namespace kq
