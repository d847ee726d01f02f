// The six blocks of an application payload, indexed by PayloadBlock.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "PayloadFormat.h"

namespace kq {

struct Payload {
  std::array<Bytes, kPayloadBlockCount> blocks;
};

// Links the objects (in order: the first code byte is the entry) and adds the manifest's resources and options.
Payload BuildPayload(const std::vector<std::string>& objectPaths, const std::optional<std::string>& manifestPath);

}  // namespace kq
