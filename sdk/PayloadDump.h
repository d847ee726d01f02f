// A readable listing of a payload's records, one per line: block sizes,
// imports with their sites, symbols, resources and options.
#pragma once

#include <string>

#include "Payload.h"

namespace kq {

// Throws a PackError when a block does not hold well-formed records.
std::string DumpPayload(const Payload& payload);

}  // namespace kq
