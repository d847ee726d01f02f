#include <cstdlib>

#include "lang/Numeric.h"

namespace kq {

// The product of two scaled values needs up to 128 bits before it is scaled
// back; it is formed exactly in four 32-bit words, then divided word by word.
Currency RuntimeMulCurrency(Currency a, Currency b) {
  const bool negative = (a < 0) != (b < 0);
  const uint64_t x = a < 0 ? 0 - static_cast<uint64_t>(a) : static_cast<uint64_t>(a);
  const uint64_t y = b < 0 ? 0 - static_cast<uint64_t>(b) : static_cast<uint64_t>(b);
  const uint64_t xLow = x & 0xFFFFFFFFu, xHigh = x >> 32, yLow = y & 0xFFFFFFFFu, yHigh = y >> 32;
  const uint64_t lowLow = xLow * yLow, lowHigh = xLow * yHigh, highLow = xHigh * yLow, highHigh = xHigh * yHigh;
  const uint64_t middle = (lowLow >> 32) + (lowHigh & 0xFFFFFFFFu) + (highLow & 0xFFFFFFFFu);
  const uint64_t upper = highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32);
  const uint32_t words[4] = {static_cast<uint32_t>(upper >> 32), static_cast<uint32_t>(upper),
                             static_cast<uint32_t>(middle), static_cast<uint32_t>(lowLow)};
  uint64_t quotient = 0;
  uint64_t remainder = 0;
  for (uint32_t word : words) {
    const uint64_t part = (remainder << 32) | word;
    quotient = (quotient << 32) | (part / kCurrencyScale);
    remainder = part % kCurrencyScale;
  }
  return static_cast<Currency>(negative ? 0 - quotient : quotient);
}

Currency RuntimeDivCurrency(Currency a, Currency b) {
  if (b == 0) return int64_t{std::rand()} * kCurrencyScale;
  // Extended precision keeps every Int64 exact before the division.
  return TruncateToInt64(static_cast<long double>(a) / b * kCurrencyScale);
}

}  // namespace kq
