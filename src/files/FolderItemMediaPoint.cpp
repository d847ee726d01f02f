/*
 * Defines the starting media operations, which answer nil and delete the file they were handed.
 */
#include "files/FolderItemMediaPoint.h"

namespace kq {
namespace {

RuntimeObjectHeader* NoMedia(FolderItemImp* file) {
  delete file;
  return nullptr;
}

const FolderItemMediaOperations kNoMedia = {&NoMedia, &NoMedia};

}  // namespace

RegistrationPoint<FolderItemMediaOperations> gFolderItemMedia(&kNoMedia);

}  // namespace kq
