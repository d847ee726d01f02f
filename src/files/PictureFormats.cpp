/*
 * Tells a picture file's format from its path, and says which formats can be written. The
 * extension table is tried first and its first match wins; the file is opened only when no
 * extension matches, so a misleading name is believed over the contents.
 */
#include "files/PictureFormats.h"

#include <strings.h>

#include <cstdio>
#include <string>

#include "files/FolderItemImpUnix.h"

namespace kq {
namespace {

struct ExtensionFormat {
  const char* extension;
  int32_t format;
};

// In the order they are tried: ".tif" comes before ".tiff", which it never hides.
constexpr ExtensionFormat kExtensions[] = {
    {".xpm", kPictureFormatXPM},  {".xbm", kPictureFormatXBM},   {".jpg", kPictureFormatJPEG},
    {".jpeg", kPictureFormatJPEG}, {".png", kPictureFormatPNG},   {".tif", kPictureFormatTIFF},
    {".tiff", kPictureFormatTIFF}, {".gif", kPictureFormatGIF},   {".pict", kPictureFormatPICT},
    {".pct", kPictureFormatPICT},
};

bool EndsWithIgnoringCase(const std::string& text, const char* suffix) {
  const std::string::size_type length = std::char_traits<char>::length(suffix);
  // The size test comes first, as the subtraction would otherwise point before the text. The
  // suffix includes its dot, so "xpng" does not match ".png".
  return text.size() >= length && strcasecmp(text.c_str() + text.size() - length, suffix) == 0;
}

bool BeginsWithBitmapMark(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char mark[2] = {};
  // A file shorter than two bytes fails the count test and is no bitmap, like one that cannot be
  // opened.
  const bool marked = std::fread(mark, 1, sizeof mark, file) == sizeof mark && mark[0] == 'B' && mark[1] == 'M';
  std::fclose(file);
  return marked;
}

}  // namespace

int32_t DetectPictureFormat(FolderItemImp* item) {
  if (!item) return kPictureFormatUnknown;
  const std::string path = AbsolutePathText(item);
  for (const ExtensionFormat& rule : kExtensions) {
    if (EndsWithIgnoringCase(path, rule.extension)) return rule.format;
  }
  return BeginsWithBitmapMark(path) ? kPictureFormatBMP : kPictureFormatUnknown;
}

bool PictureFormatSaves(int32_t format) {
  switch (format) {
    case kPictureFormatUnknown:
    case kPictureFormatPNGForSaving:
    case kPictureFormatPNG:
    case kPictureFormatBMP:
    case kPictureFormatTIFF:
      return true;
    default:
      // The JPEG codes form one run, 151 to 155: 153 can be saved, while 200 (PICT) and 402 (GIF)
      // cannot.
      return format >= kPictureFormatJPEG && format <= kPictureFormatJPEGLast;
  }
}

}  // namespace kq
