// The size of a load case: its full size divided by KQRT_LOAD_DIVISOR, which
// the sanitizer build sets to 10 (any value from 1 to 1000; else 1).
#pragma once

#include <cstdint>
#include <cstdlib>

namespace kq::test {

inline int32_t LoadScaled(int32_t fullSize) {
  const char* text = std::getenv("KQRT_LOAD_DIVISOR");
  const long divisor = text ? std::strtol(text, nullptr, 10) : 1;
  return divisor >= 1 && divisor <= 1000 ? fullSize / static_cast<int32_t>(divisor) : fullSize;
}

}  // namespace kq::test
