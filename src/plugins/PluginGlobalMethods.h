// The global methods that plug-ins register, called without an object.
#pragma once

#include "plugins/PluginDefinitions.h"
#include "plugins/PluginRecord.h"

namespace kq {

struct PluginGlobalMethod {
  PluginGlobalMethod* next;  // the method registered before this one
  PluginRecord* plugin;
  PluginMethodDefinition* definition;  // always the 16-byte form
};

// The record of a plug-in at API version 1: the function is named by its
// index in the plug-in's exports table.
struct PluginLegacyMethodDefinition {
  uint32_t exportIndex;
  const char* declaration;
};
static_assert(sizeof(PluginLegacyMethodDefinition) == 8, "legacy method record");

// Exported. The record is a PluginLegacyMethodDefinition at API version 1, a
// PluginMethodDefinition from version 3 on; ignored otherwise.
void PluginRegisterMethod(void* record);

// The newest registered method, or nil.
PluginGlobalMethod* PluginGlobalMethodListHead();
// Takes the refused library's global methods off the list, which the entry-point table reads.
void PluginGlobalMethodsWithdraw(const PluginRecord* plugin);

}  // namespace kq
