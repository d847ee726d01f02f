// Writing a library that the application carries into a file of its own, so
// that the dynamic loader can open it. The copies live in ".tmpAppData" in the
// user's home folder when that folder is the user's alone, else in a private
// folder in "/tmp", each only until it is open; the folder is removed at
// shutdown when empty.
#pragma once

#include <string>

#include "files/FolderItemImpUnix.h"
#include "plugins/PluginResources.h"

namespace kq {

class DataFile;

// The home folder's ".tmpAppData", made when missing and made the user's
// alone when it is ours but others may write in it; "" when it is not ours
// (another user's, or a symbolic link).
std::string PluginHomeCopyFolder(const std::string& home);

// A new item for a file, made empty under a unique name that ends with "_"
// and the library's name, open for reading and writing through *descriptor;
// nil when no such name can be had.
FolderItemImpUnix* PluginTempFile(const std::string& libraryName, int* descriptor);

struct ExtractedPluginLibrary {
  std::string path;
  // What the loader opens: the descriptor the copy was written through, so
  // the file loaded is the file written.
  std::string loadPath;
  int descriptor = -1;  // that descriptor
  DataFile* lockStream = nullptr;  // nil when the copy could not be locked
};

// Writes the library's bytes to a new file, executable by its owner, keeps it
// open and, where the file system can, locked, and removes its name: the
// loader opens it through its descriptor. False, with the error text, when no
// file name can be had, or when not every byte could be written ("<path>: "
// and the system's text for the error); such a copy is removed.
bool PluginExtractLibrary(const PluginResource& resource, ExtractedPluginLibrary* out, std::string* error);

// Removes the copies' folder now, as the end of the process would: for a
// start-up that stops without running the shutdown tasks.
void PluginDiscardCopyFolder();

}  // namespace kq
