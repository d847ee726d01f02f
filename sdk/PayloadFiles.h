// The payload as six loose files in one folder.
#pragma once

#include <string>

#include "Payload.h"

namespace kq {

// Creates the folder when it is missing.
void WritePayloadFiles(const std::string& folder, const Payload& payload);

// A missing file is an empty block, as the loader has it.
Payload ReadPayloadFiles(const std::string& folder);

}  // namespace kq
