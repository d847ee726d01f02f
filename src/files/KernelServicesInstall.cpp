#include "files/KernelServicesInstall.h"

#include "files/FolderItem.h"
#include "kernel/registration/FolderItemPoint.h"

namespace kq {
namespace {

const FolderItemOperations kFolderItems = {&NewFolderItemForPath, &FolderItemClassDefinition};

}  // namespace

void InstallFolderItemsIntoKernel() { gFolderItems.Install(&kFolderItems); }

}  // namespace kq
