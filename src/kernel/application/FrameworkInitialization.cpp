/*
 * Tests the callback before the indirect call; the null path returns explicitly, so nothing is
 * called once ReportFailure comes back.
 */
#include "kernel/application/FrameworkInitialization.h"

#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/runtimeframework";

}  // namespace

void RunFrameworkInitialization(FrameworkCallback fpCallback) {
  if (!fpCallback) {
    ReportFailure(kSourcePath, 0, "fpCallback");
    return;
  }
  fpCallback();
}

}  // namespace kq
