#include <cstdlib>

#include "lang/Numeric.h"

namespace kq {

Currency RuntimeMulCurrency(Currency a, Currency b) { return RuntimeMulSInt64(a, b) / kCurrencyScale; }

Currency RuntimeDivCurrency(Currency a, Currency b) {
  if (b == 0) return int64_t{std::rand()} * kCurrencyScale;
  // Extended precision keeps every Int64 exact before the division.
  return TruncateToInt64(static_cast<long double>(a) / b * kCurrencyScale);
}

}  // namespace kq
