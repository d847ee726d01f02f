/*
 * Keeps the plug-ins' global methods in one singly linked list, newest first. The current
 * plug-in's API version tells which record layout arrived; the oldest is turned into the common
 * form, so readers of the list meet one form.
 */
#include "plugins/PluginGlobalMethods.h"

#include "plugins/PluginThreadCalls.h"

namespace kq {
namespace {

constexpr uint32_t kLegacyVersion = 1;
constexpr uint32_t kMethodsNeedVersion = 3;

PluginGlobalMethod* gMethodList = nullptr;

// Nil when the plug-in's exports table names no function at the index.
PluginMethodDefinition* ConvertedLegacyMethod(const PluginRecord* plugin, const PluginLegacyMethodDefinition* legacy) {
  void* function = PluginExportFunction(plugin, legacy->exportIndex);
  return function ? new PluginMethodDefinition{function, nullptr, legacy->declaration, 0} : nullptr;
}

}  // namespace

void PluginRegisterMethod(void* record) {
  if (!PluginCallIsOwn("PluginRegisterMethod", __builtin_return_address(0))) return;
  PluginRecord* plugin = PluginCurrent();
  if (!record || !plugin || plugin->refused) return;
  PluginMethodDefinition* definition = nullptr;
  // Version 2 matches neither branch, so definition stays nil and nothing is listed.
  if (plugin->apiVersion == kLegacyVersion) {
    definition = ConvertedLegacyMethod(plugin, static_cast<PluginLegacyMethodDefinition*>(record));
  } else if (plugin->apiVersion >= kMethodsNeedVersion) {
    definition = static_cast<PluginMethodDefinition*>(record);
  }
  if (definition) gMethodList = new PluginGlobalMethod{gMethodList, plugin, definition};
}

PluginGlobalMethod* PluginGlobalMethodListHead() { return gMethodList; }

// Stops at the first node of another plug-in, so the refused one must be the last that registered;
// nodes are unlinked, not freed.
void PluginGlobalMethodsWithdraw(const PluginRecord* plugin) {
  while (gMethodList && gMethodList->plugin == plugin) gMethodList = gMethodList->next;
}

}  // namespace kq
