/*
 * Keeps the list of plug-in records and the one current record that registration calls write to.
 * PluginSetCurrent has to come before those calls, because without a current plug-in they change
 * nothing. A refusal marks the current record, after which PluginCurrentHasVersion answers false
 * for it whatever version it declared. The state is plain globals without a lock.
 */
#include "plugins/PluginRecord.h"

#include <cstdio>

#include "plugins/PluginThreadCalls.h"

namespace kq {
namespace {

PluginRecord* gPluginList = nullptr;
PluginRecord* gCurrentPlugin = nullptr;
bool gLoading = false;

}  // namespace

std::string PluginLibraryName(const PluginRecord* plugin) {
  if (!plugin || StringLength(plugin->libraryName) == 0) return "plug-in";
  return StringCStringConst(&plugin->libraryName);
}

// The record starts zeroed apart from its version and becomes the list head, but not the current
// plug-in; that takes a separate PluginSetCurrent.
PluginRecord* PluginRecordNew() {
  auto* plugin = new PluginRecord{};
  plugin->apiVersion = kPluginInitialApiVersion;
  plugin->next = gPluginList;
  gPluginList = plugin;
  return plugin;
}

PluginRecord* PluginListHead() { return gPluginList; }

PluginRecord* PluginCurrent() { return gCurrentPlugin; }

void PluginSetCurrent(PluginRecord* plugin) { gCurrentPlugin = plugin; }

bool PluginsLoading() { return gLoading; }

void PluginSetLoading(bool loading) { gLoading = loading; }

bool PluginCurrentHasVersion(uint32_t minimum) {
  return gCurrentPlugin && !gCurrentPlugin->refused && gCurrentPlugin->apiVersion >= minimum;
}

void PluginRefuseCurrent(const std::string& reason) {
  // The first reason wins: a later refusal of the same record returns here and prints nothing.
  if (!gCurrentPlugin || gCurrentPlugin->refused) return;
  gCurrentPlugin->refused = 1;
  const std::string library = PluginLibraryName(gCurrentPlugin);
  std::fprintf(stderr, "kqrt: %s; %s is not loaded.\n", reason.c_str(), library.c_str());
}

bool PluginCurrentRefused() { return gCurrentPlugin && gCurrentPlugin->refused; }

// Records of a newer layout are longer or laid out otherwise: read as one the
// run-time knows, they would give it words that mean something else.
bool PluginVersionIsKnown(uint32_t version) {
  // Without a current plug-in a newer version still answers false, but nothing is marked or
  // printed.
  if (version <= kPluginNewestVersion) return true;
  PluginRefuseCurrent(PluginLibraryName(gCurrentPlugin) + " declares version " + std::to_string(version) +
                      ", newer than " + std::to_string(kPluginNewestVersion) + ", the newest this run-time knows");
  return false;
}

void* PluginExportFunction(const PluginRecord* plugin, uint32_t index) {
  if (!plugin || !plugin->exports) return nullptr;
  // The table carries no count and ends at its first null function, so it is walked rather than
  // indexed. With two functions before the end, index 1 gives the second and index 2 gives null.
  for (uint32_t i = 0; plugin->exports[i].function; ++i) {
    if (i == index) return plugin->exports[i].function;
  }
  return nullptr;
}

void RegisterPluginExports(PluginExportEntry* table) {
  if (!PluginCallIsOwn("RegisterPluginExports", __builtin_return_address(0))) return;
  // The pointer is kept and the table is not copied, so it must stay in place for as long as the
  // record is used.
  if (gCurrentPlugin) gCurrentPlugin->exports = table;
}

void RegisterPluginVersion(uint32_t version) {
  if (!PluginCallIsOwn("RegisterPluginVersion", __builtin_return_address(0))) return;
  if (gCurrentPlugin && PluginVersionIsKnown(version)) gCurrentPlugin->apiVersion = version;
}

void PluginMarkSocketUsage() {
  if (!PluginCallIsOwn("PluginMarkSocketUsage", __builtin_return_address(0))) return;
  if (gCurrentPlugin) gCurrentPlugin->usesSockets = 1;
}

}  // namespace kq
