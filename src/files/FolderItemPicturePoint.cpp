/*
 * Defines the starting picture operations: opening answers nil, and saving answers EIO because 0
 * would count as success.
 */
#include "files/FolderItemPicturePoint.h"

#include <cerrno>

namespace kq {
namespace {

RuntimeObjectHeader* NoPicture(FolderItemImp*, int32_t) { return nullptr; }
int32_t NoSaving(FolderItemImp*, RuntimeObjectHeader*, int32_t) { return EIO; }

const FolderItemPictureOperations kNoPictures = {&NoPicture, &NoSaving};

}  // namespace

RegistrationPoint<FolderItemPictureOperations> gFolderItemPictures(&kNoPictures);

}  // namespace kq
