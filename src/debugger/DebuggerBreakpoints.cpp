/*
 * Sizes the breakpoint map from the loader's code block and sets or clears single bits in it; the
 * map must be created before a bit can change.
 */
#include "debugger/DebuggerBreakpoints.h"

#include <cstdlib>

#include "debugger/DebuggerState.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/loader/Loader.h"

namespace kq {

void DebuggerBreakpointsCreate() {
  gDebugger.codeBase = static_cast<const uint8_t*>(LoaderCodeBase());
  gDebugger.codeLength = LoaderCodeSize();
  gDebugger.dataBase = LoaderDataBase();
  std::free(gDebugger.breakpoints);
  // One map byte covers 32 code bytes, rounded up with one spare: 33 code bytes give 3 map bytes.
  gDebugger.breakpoints = static_cast<uint8_t*>(std::calloc((gDebugger.codeLength + 31) / 32 + 1, 1));
}

void DebuggerBreakpointSet(int64_t offset, bool on) {
  if (offset < 0 || offset >= gDebugger.codeLength || !gDebugger.breakpoints) {
    ReportFailure("DebuggerSupport", 0, "breakaddr >= 0 and breakaddr < sCodeSectionLength");
    return;
  }
  uint8_t& group = gDebugger.breakpoints[offset >> 5];
  // Offset 44 is group 11, so it falls in byte 1, bit 3.
  const uint8_t bit = static_cast<uint8_t>(1u << ((offset >> 2) & 7));
  group = static_cast<uint8_t>(on ? group | bit : group & ~bit);
}

}  // namespace kq
