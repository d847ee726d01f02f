// Handing the planned resource and option records of a placed payload to the
// rest of the run-time. The blocks must stay allocated for the life of the process.
#pragma once

#include <vector>

#include "kernel/loader/LoaderPlan.h"

namespace kq {

// File offsets are counted from fileBase, where the block's first byte lies in the file.
void RegisterResources(const std::vector<ResourceRecord>& records, const uint8_t* block, uint32_t fileBase);

// Icons become the default window icons, last record first; the version
// record becomes the typed resource "VERS" 0; other records are reported.
void ApplyOptions(const std::vector<OptionRecord>& records, const uint8_t* block);

}  // namespace kq
