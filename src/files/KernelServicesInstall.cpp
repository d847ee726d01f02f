/*
 * Hands the kernel a table of functions through which it can make FolderItems, get their class
 * definition and ask for the temporary folder's path.
 */
#include "files/KernelServicesInstall.h"

#include <string>

#include "files/FolderItem.h"
#include "files/FolderItemImpUnix.h"
#include "files/WellKnownFolders.h"
#include "kernel/strings/StringUTF8Text.h"
#include "kernel/registration/FolderItemPoint.h"

namespace kq {
namespace {

// The folder that getTemporaryItemsFolder names.
TULOstring TemporaryItemsPath() {
  RuntimeObjectHeader* folder = getTemporaryItemsFolder();
  FolderItemImp* imp = FolderItemGetImp(folder);
  // The path is copied before the folder is unlocked; trailing slashes then go, but a lone "/"
  // stays.
  std::string path = imp ? AbsolutePathText(imp) : std::string();
  RuntimeUnlockObject(folder);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return StringFromUTF8Text(path);
}

const FolderItemOperations kFolderItems = {&NewFolderItemForPath, &FolderItemClassDefinition, &TemporaryItemsPath};

}  // namespace

void InstallFolderItemsIntoKernel() { gFolderItems.Install(&kFolderItems); }

}  // namespace kq
