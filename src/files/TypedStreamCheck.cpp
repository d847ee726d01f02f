/*
 * Reports a missing mechanism and returns false, so callers can stop before using it.
 */
#include "files/TypedStreamCheck.h"

#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {

bool CheckStreamMechanism(const RandomAccessMechanism* mechanism) {
  if (mechanism) return true;
  ReportFailure("Universal/FileStream", __LINE__, "mechanism");
  return false;
}

}  // namespace kq
