/*
 * Adds a plug-in's properties, methods and events to a class that can be found when the extension
 * is registered. After the checks, the members go straight into the class's definition, and the
 * extension is put at the head of a list, newest first.
 */
#include "plugins/PluginClassExtensions.h"

#include "kernel/objects/ClassDefinition.h"
#include "kernel/application/Utility.h"
#include "plugins/PluginClassRegistry.h"
#include "plugins/PluginMembers.h"
#include "plugins/PluginTableBoundsPosix.h"
#include "plugins/PluginThreadCalls.h"

namespace kq {
namespace {

constexpr uint32_t kExtensionsNeedVersion = 3;

PluginClassExtension* gExtensionList = nullptr;

}  // namespace

void PluginRegisterClassExtension(PluginClassExtensionDefinition* record) {
  // The return address has to be read here, in the exported function itself; inside a helper it
  // would point into this code and not at the caller.
  if (!PluginCallIsOwn("PluginRegisterClassExtension", __builtin_return_address(0))) return;
  if (!record || !PluginCurrentHasVersion(kExtensionsNeedVersion) || !PluginVersionIsKnown(record->version)) return;
  if (!PluginTablesLieInLibrary(PluginCurrent(), record->className,
                                {{record->properties, record->propertyCount, sizeof(PluginPropertyDefinition)},
                                 {record->methods, record->methodCount, PluginMethodEntrySize(record->version)},
                                 {record->events, record->eventCount, sizeof(PluginEventDefinition)}})) {
    return;
  }
  // The name is changed in the plug-in's own record, so readers of the list see it too.
  if (CStringCompareNoCase(record->className, "SystemClass") == 0) record->className = "_SystemClass";
  if (ObjectDefinition* definition = PluginClassAliasLookup(record->className)) {
    // An extension brings no data of its own: its fields must lie within the
    // class's instance as it stands.
    const uint32_t size = definition->objectSize;
    // Without the comparison, a size below the header's would wrap round to a huge unsigned
    // number.
    const uint32_t fieldBytes = size > kObjectHeaderSize ? size - kObjectHeaderSize : 0;
    PluginAddProperties(definition, record->properties, record->propertyCount, kObjectHeaderSize, fieldBytes, false);
    PluginAddMethods(definition, record->methods, record->methodCount, record->version);
    PluginAddEvents(definition, record->events, record->eventCount);
  }
  gExtensionList = new PluginClassExtension{gExtensionList, PluginCurrent(), record};
}

PluginClassExtension* PluginClassExtensionListHead() { return gExtensionList; }

// Stops at the first extension of another plug-in, so the withdrawn ones must be the newest.
void PluginClassExtensionsWithdraw(const PluginRecord* plugin) {
  while (gExtensionList && gExtensionList->plugin == plugin) gExtensionList = gExtensionList->next;
}

}  // namespace kq
