/*
 * Sorts a resource into a library path, an embedded library or neither, by its type and bytes.
 * Paths without a leading slash are put behind the application's folder, which
 * PluginApplicationFolder gives with its slash.
 */
#include "plugins/PluginResources.h"

#include <cstring>

#include "kernel/application/StartupArguments.h"

namespace kq {
namespace {

std::string Resolved(const std::string& path, const std::string& applicationFolder) {
  return !path.empty() && path[0] == '/' ? path : applicationFolder + path;
}

}  // namespace

PluginResource PluginResourceOf(const ResourceEntry& entry, const std::string& applicationFolder) {
  PluginResource resource;
  const auto* data = static_cast<const uint8_t*>(entry.data);
  if (!data) return resource;
  if (entry.type == kResourceTypePluginPath) {
    const auto* text = reinterpret_cast<const char*>(data);
    resource.kind = PluginResource::kExternal;
    // The text may fill the resource without a terminating NUL, so the entry's size bounds the
    // search for one.
    resource.path = Resolved(std::string(text, strnlen(text, entry.size)), applicationFolder);
  } else if (entry.type == kResourceTypePluginLibrary) {
    const uint32_t nameLength = entry.size > 0 ? data[0] : 0;
    // Size 0 is tested first because the unsigned subtraction would wrap. With size 10 and name
    // length 4, bytes 1 to 4 are the name and 5 bytes remain for the library.
    if (entry.size == 0 || entry.size - 1 < nameLength) {
      resource.kind = PluginResource::kDamaged;
      return resource;
    }
    resource.kind = PluginResource::kEmbedded;
    resource.name.assign(reinterpret_cast<const char*>(data + 1), nameLength);
    resource.path = Resolved(resource.name, applicationFolder);
    // This points into the resource's own data, which must outlive the result.
    resource.bytes = data + 1 + nameLength;
    resource.size = entry.size - 1 - nameLength;
  }
  return resource;
}

std::string PluginApplicationFolder() {
  const std::string executable = RuntimeArgumentZero();
  const size_t slash = executable.rfind('/');
  return slash == std::string::npos ? "" : executable.substr(0, slash + 1);
}

}  // namespace kq
