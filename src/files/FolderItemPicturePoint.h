// Pictures that folder items open and save: the graphics subsystem above
// makes and reads them and installs its operations here at start-up; until
// then no picture opens and none is saved.
#pragma once

#include <cstdint>

#include "files/FolderItemImp.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/registration/RegistrationPoint.h"

namespace kq {

struct FolderItemPictureOperations {
  // A new Picture (one reference) of the file in the detected format, or nil.
  RuntimeObjectHeader* (*open)(FolderItemImp* file, int32_t format);
  // Writes the picture in a format that saves; 0 on success, else the errno
  // of creating the file, or EIO.
  int32_t (*save)(FolderItemImp* file, RuntimeObjectHeader* picture, int32_t format);
};

extern RegistrationPoint<FolderItemPictureOperations> gFolderItemPictures;

}  // namespace kq
