/*
 * Reads files into pictures and writes pictures to files, for folder items that reach it through
 * an installed table. Bitmaps are decoded from memory; PICT files are converted to a temporary
 * bitmap and then take the same path; XPM files go through a GDK pixmap and the rest through a
 * pixbuf. Saving turns the picture into a pixbuf and streams its encoded bytes to a stdio file.
 * The readers answer nil on failure, the writer an error number.
 */
#include "ui/PictureFilesGTK.h"

#include <gtk/gtk.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "files/FolderItemImpUnix.h"
#include "files/FolderItemPicturePoint.h"
#include "files/PictureFormats.h"
#include "files/TemporaryItems.h"
#include "graphics/BitmapDrawable.h"
#include "graphics/OffscreenDrawablePoint.h"
#include "graphics/Picture.h"
#include "graphics/PicturePixbufGTK.h"
#include "kernel/platform/ShellCommandPosix.h"

namespace kq {
namespace {

// The largest bitmap file read into memory: a larger one would not fit
// beside its decoded pixels in a 32-bit process.
constexpr int64_t kBitmapFileLimit = int64_t{1} << 30;

RuntimeObjectHeader* PictureFromBitmapFile(FolderItemImp* file) {
  std::unique_ptr<RandomAccessMechanism> stream(file->OpenStream(true, false));
  if (!stream) return nullptr;
  const int64_t length = stream->Length();
  // The limit also keeps the length within the uint32_t that Read takes; an empty file stops here.
  if (length < 1 || length > kBitmapFileLimit) return nullptr;
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  uint32_t got = 0;
  // A short read counts as a failure, so the decoder is not given the zeros that fill the rest of
  // the buffer.
  const bool read = stream->Read(bytes.data(), static_cast<uint32_t>(length), &got) && got == length;
  stream.reset();
  if (!read) return nullptr;
  Drawable* drawable = DrawablePaneDrawBitmap(bytes.data(), static_cast<uint32_t>(length));
  return drawable ? NewPictureWithDrawable(drawable) : nullptr;
}

// The converter writes a bitmap under a fresh name of our own, made before it
// runs, so no other process can plant a file or link there.
RuntimeObjectHeader* PictureFromPICTFile(FolderItemImp* file) {
  std::unique_ptr<FolderItemImp> converted(NewTemporaryChild(".bmp"));
  if (!converted) return nullptr;
  // The pict: and bmp3: prefixes name the formats to ImageMagick, which then does not go by the
  // extensions of the file names.
  const std::string source = "pict:" + AbsolutePathText(file);
  const std::string target = "bmp3:" + AbsolutePathText(converted.get());
  const char* const argv[] = {"convert", source.c_str(), "-type", "TrueColor", target.c_str(), nullptr};
  RunProgramForStatus(argv[0], argv);
  // The exit status is not needed: a converter that wrote nothing leaves no readable bitmap, which
  // gives nil here.
  RuntimeObjectHeader* picture = PictureFromBitmapFile(converted.get());
  converted->Delete();
  return picture;
}

// Asks the loaders for the size first, so that a file claiming a huge image
// is refused before any pixels are allocated for it.
bool HasPictureSize(const std::string& path) {
  int width = 0;
  int height = 0;
  // The product is taken in 64 bits: 50000 x 50000 is 2,500,000,000, while a 32-bit int ends at
  // 2,147,483,647.
  return gdk_pixbuf_get_file_info(path.c_str(), &width, &height) && width >= 1 && height >= 1 &&
         width <= kPictureSideLimit && height <= kPictureSideLimit &&
         int64_t{width} * height <= kPictureFilePixelLimit;
}

RuntimeObjectHeader* PictureFromXPMFile(FolderItemImp* file) {
  const std::string path = AbsolutePathText(file);
  // GDK pixmaps live in the X server, so without a display there is nothing to load into.
  if (!gdk_display_get_default() || !HasPictureSize(path)) return nullptr;
  GdkPixmap* pixmap =
      gdk_pixmap_colormap_create_from_xpm(nullptr, gdk_colormap_get_system(), nullptr, nullptr, path.c_str());
  if (!pixmap) return nullptr;
  int width = 0;
  int height = 0;
  gdk_drawable_get_size(pixmap, &width, &height);
  RuntimeObjectHeader* picture = newPicture(width, height, 32);
  Drawable* drawable = PictureDrawable(picture);
  if (drawable && drawable->GetPixmap()) {
    gdk_draw_drawable(drawable->GetPixmap(), gOffscreenDrawables->gcOf(drawable), pixmap, 0, 0, 0, 0, width, height);
  }
  g_object_unref(pixmap);
  return picture;
}

RuntimeObjectHeader* PictureFromPixbufFile(FolderItemImp* file) {
  const std::string path = AbsolutePathText(file);
  if (!HasPictureSize(path)) return nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path.c_str(), nullptr);
  if (!pixbuf) return nullptr;
  RuntimeObjectHeader* picture = PixbufToPicture(pixbuf, true);
  g_object_unref(pixbuf);
  return picture;
}

struct SaveType {
  const char* name;
  const char* quality;  // nil for formats without one
};

// The low format is tested ahead of the JPEG range, so it gets 25 even if its number lies inside
// that range. A format not named here is written as PNG.
SaveType SaveTypeOf(int32_t format) {
  if (format == kPictureFormatJPEGLow) return {"jpeg", "25"};
  if (format >= kPictureFormatJPEG && format <= kPictureFormatJPEGLast) return {"jpeg", kJPEGQuality};
  if (format == kPictureFormatBMP) return {"bmp", nullptr};
  if (format == kPictureFormatTIFF) return {"tiff", nullptr};
  return {"png", nullptr};
}

// GdkPixbuf hands over the encoded bytes through this, in one call or several. FALSE ends the save
// and has to come with the error set.
gboolean WriteToFile(const gchar* bytes, gsize count, GError** error, gpointer file) {
  if (std::fwrite(bytes, 1, count, static_cast<FILE*>(file)) == count) return TRUE;
  g_set_error_literal(error, G_FILE_ERROR, G_FILE_ERROR_IO, "the picture file could not be written");
  return FALSE;
}

int32_t WritePixbuf(GdkPixbuf* pixbuf, const std::string& path, SaveType type) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return errno;
  char qualityKey[] = "quality";
  // Keys and values are parallel lists ended by nil, since GdkPixbuf's savers take their options
  // as text.
  char* keys[] = {qualityKey, nullptr};
  char* values[] = {const_cast<char*>(type.quality), nullptr};
  GError* error = nullptr;
  const bool saved = gdk_pixbuf_save_to_callbackv(pixbuf, &WriteToFile, file, type.name, type.quality ? keys : nullptr,
                                                  type.quality ? values : nullptr, &error);
  if (error) g_error_free(error);
  // stdio may hold bytes back until the close, so a full disk can show only here. The file is
  // closed even when the save failed.
  const bool closed = std::fclose(file) == 0;
  return saved && closed ? 0 : EIO;
}

}  // namespace

RuntimeObjectHeader* OpenPictureFile(FolderItemImp* file, int32_t format) {
  if (!file) return nullptr;
  switch (format) {
    case kPictureFormatBMP:
      return PictureFromBitmapFile(file);
    case kPictureFormatPICT:
      return PictureFromPICTFile(file);
    case kPictureFormatXPM:
      return PictureFromXPMFile(file);
    default:
      return PictureFromPixbufFile(file);
  }
}

int32_t SavePictureFile(FolderItemImp* file, RuntimeObjectHeader* picture, int32_t format) {
  // A nil file, a nil picture and a failed conversion all end in the same EIO, before any file is
  // created.
  GdkPixbuf* pixbuf = file && picture ? PictureToPixbuf(picture, true) : nullptr;
  if (!pixbuf) return EIO;
  const int32_t error = WritePixbuf(pixbuf, AbsolutePathText(file), SaveTypeOf(format));
  g_object_unref(pixbuf);
  return error;
}

void InstallPictureFilesIntoFolderItems() {
  // Static, because Install is handed its address and the table has to outlast this call.
  static const FolderItemPictureOperations kPictureFiles = {&OpenPictureFile, &SavePictureFile};
  gFolderItemPictures.Install(&kPictureFiles);
}

}  // namespace kq
