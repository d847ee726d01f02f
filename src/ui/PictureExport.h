// Exporting a picture to a file the user names in a save dialog.
#pragma once

#include <cstdint>
#include <string>

#include "kernel/objects/RuntimeObject.h"

namespace kq {

// The picture format a file name's extension asks for: PNG, JPEG, BMP or
// TIFF; PNG for any other name, since every saved picture must be readable.
int32_t PictureExportFormatForName(const std::string& name);

// Exported. True when the picture was saved; a nil picture raises NilObjectException.
bool exportPicture(RuntimeObjectHeader* picture);

}  // namespace kq
