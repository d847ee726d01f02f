// Exact byte-sequence search: the Boyer-Moore-Horspool search other string
// functions share, and a search from an offset in linear time.
#pragma once

#include <cstdint>

namespace kq {

// Position of the first occurrence of the pattern in the text, or textLength
// when there is none; 0 for an empty pattern.
int32_t BMHSearch(const uint8_t* pattern, int32_t patternLength, const uint8_t* text, int32_t textLength);

// Position of the first occurrence at or after start (below 0 counts as 0), or
// -1. An empty haystack gives -1; an empty needle gives start; a start at or
// beyond the end, or a rest shorter than the needle, gives -1. Nil buffers are
// empty.
int32_t FindBytesFrom(int32_t start, const uint8_t* haystack, int32_t haystackLength, const uint8_t* needle,
                      int32_t needleLength);

}  // namespace kq
