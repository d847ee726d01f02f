// Pictures read from and written to files in the formats folder items name.
#pragma once

#include <cstdint>

#include "files/FolderItemImp.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

// A new Picture (one reference, the caller's) of the file read in the format,
// or nil when the file is missing, empty, larger than a picture can be, or
// not a picture of that format. Other formats go to the pixbuf loaders,
// which tell the format from the content.
RuntimeObjectHeader* OpenPictureFile(FolderItemImp* file, int32_t format);

// Writes the picture (its mask as alpha where the format keeps one) in a
// format that saves: 0 when written, else the errno of creating the file, or
// EIO for anything else that fails.
int32_t SavePictureFile(FolderItemImp* file, RuntimeObjectHeader* picture, int32_t format);

// Lets folder items open and save pictures; called once at start-up.
void InstallPictureFilesIntoFolderItems();

}  // namespace kq
