#include "kernel/strings/ByteSearch.h"

#include <algorithm>
#include <cstring>

namespace kq {

int32_t BMHSearch(const uint8_t* pattern, int32_t patternLength, const uint8_t* text, int32_t textLength) {
  const int32_t m = patternLength;
  if (m <= 0) return 0;
  if (m > textLength) return textLength;
  int32_t skip[256];
  std::fill(skip, skip + 256, m);
  for (int32_t i = 1; i <= m; ++i) skip[pattern[i - 1]] = m - i;
  // i walks the text and j the pattern, both from the end of the window backwards.
  int32_t i = m - 1;
  int32_t j = m - 1;
  for (;;) {
    if (text[i] == pattern[j]) {
      if (j == 0) return i;
      --i;
      --j;
      continue;
    }
    i += std::max(skip[text[i]], m - j);
    j = m - 1;
    if (i >= textLength) return textLength;
  }
}

int32_t FindBytesFrom(int32_t start, const uint8_t* haystack, int32_t haystackLength, const uint8_t* needle,
                      int32_t needleLength) {
  start = std::max(start, 0);
  if (!haystack || haystackLength <= 0) return -1;
  if (!needle || needleLength <= 0) return start;
  int32_t rest = haystackLength - std::min(start, haystackLength);
  if (rest == 0 || rest < needleLength) return -1;
  // The C library's search stays linear whatever the pattern; the skip search
  // above can take the text's length times the pattern's.
  const void* found = memmem(haystack + start, rest, needle, needleLength);
  return found ? static_cast<int32_t>(static_cast<const uint8_t*>(found) - haystack) : -1;
}

}  // namespace kq
