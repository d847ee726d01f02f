/*
 * Gives the function's own address back unchanged, nil included.
 */
#include "kernel/exceptions/ForeignCodeEntry.h"

namespace kq {

void* ForeignCodeEntry(void* function) { return function; }

}  // namespace kq
