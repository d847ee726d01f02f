#include "lang/Date.h"

namespace kq {

int32_t DateCompare(DateObject* a, DateObject* b) {
  if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
  const double left = dateTotalSecondsGetter(a, 0);
  const double right = dateTotalSecondsGetter(b, 0);
  // NaN on either side compares equal.
  if (left < right) return -1;
  if (left > right) return 1;
  return 0;
}

}  // namespace kq
