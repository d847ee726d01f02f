// Members that have no answer on this platform.
#include "lang/SystemModule.h"
#include "unsupported/QuickTime.h"  // floor: whether QuickTime is installed is the QuickTime layer's answer

namespace kq {

int32_t systemGestalt(RuntimeObjectHeader*, int32_t, int32_t* result) {
  if (result) *result = 0;
  return 0;
}

int32_t systemGetKeyScript(RuntimeObjectHeader*, int32_t) { return 0; }

void systemSetKeyScript(RuntimeObjectHeader*, int32_t, int32_t) {}

RuntimeObjectHeader* systemGetQTInstallStatus(RuntimeObjectHeader*, int32_t) {
  return ObjectDefinitionNewInstance(QuicktimeInstallStatusClassDefinition());
}

bool QTInstalledGetter(RuntimeObjectHeader*, int32_t) { return QTStubInitialize() != 0; }

}  // namespace kq
