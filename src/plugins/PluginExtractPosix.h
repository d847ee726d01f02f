// Writing a library that the application carries into a file of its own, so
// that the dynamic loader can open it. The copies live in ".tmpAppData" in the
// user's home folder (else in "/tmp"), which is removed at shutdown when empty.
#pragma once

#include <string>

#include "files/FolderItemImpUnix.h"
#include "plugins/PluginResources.h"

namespace kq {

class DataFile;

// A new item for a file, made empty under a unique name that ends with "_"
// and the library's name; nil when no such name can be had.
FolderItemImpUnix* PluginTempFile(const std::string& libraryName);

struct ExtractedPluginLibrary {
  std::string path;
  DataFile* lockStream = nullptr;  // nil when the copy could not be opened
};

// Writes the library's bytes to a new file, executable by its owner, and
// keeps it open and locked. False, with the error text, when no file name can
// be had; a file that cannot be written is left for the loader to refuse.
bool PluginExtractLibrary(const PluginResource& resource, ExtractedPluginLibrary* out, std::string* error);

}  // namespace kq
