// The hashes behind VariantHash. Values that VariantEqual calls equal hash
// alike within a family: a whole number hashes as its low 32 bits whatever
// type holds it, and text hashes its upper-cased UTF-8 form whatever its
// encoding.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/strings/StringRecord.h"
#include "lang/BoxedClasses.h"

namespace kq {

// The first word rotated left by 16, XORed with each further word from the last back.
uint32_t WordHash(const void* bytes, uint32_t byteCount);
// A whole value: the word hash of its low 32 bits in two's complement, which
// is that word rotated, so no two such words share a hash.
inline uint32_t WholeNumberHash(uint32_t low32) { return (low32 << 16) | (low32 >> 16); }
// Whole values as WholeNumberHash; others the word hash of the Double's 8 bytes; every NaN alike.
uint32_t NumberHash(double value);
// h * 31 + each byte as a signed 8-bit value, over the upper-cased UTF-8 form; nil and empty give 0.
uint32_t TextHash(TULOstring text);
// TextHash read in place, without a copy or a call that could raise, for text
// that is its own UTF-8 form: UTF-8, and ASCII alone in an encoding that
// agrees with UTF-8 over ASCII. False for any other text, which must be
// converted to be hashed.
bool TextHashInPlace(TULOstring text, uint32_t* hash);

// Sets the function of the definition's Operator_Hash method.
void AttachBoxedHash(ObjectDefinition* definition, BoxedKind kind);

}  // namespace kq
