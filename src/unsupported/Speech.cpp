/*
 * Converts the value to text and releases that text unspoken.
 */
#include "unsupported/Speech.h"

#include "lang/VariantConvert.h"

namespace kq {

void RuntimeSpeak(RuntimeObjectHeader* value) { StringRelease(VariantToString(value)); }

}  // namespace kq
