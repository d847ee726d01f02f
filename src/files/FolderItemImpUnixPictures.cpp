/*
 * Opens and saves pictures for Unix items by checking the request and passing it on to whatever
 * gFolderItemPictures holds.
 */
#include <string>

#include "files/FolderItemImpUnix.h"
#include "files/FolderItemPicturePoint.h"
#include "files/PictureFormats.h"
#include "lang/UnsupportedFormatRaise.h"

namespace kq {

RuntimeObjectHeader* FolderItemImpUnix::OpenAsPicture(int32_t vector) {
  // Only 0 goes on to be opened; FolderItemOpenVectorImage passes 1 and so ends in the exception
  // and nil.
  if (vector != 0) {
    const std::string message = "OpenAsPicture doesn't support format " + std::to_string(vector) + " in Linux";
    RaiseUnsupportedFormatException(message.c_str());
    return nullptr;
  }
  return gFolderItemPictures->open(this, DetectPictureFormat(this));
}

// An unknown format is refused before anything is touched, whatever the picture.
bool FolderItemImpUnix::SaveAsPicture(RuntimeObjectHeader* picture, int32_t format) {
  if (!PictureFormatSaves(format)) {
    const std::string message = "SaveAsPicture doesn't support format " + std::to_string(format) + " in Linux.";
    RaiseUnsupportedFormatException(message.c_str());
    return false;
  }
  // The operation answers an errno, which is kept as the last error; 0 turns into true.
  mLastError = gFolderItemPictures->save(this, picture, format);
  return mLastError == 0;
}

}  // namespace kq
