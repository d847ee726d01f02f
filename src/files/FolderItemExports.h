// The FolderItem class's exported properties, methods and global functions.
// Getters answer 0, false, "" or nil for an item without implementation;
// setters and methods report the missing implementation and do nothing.
#pragma once

#include <cstdint>

#include "files/FolderItem.h"
#include "kernel/strings/StringRecord.h"
#include "lang/Date.h"

namespace kq {

// Exposes FolderItem objects through free functions that take the object as a RuntimeObjectHeader
// pointer and not as a C++ class. Property accessors carry a parameter word between receiver and
// value, methods pass their arguments straight after the receiver, and the global functions turn a
// path into an item or an item back into its path. Results that are items, streams or pictures
// come back as object pointers that can be nil, so callers test them before use. The work behind
// an item is modelled by FolderItemImp, whose types and defaults differ in places from those
// declared here.
struct PermissionsObject;

// Properties (receiver, parameter word[, value]).
TULOstring fileAbsolutePathGetter(RuntimeObjectHeader* item, int32_t param);
int32_t fileCountGetter(RuntimeObjectHeader* item, int32_t param);
TULOstring fileNameGetter(RuntimeObjectHeader* item, int32_t param);
// The setter gives no result, although FolderItemImp::Rename and SetName answer whether the name
// was taken. A caller that has to know reads the property back.
void fileNameSetter(RuntimeObjectHeader* item, int32_t param, TULOstring name);
TULOstring FileDisplayNameGetter(RuntimeObjectHeader* item, int32_t param);
// Unsigned 64 bits, as FolderItemImp::Length is, so sizes of 4 GiB and more fit. An empty file
// also has size 0, so 0 alone does not show that the item lacks an implementation.
uint64_t fileSizeGetter(RuntimeObjectHeader* item, int32_t param);
// Signed 32 bits, unlike fileSizeGetter, so the largest value it can answer is 2147483647.
int32_t fileRFSizeGetter(RuntimeObjectHeader* item, int32_t param);
// False for an item without implementation, while FolderItemImp::ExtensionVisible answers true by
// default; the two fallbacks are not interchangeable.
bool FileExtensionVisibleGetter(RuntimeObjectHeader* item, int32_t param);
void FileExtensionVisibleSetter(RuntimeObjectHeader* item, int32_t param, bool visible);
bool fileLockedGetter(RuntimeObjectHeader* item, int32_t param);
void fileLockedSetter(RuntimeObjectHeader* item, int32_t param, bool locked);
// False does not tell an item without implementation from one whose path has nothing at it.
bool fileExistsGetter(RuntimeObjectHeader* item, int32_t param);
bool fileAliasGetter(RuntimeObjectHeader* item, int32_t param);
bool fileVisibleGetter(RuntimeObjectHeader* item, int32_t param);
void fileVisibleSetter(RuntimeObjectHeader* item, int32_t param, bool visible);
// False is no proof of a plain file: an item without implementation answers the same.
bool fileDirectoryGetter(RuntimeObjectHeader* item, int32_t param);
TULOstring fileTypeGetter(RuntimeObjectHeader* item, int32_t param);
RuntimeObjectHeader* folderParentGetter(RuntimeObjectHeader* item, int32_t param);
// Dates cross this interface as objects that can be nil, while FolderItemImp passes them as
// LocalTime values.
DateObject* folderGetCreation(RuntimeObjectHeader* item, int32_t param);
void folderSetCreation(RuntimeObjectHeader* item, int32_t param, DateObject* date);
DateObject* folderGetModified(RuntimeObjectHeader* item, int32_t param);
void folderSetModified(RuntimeObjectHeader* item, int32_t param, DateObject* date);
// The code is a string here but a uint32_t in FolderItemImp, with eight bits for each of the four
// characters.
TULOstring fileMacTypeGetter(RuntimeObjectHeader* item, int32_t param);
void fileMacTypeSetter(RuntimeObjectHeader* item, int32_t param, TULOstring code);
TULOstring fileMacCreatorGetter(RuntimeObjectHeader* item, int32_t param);
void fileMacCreatorSetter(RuntimeObjectHeader* item, int32_t param, TULOstring code);
// param is the folder's four-character code.
RuntimeObjectHeader* folderFindFolder(RuntimeObjectHeader* item, int32_t code);
bool FolderItemIsCurrentlyReadable(RuntimeObjectHeader* item, int32_t param);
// Not necessarily a cheap query: FolderItemImp::IsWriteable finds its answer by a trial write, and
// the answer holds only for the moment of the call.
bool FolderItemIsCurrentlyWriteable(RuntimeObjectHeader* item, int32_t param);
// Read it right after the operation in question, since a later operation can replace the value.
// Zero means success, but also an item without implementation.
int32_t FolderItemGetLastError(RuntimeObjectHeader* item, int32_t param);
// The error is the third argument. It and param are both int32_t, so the compiler does not notice
// when they are swapped.
void FolderItemSetLastError(RuntimeObjectHeader* item, int32_t param, int32_t error);
int32_t fileVRefNumGetter(RuntimeObjectHeader* item, int32_t param);
int32_t fileDirIDGetter(RuntimeObjectHeader* item, int32_t param);
TULOstring FileShellPathGetter(RuntimeObjectHeader* item, int32_t param);
TULOstring FileURLGetter(RuntimeObjectHeader* item, int32_t param);
TULOstring FolderItemGroupGetter(RuntimeObjectHeader* item, int32_t param);
void FolderItemGroupSetter(RuntimeObjectHeader* item, int32_t param, TULOstring name);
TULOstring FolderItemOwnerGetter(RuntimeObjectHeader* item, int32_t param);
void FolderItemOwnerSetter(RuntimeObjectHeader* item, int32_t param, TULOstring name);

// Methods (receiver first).
void FolderItemPathCtorNoParams(RuntimeObjectHeader* item);
// Sets up an object that already exists, whereas RuntimeGetFolderItem takes the same path and
// pathMode and answers an object.
void FolderItemPathCtor(RuntimeObjectHeader* item, TULOstring path, int32_t pathMode);
// The object being set up comes first and the one it is copied from second; both have the same
// type, so a swap compiles.
void FolderItemCopyCtor(RuntimeObjectHeader* item, RuntimeObjectHeader* source);
RuntimeObjectHeader* FolderItemItem(RuntimeObjectHeader* item, int32_t index);
RuntimeObjectHeader* FolderItemTrueItem(RuntimeObjectHeader* item, int32_t index);
RuntimeObjectHeader* FolderChild(RuntimeObjectHeader* item, TULOstring name);
RuntimeObjectHeader* FolderTrueChild(RuntimeObjectHeader* item, TULOstring name);
// A stream over the file, nil when it cannot be opened; creating refuses a locked item.
RuntimeObjectHeader* FolderItemOpenTextFile(RuntimeObjectHeader* item);
// A missing file is created; an existing one that does not open gives nil.
RuntimeObjectHeader* FolderItemAppendTextFile(RuntimeObjectHeader* item);
RuntimeObjectHeader* FolderItemCreateTextFile(RuntimeObjectHeader* item);
RuntimeObjectHeader* FolderItemOpenBinaryFile(RuntimeObjectHeader* item, bool readWrite);
// FolderItemImp::CreateFile empties a file that already exists, so creating is not a way to open a
// file whose content is still needed.
RuntimeObjectHeader* FolderItemCreateBinaryFile(RuntimeObjectHeader* item, TULOstring type);
RuntimeObjectHeader* folderOpenResourceFork(RuntimeObjectHeader* item);
RuntimeObjectHeader* folderCreateResourceFork(RuntimeObjectHeader* item, TULOstring type);
RuntimeObjectHeader* FolderItemOpenAsCursor(RuntimeObjectHeader* item);
RuntimeObjectHeader* FolderItemOpenAsIcons(RuntimeObjectHeader* item);
// Pictures the file holds; the vector form raises UnsupportedFormatException.
RuntimeObjectHeader* FolderItemOpenImage(RuntimeObjectHeader* item);
RuntimeObjectHeader* FolderItemOpenVectorImage(RuntimeObjectHeader* item);
RuntimeObjectHeader* FolderItemOpenSound(RuntimeObjectHeader* item);
RuntimeObjectHeader* FolderItemOpenMovie(RuntimeObjectHeader* item);
RuntimeObjectHeader* FolderItemOpenResourceMovie(RuntimeObjectHeader* item, int32_t index);
bool FolderItemOpenStyledEditField(RuntimeObjectHeader* item, RuntimeObjectHeader* field);
bool FolderItemSaveStyledEditField(RuntimeObjectHeader* item, RuntimeObjectHeader* field);
// False, with LastErrorCode set, when the file cannot be written.
bool FolderItemSaveAsPicture(RuntimeObjectHeader* item, RuntimeObjectHeader* image, int32_t format);
// Takes no format, because FolderItemImp::SaveAsJPEG supplies kPictureFormatJPEG, 151, to
// SaveAsPicture itself.
bool FolderItemSaveAsJPEG(RuntimeObjectHeader* item, RuntimeObjectHeader* image);
// Gives no result, unlike FolderItemImp::Delete; whether the entry is gone has to be asked
// separately.
void FolderItemDelete(RuntimeObjectHeader* item);
bool FolderItemCreateAsFolder(RuntimeObjectHeader* item);
bool FolderItemLaunch(RuntimeObjectHeader* item, bool activate);
bool FolderItemLaunchWithParameters(RuntimeObjectHeader* item, TULOstring parameters, bool activate);
// In the default FolderItemImp::CopyTo the destination is either a folder that receives the copy
// or the target entry itself, whose old content is lost.
bool FolderItemCopyFileTo(RuntimeObjectHeader* item, RuntimeObjectHeader* destination);
bool FolderItemMoveFileTo(RuntimeObjectHeader* item, RuntimeObjectHeader* destination);
// FolderItemGetRelative takes a string of this kind as its saveInfo.
TULOstring FolderItemGetSaveInfo(RuntimeObjectHeader* item, RuntimeObjectHeader* relativeTo, int32_t mode);
RuntimeObjectHeader* FolderItemGetRelative(RuntimeObjectHeader* item, TULOstring saveInfo);
void FolderItemImpMakeFileExecutable(RuntimeObjectHeader* item);
int32_t FolderItemGetPermissions(RuntimeObjectHeader* item);
// FolderItemImp::SetPermissions takes 16 bits, so mode bits above 0xFFFF have no place there.
void FolderItemSetPermissionsInteger(RuntimeObjectHeader* item, int32_t mode);
void FolderItemSetPermissionsClass(RuntimeObjectHeader* item, PermissionsObject* permissions);

// Global functions.
RuntimeObjectHeader* RuntimeGetFolderItem(TULOstring path, int32_t pathMode);
RuntimeObjectHeader* RuntimeGetTrueFolderItem(TULOstring path, int32_t pathMode);
RuntimeObjectHeader* FolderItemFromPath(const char* path);
// The same result as fileAbsolutePathGetter with parameter word 0, also for an item without
// implementation.
TULOstring TULOpathFromFolderItem(RuntimeObjectHeader* item);

}  // namespace kq
