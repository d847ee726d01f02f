/*
 * Forwards the application's picture calls to the item's imp; an object without one answers nil or
 * false.
 */
#include "files/FolderItemAccess.h"
#include "files/FolderItemExports.h"
#include "kernel/exceptions/ExceptionRaise.h"

namespace kq {
namespace {

RuntimeObjectHeader* OpenPicture(RuntimeObjectHeader* item, int32_t vector) {
  FolderItemImp* imp = CheckedImp(item);
  return imp ? imp->OpenAsPicture(vector) : nullptr;
}

}  // namespace

RuntimeObjectHeader* FolderItemOpenImage(RuntimeObjectHeader* item) { return OpenPicture(item, 0); }

// The 1 asks for a vector picture, which FolderItemImpUnix::OpenAsPicture refuses with an
// exception.
RuntimeObjectHeader* FolderItemOpenVectorImage(RuntimeObjectHeader* item) { return OpenPicture(item, 1); }

bool FolderItemSaveAsPicture(RuntimeObjectHeader* item, RuntimeObjectHeader* image, int32_t format) {
  FolderItemImp* imp = CheckedImp(item);
  return imp && imp->SaveAsPicture(image, format);
}

bool FolderItemSaveAsJPEG(RuntimeObjectHeader* item, RuntimeObjectHeader* image) {
  // A nil image raises here, before the item is looked at; FolderItemSaveAsPicture passes its
  // image on unchecked.
  if (!image) {
    RaiseNilObjectException();
    return false;
  }
  FolderItemImp* imp = CheckedImp(item);
  return imp && imp->SaveAsJPEG(image);
}

}  // namespace kq
