/*
 * Stubs that read none of their arguments and touch no shared state, so they can be called in any
 * order and with any pointer.
 */
#include "plugins/PluginOtherPlatforms.h"

namespace kq {

void Win32InstallPlugins(uint32_t) {}

void RegisterDataSourceInterface(void*) {}

void DesignAddDataSource(void*) {}

void TULOSetAccelerator(void*, uint32_t) {}

bool TULOIsHIViewWindow(RuntimeObjectHeader*) { return false; }

RuntimeObjectHeader* TULOBuildPictureFromGWorld(void*, bool) { return nullptr; }

RuntimeObjectHeader* TULOBuildPictureFromPictureDescription(void*, bool) { return nullptr; }

}  // namespace kq
