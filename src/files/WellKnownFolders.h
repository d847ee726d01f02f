// Well-known folders and mounted volumes: the exported folder functions of
// the FolderItem class library and the SpecialFolder module.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

ObjectDefinition* SpecialFolderDefinition();
void RegisterSpecialFolderModule();

// Exported; each answers a new FolderItem (one reference) or nil.
RuntimeObjectHeader* getAppleMenuFolder();
RuntimeObjectHeader* getControlPanelsFolder();
RuntimeObjectHeader* getExtensionsFolder();
RuntimeObjectHeader* getStartupItemsFolder();
RuntimeObjectHeader* getShutdownItemsFolder();
RuntimeObjectHeader* getFontsFolder();
RuntimeObjectHeader* getSystemFolder();
RuntimeObjectHeader* getTemporaryItemsFolder();
RuntimeObjectHeader* getApplicationSupportFolder();
RuntimeObjectHeader* getPreferencesFolder();
RuntimeObjectHeader* GetDocumentsFolder();
RuntimeObjectHeader* getDesktopFolder();
RuntimeObjectHeader* getTrashFolder();
// The mounted volumes of /etc/mtab; at least 1, the root standing in for none.
int32_t getVolumeCount();
RuntimeObjectHeader* getVolume(int32_t index);
RuntimeObjectHeader* systemGetSpecialFoldersClass();
RuntimeObjectHeader* GetSpecialFolder(RuntimeObjectHeader* module, int32_t code);
RuntimeObjectHeader* GetSpecialFolderFromCode(RuntimeObjectHeader* module, TULOstring code);

}  // namespace kq
