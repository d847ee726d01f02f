// Sounds and movies that folder items open: the media subsystem above makes
// them and installs its makers here at start-up; until then there are none.
#pragma once

#include "files/FolderItemImp.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/registration/RegistrationPoint.h"

namespace kq {

struct FolderItemMediaOperations {
  // Each takes over the file and answers a new object (one reference) or nil.
  RuntimeObjectHeader* (*openMovie)(FolderItemImp* file);
  RuntimeObjectHeader* (*openSound)(FolderItemImp* file);
};

extern RegistrationPoint<FolderItemMediaOperations> gFolderItemMedia;

}  // namespace kq
