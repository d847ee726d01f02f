/*
 * Turns property reads, property writes and folder lookups on a FolderItem object into calls on
 * the FolderItemImp behind it. Reads go through Get, which quietly answers a missing
 * implementation with a zero value. Writes go through Set, which reports it, except for the last
 * error, whose setter raises an exception. Setters of dates, Mac codes, group and owner drop a nil
 * value before looking at the item. The second parameter is unnamed and unused in every accessor
 * but folderFindFolder; setters take their value third.
 */
#include <memory>

#include "files/FolderItemAccess.h"
#include "files/FolderItemExports.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/TextEncoding.h"

namespace kq {
namespace {

// Names the source in the failures that CheckedImp reports.
constexpr char kSourcePath[] = "Common/FolderItem";

// Runs the operation on the item's implementation, or returns a value-initialized Result when
// there is none: nil for strings and objects, 0 for numbers, false for flags. Nothing is reported,
// so a caller can't tell an empty file from an item without an implementation.
template <typename Result, typename Operation>
Result Get(RuntimeObjectHeader* item, Operation operation) {
  FolderItemImp* imp = ImpOf(item);
  return imp ? operation(imp) : Result();
}

// Runs the operation once CheckedImp has found an implementation; otherwise the failure is
// reported there and the write is dropped. The operation ends before Set returns, which lets
// setters capture their arguments by reference.
template <typename Operation>
void Set(RuntimeObjectHeader* item, Operation operation) {
  if (FolderItemImp* imp = CheckedImp(item)) operation(imp);
}

// Splits the code from its highest byte down, so the text doesn't depend on the host's byte order:
// 0x54455854 gives "TEXT".
TULOstring TextOfCode(uint32_t code) {
  const char bytes[4] = {static_cast<char>(code >> 24), static_cast<char>(code >> 16), static_cast<char>(code >> 8),
                         static_cast<char>(code)};
  // The array has no terminating zero, so its length must be passed.
  return StringFromBytes(bytes, sizeof bytes, kEncodingMacRoman);
}

// At most four bytes of Mac Roman text, padded with blanks on the right.
uint32_t CodeOfText(TULOstring text) {
  // Conversion comes first because the four positions count Mac Roman bytes, not bytes of the
  // source encoding.
  TULOstring roman = ConvertStringEncoding(text, kEncodingMacRoman);
  // Unsigned bytes matter: a negative char would be sign-extended and its ones would spoil the
  // higher bytes in the OR below. The pointer leads into roman, which is therefore released only
  // after the loop.
  const uint8_t* bytes = StringBytes(&roman);
  const uint32_t length = StringLength(roman);
  uint32_t code = 0;
  // The first byte ends up highest: "ab" becomes 0x61622020, and "abcde" becomes 0x61626364 with
  // its fifth byte ignored.
  for (uint32_t i = 0; i < 4; ++i) code = code << 8 | (i < length ? bytes[i] : ' ');
  StringRelease(roman);
  return code;
}

}  // namespace

// Tells a nil object from an object without an implementation by the text it reports, and returns
// nullptr for both, so callers must test the result. The stream functions start from it too.
FolderItemImp* CheckedImp(RuntimeObjectHeader* item) {
  if (!item) {
    ReportFailure(kSourcePath, __LINE__, "obj");
    return nullptr;
  }
  // Dereferences the object, so it has to follow the nil test.
  FolderItemImp* imp = AsFolderItem(item)->imp;
  if (!imp) ReportFailure(kSourcePath, __LINE__, "obj->mImp");
  return imp;
}

TULOstring fileAbsolutePathGetter(RuntimeObjectHeader* item, int32_t) {
  return Get<TULOstring>(item, [](FolderItemImp* imp) { return imp->AbsolutePath(); });
}

int32_t fileCountGetter(RuntimeObjectHeader* item, int32_t) {
  return Get<int32_t>(item, [](FolderItemImp* imp) { return imp->Count(); });
}

TULOstring fileNameGetter(RuntimeObjectHeader* item, int32_t) {
  return Get<TULOstring>(item, [](FolderItemImp* imp) { return imp->Name(); });
}

// A nil name isn't filtered here but reaches SetName, unlike in the group and owner setters.
void fileNameSetter(RuntimeObjectHeader* item, int32_t, TULOstring name) {
  Set(item, [&](FolderItemImp* imp) { imp->SetName(name); });
}

TULOstring FileDisplayNameGetter(RuntimeObjectHeader* item, int32_t) {
  return Get<TULOstring>(item, [](FolderItemImp* imp) { return imp->DisplayName(); });
}

uint64_t fileSizeGetter(RuntimeObjectHeader* item, int32_t) {
  return Get<uint64_t>(item, [](FolderItemImp* imp) { return imp->Length(); });
}

int32_t fileRFSizeGetter(RuntimeObjectHeader* item, int32_t) {
  return Get<int32_t>(item, [](FolderItemImp* imp) { return imp->ResourceForkLength(); });
}

bool FileExtensionVisibleGetter(RuntimeObjectHeader* item, int32_t) {
  return Get<bool>(item, [](FolderItemImp* imp) { return imp->ExtensionVisible(); });
}

void FileExtensionVisibleSetter(RuntimeObjectHeader* item, int32_t, bool visible) {
  Set(item, [&](FolderItemImp* imp) { imp->SetExtensionVisible(visible); });
}

bool fileLockedGetter(RuntimeObjectHeader* item, int32_t) {
  return Get<bool>(item, [](FolderItemImp* imp) { return imp->Locked(); });
}

void fileLockedSetter(RuntimeObjectHeader* item, int32_t, bool locked) {
  Set(item, [&](FolderItemImp* imp) { imp->SetLocked(locked); });
}

// False can also mean that the item has no implementation. A link that points nowhere may count as
// missing here and still answer true to Alias, which is why the write probe asks both.
bool fileExistsGetter(RuntimeObjectHeader* item, int32_t) {
  return Get<bool>(item, [](FolderItemImp* imp) { return imp->Exists(); });
}

bool fileAliasGetter(RuntimeObjectHeader* item, int32_t) {
  return Get<bool>(item, [](FolderItemImp* imp) { return imp->Alias(); });
}

bool fileVisibleGetter(RuntimeObjectHeader* item, int32_t) {
  return Get<bool>(item, [](FolderItemImp* imp) { return imp->Visible(); });
}

void fileVisibleSetter(RuntimeObjectHeader* item, int32_t, bool visible) {
  Set(item, [&](FolderItemImp* imp) { imp->SetVisible(visible); });
}

bool fileDirectoryGetter(RuntimeObjectHeader* item, int32_t) {
  return Get<bool>(item, [](FolderItemImp* imp) { return imp->Directory(); });
}

TULOstring fileTypeGetter(RuntimeObjectHeader* item, int32_t) {
  return Get<TULOstring>(item, [](FolderItemImp* imp) { return imp->Type(); });
}

// The item itself goes to NewFolderItemLike beside the parent's implementation, hence the capture.
RuntimeObjectHeader* folderParentGetter(RuntimeObjectHeader* item, int32_t) {
  return Get<RuntimeObjectHeader*>(item, [&](FolderItemImp* imp) { return NewFolderItemLike(item, imp->Parent()); });
}

DateObject* folderGetCreation(RuntimeObjectHeader* item, int32_t) {
  return Get<DateObject*>(item, [](FolderItemImp* imp) { return NewDateOfLocalTime(imp->Creation()); });
}

// A nil date returns before CheckedImp runs, so it changes nothing and reports nothing, even when
// the item is nil as well.
void folderSetCreation(RuntimeObjectHeader* item, int32_t, DateObject* date) {
  if (!date) return;
  Set(item, [&](FolderItemImp* imp) { imp->SetCreation(DateLocalTime(date)); });
}

DateObject* folderGetModified(RuntimeObjectHeader* item, int32_t) {
  return Get<DateObject*>(item, [](FolderItemImp* imp) { return NewDateOfLocalTime(imp->Modification()); });
}

void folderSetModified(RuntimeObjectHeader* item, int32_t, DateObject* date) {
  if (!date) return;
  Set(item, [&](FolderItemImp* imp) { imp->SetModification(DateLocalTime(date)); });
}

TULOstring fileMacTypeGetter(RuntimeObjectHeader* item, int32_t) {
  return Get<TULOstring>(item, [](FolderItemImp* imp) { return TextOfCode(imp->MacType()); });
}

// CodeOfText runs inside the operation, so no text is converted for an item without an
// implementation.
void fileMacTypeSetter(RuntimeObjectHeader* item, int32_t, TULOstring code) {
  if (!code) return;
  Set(item, [&](FolderItemImp* imp) { imp->SetMacType(CodeOfText(code)); });
}

TULOstring fileMacCreatorGetter(RuntimeObjectHeader* item, int32_t) {
  return Get<TULOstring>(item, [](FolderItemImp* imp) { return TextOfCode(imp->MacCreator()); });
}

void fileMacCreatorSetter(RuntimeObjectHeader* item, int32_t, TULOstring code) {
  if (!code) return;
  Set(item, [&](FolderItemImp* imp) { imp->SetMacCreator(CodeOfText(code)); });
}

// The one accessor that uses its integer parameter: the code selects the folder, and the result is
// wrapped in the same way as a parent.
RuntimeObjectHeader* folderFindFolder(RuntimeObjectHeader* item, int32_t code) {
  return Get<RuntimeObjectHeader*>(item,
                                   [&](FolderItemImp* imp) { return NewFolderItemLike(item, imp->FindFolder(code)); });
}

bool FolderItemIsCurrentlyReadable(RuntimeObjectHeader* item, int32_t) {
  return Get<bool>(item, [](FolderItemImp* imp) { return imp->IsReadable(); });
}

// Reading this can touch the disk: where IsWriteable ends in ProbeWriteable, an existing file is
// opened and rewritten by one byte, or a probe file is created and deleted.
bool FolderItemIsCurrentlyWriteable(RuntimeObjectHeader* item, int32_t) {
  return Get<bool>(item, [](FolderItemImp* imp) { return imp->IsWriteable(); });
}

int32_t FolderItemGetLastError(RuntimeObjectHeader* item, int32_t) {
  return Get<int32_t>(item, [](FolderItemImp* imp) { return imp->LastError(); });
}

// Doesn't use Set: a missing implementation raises a nil object exception here instead of
// reporting a failed check.
void FolderItemSetLastError(RuntimeObjectHeader* item, int32_t, int32_t error) {
  FolderItemImp* imp = ImpOf(item);
  if (!imp) {
    RaiseNilObjectException();
    // Keeps the null implementation from being used below if the raising call returns.
    return;
  }
  imp->SetLastError(error);
}

int32_t fileVRefNumGetter(RuntimeObjectHeader* item, int32_t) {
  return Get<int32_t>(item, [](FolderItemImp* imp) { return imp->VRefNum(); });
}

int32_t fileDirIDGetter(RuntimeObjectHeader* item, int32_t) {
  return Get<int32_t>(item, [](FolderItemImp* imp) { return imp->DirID(); });
}

TULOstring FileShellPathGetter(RuntimeObjectHeader* item, int32_t) {
  return Get<TULOstring>(item, [](FolderItemImp* imp) { return imp->ShellPath(); });
}

TULOstring FileURLGetter(RuntimeObjectHeader* item, int32_t) {
  return Get<TULOstring>(item, [](FolderItemImp* imp) { return imp->URLPath(); });
}

TULOstring FolderItemGroupGetter(RuntimeObjectHeader* item, int32_t) {
  return Get<TULOstring>(item, [](FolderItemImp* imp) { return imp->Group(); });
}

void FolderItemGroupSetter(RuntimeObjectHeader* item, int32_t, TULOstring name) {
  if (!name) return;
  Set(item, [&](FolderItemImp* imp) { imp->SetGroup(name); });
}

TULOstring FolderItemOwnerGetter(RuntimeObjectHeader* item, int32_t) {
  return Get<TULOstring>(item, [](FolderItemImp* imp) { return imp->Owner(); });
}

void FolderItemOwnerSetter(RuntimeObjectHeader* item, int32_t, TULOstring name) {
  if (!name) return;
  Set(item, [&](FolderItemImp* imp) { imp->SetOwner(name); });
}

}  // namespace kq
