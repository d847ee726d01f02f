#include "kernel/strings/ByteSearch.h"

#include <algorithm>
#include <cstring>

namespace kq {
namespace {

// The skip table pays for itself only when the pattern is not tiny and the text
// is well longer than it.
constexpr int32_t kSkipSearchMinimumPattern = 5;
constexpr int32_t kSkipSearchMinimumSlack = 81;

int32_t ScanForBytes(const uint8_t* text, int32_t textLength, const uint8_t* pattern, int32_t patternLength) {
  for (int32_t position = 0; position <= textLength - patternLength; ++position) {
    if (text[position] == pattern[0] && std::memcmp(text + position + 1, pattern + 1, patternLength - 1) == 0)
      return position;
  }
  return -1;
}

}  // namespace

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
  const uint8_t* from = haystack + start;
  if (needleLength >= kSkipSearchMinimumPattern && rest - needleLength >= kSkipSearchMinimumSlack) {
    int32_t position = BMHSearch(needle, needleLength, from, rest);
    return position < rest ? start + position : -1;
  }
  int32_t position = ScanForBytes(from, rest, needle, needleLength);
  return position < 0 ? -1 : start + position;
}

}  // namespace kq
