/*
 * Encodes the manifest's resources and options as flat records, one after another without a count,
 * so a reader goes on until the block ends.
 */
#include "ResourceBlocks.h"

namespace kq {

namespace {

// One byte holds the length, so the text must not exceed 255 bytes.
void PutShortText(Bytes& out, const std::string& text) {
  PutU8(out, uint8_t(text.size()));
  PutText(out, text);
}

}  // namespace

Bytes EncodeResources(const std::vector<ManifestResource>& resources) {
  Bytes block;
  for (const ManifestResource& resource : resources) {
    // The name "abc" counts as 4; 0 marks a resource without a name, which then gets no NUL
    // either.
    uint32_t nameLength = resource.name.empty() ? 0 : uint32_t(resource.name.size() + 1);  // with its NUL
    PutU32(block, resource.type);
    PutU16(block, resource.id);
    PutU32(block, nameLength);
    PutU32(block, uint32_t(resource.data.size()));
    PutBytes(block, resource.data);
    if (nameLength == 0) continue;
    PutText(block, resource.name);
    PutU8(block, 0);
  }
  return block;
}

Bytes EncodeOptions(const Manifest& manifest) {
  Bytes block;
  for (const ManifestIcon& icon : manifest.icons) {
    PutU8(block, kOptionIcon);
    PutU8(block, icon.width);
    PutU8(block, icon.height);
    // No size is written, so the pixels must be exactly width * height * 4 bytes.
    PutBytes(block, icon.pixels);
  }
  if (manifest.version) {
    const ManifestVersion& version = *manifest.version;
    PutU8(block, kOptionVersion);
    for (uint32_t number : version.numbers) PutU32(block, number);
    PutShortText(block, version.shortVersion);
    PutShortText(block, version.longVersion);
    PutShortText(block, version.packageInfo);
  }
  return block;
}

}  // namespace kq
