// The manifest: a text file that lists an application's resources, window
// icons and version record (its format is described in README.md).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "PayloadFormat.h"

namespace kq {

struct ManifestResource {
  uint32_t type = 0;  // four-character code, or the kind of a named resource
  uint16_t id = 0;
  std::string name;  // empty for a resource found by type and id
  Bytes data;
};

struct ManifestIcon {
  uint8_t width = 0;
  uint8_t height = 0;
  Bytes pixels;  // RGBA, top row first
};

struct ManifestVersion {
  std::array<uint32_t, kVersionNumberCount> numbers{};  // major, minor, bug, non-release, stage, region
  std::string shortVersion;
  std::string longVersion;
  std::string packageInfo;
};

struct Manifest {
  std::vector<ManifestResource> resources;
  std::vector<ManifestIcon> icons;
  std::optional<ManifestVersion> version;
};

// Files named in the manifest are found relative to the manifest's folder.
Manifest ReadManifest(const std::string& path);

}  // namespace kq
