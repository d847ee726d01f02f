// Byte-level views of an in-memory stream for the typed stream tests.
#pragma once

#include <string>
#include <vector>

#include "files/MechanismFileHandle.h"

namespace kq::test {

// Everything written so far; the stream's position is left at its end.
inline std::vector<uint8_t> StreamBytes(FileHandle& stream) {
  const int64_t position = stream.Position();
  std::vector<uint8_t> bytes(static_cast<size_t>(stream.Length()));
  stream.SetPosition(0);
  uint32_t got = 0;
  if (!bytes.empty()) stream.Read(bytes.data(), static_cast<uint32_t>(bytes.size()), &got);
  stream.SetPosition(position);
  return bytes;
}

// A stream holding the given bytes, positioned at its start.
inline void FillStream(FileHandle& stream, const std::vector<uint8_t>& bytes) {
  if (!bytes.empty()) stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  stream.SetPosition(0);
}

}  // namespace kq::test
