// One record per loaded plug-in library, and the plug-in that registration
// calls act on: the one whose entry is running, or whose classes are being
// built.
#pragma once

#include <cstdint>
#include <string>

#include "kernel/strings/StringRecord.h"

namespace kq {

class DataFile;

// An entry of the table a plug-in hands over with RegisterPluginExports.
struct PluginExportEntry {
  uint32_t word0;
  void* function;
  uint32_t word2;
};
static_assert(sizeof(PluginExportEntry) == 12, "plug-in export entry");

struct PluginRecord {
  PluginRecord* next;  // the library loaded before this one
  PluginExportEntry* exports;
  uint32_t apiVersion;  // registration calls check it
  TULOstring temporaryPath;  // the extracted copy; empty for a library loaded in place
  void* library;  // the dlopen handle
  TULOstring libraryName;  // the library's file name (an extracted copy's: the original's), for messages
  DataFile* lockStream;  // holds the lock on the extracted copy; never closed
  uint8_t usesSockets;   // the plug-in said it opens sockets of its own
  uint8_t refused;       // the library cannot be served: what it registers is withdrawn
};

constexpr uint32_t kPluginInitialApiVersion = 1;
// The newest record layout, and API version, that the run-time reads.
constexpr uint32_t kPluginNewestVersion = 9;

// The library's file name for messages (an extracted copy's: the carried
// library's own); "plug-in" when there is none.
std::string PluginLibraryName(const PluginRecord* plugin);

// A new record with API version 1, pushed on the front of the plug-in list.
PluginRecord* PluginRecordNew();
// The newest loaded library's record, or nil.
PluginRecord* PluginListHead();

PluginRecord* PluginCurrent();
void PluginSetCurrent(PluginRecord* plugin);

// True from the start of loading the libraries until their classes are built.
bool PluginsLoading();
void PluginSetLoading(bool loading);

// True when a plug-in is current, not refused, and its API version is at
// least the given one.
bool PluginCurrentHasVersion(uint32_t minimum);

// Refuses the current library as a whole: says on standard error, once,
// "kqrt: " and the reason, then that the library is not loaded. Its later
// registrations do nothing, and what it registered is withdrawn once its
// entry returns.
void PluginRefuseCurrent(const std::string& reason);
bool PluginCurrentRefused();

// False, with the current library refused, for a version newer than the run-time knows.
bool PluginVersionIsKnown(uint32_t version);

// The function of the entry at the index of the plug-in's exports table; nil
// without a table or past its end, the first entry without a function.
void* PluginExportFunction(const PluginRecord* plugin, uint32_t index);

// Exported. A version newer than the run-time knows refuses the library.
void RegisterPluginExports(PluginExportEntry* table);
void RegisterPluginVersion(uint32_t version);
// Nothing when no plug-in entry runs.
void PluginMarkSocketUsage();

}  // namespace kq
