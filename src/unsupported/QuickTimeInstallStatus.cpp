/*
 * Builds a class with one read-only property, Installed, and hands out instances whose getter asks
 * the QuickTime layer.
 */
#include "unsupported/QuickTimeInstallStatus.h"

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "unsupported/QuickTime.h"

namespace kq {
namespace {

const ClassPropertyEntry kQuicktimeInstallStatusProperties[] = {
    {0, "Installed", &kBooleanType, CodeAddress(&QTInstalledGetter), "QTInstalledGetter", nullptr, nullptr, 0, 0},
};

ObjectDefinition* BuildQuicktimeInstallStatusClass() {
  // The instance is just the object header, since Installed is computed and needs no field.
  ObjectDefinition* definition = NewBuiltDefinition("_QuicktimeInstallStatus", nullptr, kObjectHeaderSize);
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kQuicktimeInstallStatusProperties,
                                                                   CountOf(kQuicktimeInstallStatusProperties)));
  return definition;
}

}  // namespace

ObjectDefinition* QuicktimeInstallStatusClassDefinition() {
  static ObjectDefinition* const definition = BuildQuicktimeInstallStatusClass();
  return definition;
}

RuntimeObjectHeader* systemGetQTInstallStatus(RuntimeObjectHeader*, int32_t) {
  return ObjectDefinitionNewInstance(QuicktimeInstallStatusClassDefinition());
}

// Asks the initialiser on every read, not the cached QTStubIsAvailable. It returns 0, so Installed
// reads false. Neither argument is used.
bool QTInstalledGetter(RuntimeObjectHeader*, int32_t) { return QTStubInitialize() != 0; }

}  // namespace kq
