// The format codes by which pictures are opened from and saved to files, and
// how a file's format is told from its name or its first bytes.
#pragma once

#include <cstdint>

#include "files/FolderItemImp.h"

namespace kq {

// Nothing recognised; saved as PNG.
constexpr int32_t kPictureFormatUnknown = 0;
constexpr int32_t kPictureFormatPNGForSaving = 4;
constexpr int32_t kPictureFormatPNG = 150;
// kPictureFormatJPEG (151) saves at kJPEGQuality, as 153 to 155 do; 152 at 25.
// At 50 a photograph's gradients band and its edges ring; 90 keeps them, as
// image programs' own defaults (85 to 92) do.
constexpr char kJPEGQuality[] = "90";
constexpr int32_t kPictureFormatJPEGLow = 152;
constexpr int32_t kPictureFormatJPEGLast = 155;
constexpr int32_t kPictureFormatPICT = 200;
constexpr int32_t kPictureFormatBMP = 350;
constexpr int32_t kPictureFormatXPM = 400;
constexpr int32_t kPictureFormatXBM = 401;
constexpr int32_t kPictureFormatGIF = 402;
constexpr int32_t kPictureFormatTIFF = 403;

// The format the item's name ends in (without regard to case); failing that,
// BMP when the file begins with "BM", else kPictureFormatUnknown.
int32_t DetectPictureFormat(FolderItemImp* item);

// Whether pictures can be saved in the format.
bool PictureFormatSaves(int32_t format);

}  // namespace kq
