// System.Quicktime: an object of "_QuicktimeInstallStatus" whose Installed
// property is the QuickTime layer's answer.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

ObjectDefinition* QuicktimeInstallStatusClassDefinition();

// Exported. The status object carries one reference for the caller.
RuntimeObjectHeader* systemGetQTInstallStatus(RuntimeObjectHeader* system, int32_t parameter);
bool QTInstalledGetter(RuntimeObjectHeader* status, int32_t parameter);

}  // namespace kq
