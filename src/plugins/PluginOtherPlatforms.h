// Services that plug-ins written for other platforms ask for and that mean
// nothing here: each does nothing, or answers nil or false.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"

namespace kq {

// Exported.
void Win32InstallPlugins(uint32_t flags);
void RegisterDataSourceInterface(void* record);
void DesignAddDataSource(void* record);
void TULOSetAccelerator(void* control, uint32_t key);
bool TULOIsHIViewWindow(RuntimeObjectHeader* window);
RuntimeObjectHeader* TULOBuildPictureFromGWorld(void* world, bool own);
RuntimeObjectHeader* TULOBuildPictureFromPictureDescription(void* description, bool own);

}  // namespace kq
