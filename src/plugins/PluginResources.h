// The plug-in libraries that an application carries among its resources: a
// "KQPx" resource names a library file by path, a "KQPl" resource holds the
// library itself after a length byte and its name.
#pragma once

#include <cstdint>
#include <string>

#include "kernel/resources/ResourceManager.h"

namespace kq {

constexpr uint32_t kResourceTypePluginPath = 0x4B515078;     // 'KQPx'
constexpr uint32_t kResourceTypePluginLibrary = 0x4B51506C;  // 'KQPl'

struct PluginResource {
  enum Kind { kNotAPlugin, kExternal, kEmbedded, kDamaged };
  Kind kind = kNotAPlugin;
  // The library's path, or where a file named like the embedded library would
  // be; a relative path or name counts from the application's folder.
  std::string path;
  std::string name;  // of an embedded library
  const uint8_t* bytes = nullptr;  // the embedded library
  uint32_t size = 0;
};

// A "KQPl" resource too short for its name is damaged.
PluginResource PluginResourceOf(const ResourceEntry& entry, const std::string& applicationFolder);

// The folder of the application's executable, with a trailing "/"; "" when unknown.
std::string PluginApplicationFolder();

}  // namespace kq
