/*
 * Resolves a frame's return address to a symbol, setting all outputs before the first check so
 * that a false result leaves them defined.
 */
#include "kernel/exceptions/FrameSymbolLookup.h"

#include "kernel/loader/Loader.h"

namespace kq {

bool FrameSymbolLookup(const StackFrame* frame, TULOstring* name, uint32_t* offset, uint8_t** returnAddress) {
  *name = nullptr;
  *offset = 0;
  *returnAddress = frame->returnAddress;
  if (!frame->link || !frame->returnAddress) return false;
  LookupSymbolForAddress(frame->returnAddress, name, offset);
  return InCompiledCode(frame->returnAddress);
}

}  // namespace kq
