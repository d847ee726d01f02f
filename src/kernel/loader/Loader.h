// The loader of the compiled application: reads the payload from the
// executable's own file (or the loose files beside it), places and links the
// code, hands over resources and options, calls the code's first byte and runs
// the shutdown tasks when it returns.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

// A payload that is missing or damaged ends the process with status 1 and a
// one-line message on standard error.
void LoadApplication(const char* executablePath);

void* LoaderCodeBase();
uint32_t LoaderCodeSize();
void* LoaderDataBase();

// The name of the nearest symbol at or below a code address and the distance
// from it. Without a symbols block: name nil, distance 0, false. For an
// address outside the code, or no symbols: false, outputs untouched. Either
// output may be nil.
bool LookupSymbolForAddress(const void* address, TULOstring* name, uint32_t* distance);

}  // namespace kq
