#include "lang/Date.h"

namespace kq {

int32_t DateCompare(DateObject* a, DateObject* b) {
  if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
  // A date that names the later of two moments its wall-clock time shows
  // compares by its moment; elsewhere the moments keep the wall-clock order.
  int64_t leftMoment = 0, rightMoment = 0;
  if (a->imp && b->imp && (a->imp->NamesLaterMoment() || b->imp->NamesLaterMoment()) &&
      a->imp->SystemTime(&leftMoment) && b->imp->SystemTime(&rightMoment)) {
    return leftMoment < rightMoment ? -1 : leftMoment > rightMoment ? 1 : 0;
  }
  const double left = dateTotalSecondsGetter(a, 0);
  const double right = dateTotalSecondsGetter(b, 0);
  // NaN on either side compares equal.
  if (left < right) return -1;
  if (left > right) return 1;
  return 0;
}

}  // namespace kq
