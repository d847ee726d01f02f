// The 32-bit text-encoding numbers carried by every string.
#pragma once

#include <cstdint>

namespace kq {

using TextEncodingCode = uint32_t;

constexpr TextEncodingCode kEncodingMacRoman = 0x0;
constexpr TextEncodingCode kEncodingUTF16 = 0x100;
constexpr TextEncodingCode kEncodingLatin1 = 0x201;
constexpr TextEncodingCode kEncodingASCII = 0x600;
constexpr TextEncodingCode kEncodingUnspecified = 0xFFFF;
constexpr TextEncodingCode kEncodingUTF8 = 0x08000100;
constexpr TextEncodingCode kEncodingUTF32 = 0x0C000100;
constexpr TextEncodingCode kEncodingUTF32LE = 0x0D000100;
constexpr TextEncodingCode kEncodingUTF32BE = 0x0E000100;
constexpr TextEncodingCode kEncodingUTF16BE = 0x10000100;
constexpr TextEncodingCode kEncodingUTF16LE = 0x14000100;

// The Unicode family: low 16 bits in 0x100..0x1FF.
inline bool IsUnicodeFamily(TextEncodingCode code) { return (code & 0xFFFF) >= 0x100 && (code & 0xFFFF) <= 0x1FF; }
// The UTF-16 range of the string code's own tests: the whole code in 0x100..0x1FF.
inline bool IsUTF16Code(TextEncodingCode code) { return code >= 0x100 && code <= 0x1FF; }

}  // namespace kq
