#include "plugins/PluginGlobalMethods.h"

namespace kq {
namespace {

constexpr uint32_t kLegacyVersion = 1;
constexpr uint32_t kMethodsNeedVersion = 3;

PluginGlobalMethod* gMethodList = nullptr;

// Nil when the plug-in has handed over no exports table to name the function.
PluginMethodDefinition* ConvertedLegacyMethod(const PluginRecord* plugin, const PluginLegacyMethodDefinition* legacy) {
  if (!plugin->exports) return nullptr;
  return new PluginMethodDefinition{plugin->exports[legacy->exportIndex].function, nullptr, legacy->declaration, 0};
}

}  // namespace

void PluginRegisterMethod(void* record) {
  PluginRecord* plugin = PluginCurrent();
  if (!record || !plugin) return;
  PluginMethodDefinition* definition = nullptr;
  if (plugin->apiVersion == kLegacyVersion) {
    definition = ConvertedLegacyMethod(plugin, static_cast<PluginLegacyMethodDefinition*>(record));
  } else if (plugin->apiVersion >= kMethodsNeedVersion) {
    definition = static_cast<PluginMethodDefinition*>(record);
  }
  if (definition) gMethodList = new PluginGlobalMethod{gMethodList, plugin, definition};
}

PluginGlobalMethod* PluginGlobalMethodListHead() { return gMethodList; }

}  // namespace kq
