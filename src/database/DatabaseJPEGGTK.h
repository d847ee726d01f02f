// Pictures kept in databases as JPEG bytes, converted in memory by
// gdk-pixbuf: a stored JPEG reads back as the picture it holds.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// The picture's JPEG bytes (one reference, the caller's), saved at the
// quality of SaveAsJPEG; nil for nil, a picture without pixels, or a failure.
TULOstring DatabaseJPEGOfPicture(RuntimeObjectHeader* picture);
// A new Picture (the caller's) of JPEG bytes; nil when they are no picture.
RuntimeObjectHeader* DatabasePictureOfJPEG(const void* bytes, uint32_t length);

}  // namespace kq
