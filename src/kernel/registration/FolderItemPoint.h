// The FolderItems that the kernel hands to the application: the documents it
// was started with and its own executable.
#pragma once

#include "kernel/objects/ClassDefinition.h"
#include "kernel/registration/RegistrationPoint.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

struct FolderItemOperations {
  // A new FolderItem for the POSIX path, or nil.
  RuntimeObjectHeader* (*forPath)(const char* path);
  ObjectDefinition* (*classDefinition)();
  // The temporary-items folder's path without a trailing "/" (a new string),
  // nil when there is none.
  TULOstring (*temporaryItemsPath)();
};

extern RegistrationPoint<FolderItemOperations> gFolderItems;

}  // namespace kq
