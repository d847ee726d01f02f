// Opening one plug-in library and running its entry, TULOPluginMain, which
// registers what the plug-in adds through the functions it resolves by name.
#pragma once

#include <string>

namespace kq {

class DataFile;

// The resolver handed to a plug-in's entry: the function of the export-table
// entry of that name (compared without regard to case), or nil.
void* PluginResolveRuntimeFunction(const char* name);

// Opens the library and runs its entry with a new plug-in record current and
// "KQPLUGINPATH" naming the library; the record keeps the lock stream, and
// the path when the file is an extracted copy. False, with "<path>: " and
// the dynamic loader's message in error, when the library or one it needs
// does not open or it has no entry, with "<path>: not a regular file" for a
// FIFO, folder or device, and with "<path>: file too short" when its file
// ends before what the loader would map.
bool PluginLoadLibrary(const std::string& path, DataFile* lockStream, bool isTemporary, std::string* error);

}  // namespace kq
