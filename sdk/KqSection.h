// The payload as the ".kq" section of a run-time executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Payload.h"

namespace kq {

// The section's content: each block as a u32 size and its bytes, in block order.
Bytes EncodeKqSection(const Payload& payload);

// The file offset of the first section named exactly ".kq", found through the
// section header table as the loader finds it; nothing when there is none.
std::optional<uint32_t> FindKqSection(const Bytes& executable, const std::string& path);

Payload ReadKqPayload(const std::string& executablePath);

// Writes a copy of the run-time executable carrying the payload (replacing a
// payload it already carries) and checks that the copy reads back the same.
void AttachKqSection(const std::string& runtimePath, const std::string& outputPath, const Payload& payload);

}  // namespace kq
