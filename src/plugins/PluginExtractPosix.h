// Writing a library that the application carries into a file of its own, so
// that the dynamic loader can open it by name. Each process keeps its copies
// in a folder of its own, made inside ".tmpAppData" in the user's home folder
// when that folder is the user's alone, else in a private folder in "/tmp".
// The copies keep their names while the process lives; at its end the
// process removes its own folder with what it holds, and ".tmpAppData" only
// when nothing is left in it: other runs of the application, and files the
// user put there, are not touched.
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
// and the library's name in this process's folder, open for reading and
// writing through *descriptor; nil when no such name can be had.
FolderItemImpUnix* PluginTempFile(const std::string& libraryName, int* descriptor);

struct ExtractedPluginLibrary {
  std::string path;
  DataFile* lockStream = nullptr;  // nil when the copy could not be locked
};

// Writes the library's bytes to a new file, executable by its owner, locked
// where the file system can. False, with the error text, when no file name
// can be had, or when not every byte could be written ("<path>: " and the
// system's text for the error); such a copy is removed at once.
bool PluginExtractLibrary(const PluginResource& resource, ExtractedPluginLibrary* out, std::string* error);

// Removes this process's copies and its folder with what it holds, then
// ".tmpAppData" when it is empty. Also done when the process ends through
// exit() or quick_exit(), whoever calls it (a plug-in while it loads, or its
// own thread while the application runs), and never by a child process that
// inherited the list. Safe on any thread and more than once: a caller returns
// only once the copies are gone.
void PluginDiscardCopies();

}  // namespace kq
