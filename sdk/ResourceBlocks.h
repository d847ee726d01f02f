// The resources and options blocks, written from the manifest.
#pragma once

#include "ByteWriter.h"
#include "Manifest.h"

namespace kq {

Bytes EncodeResources(const std::vector<ManifestResource>& resources);

// Icons in manifest order, then the version record when there is one.
Bytes EncodeOptions(const Manifest& manifest);

}  // namespace kq
