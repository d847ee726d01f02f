/*
 * Carries out the application's FolderItem calls by forwarding them to the FolderItemImp that each
 * object owns. Constructors build a new imp and swap it in through ReplaceImp, while the other
 * calls fetch the imp, usually with CheckedImp, and give nil, false or 0 when there is none. Calls
 * that lead to another item wrap the resulting imp in a new object. Argument checks that raise
 * exceptions are made here, so the imps see 0-based indexes and permission words already in range.
 */
#include <cerrno>
#include <memory>

#include "files/FolderItemAccess.h"
#include "files/FolderItemExports.h"
#include "files/FolderItemImpUnix.h"
#include "files/FolderItemPathRules.h"
#include "files/Permissions.h"
#include "kernel/containers/Array.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "lang/UnsupportedFormatRaise.h"

namespace kq {
namespace {

constexpr char kSourcePath[] = "Common/FolderItem";

void ReplaceImp(RuntimeObjectHeader* item, FolderItemImp* imp) {
  // The object owns its imp. The new one must be complete before this call and must not be the one
  // already held, since that is deleted first.
  delete AsFolderItem(item)->imp;
  AsFolderItem(item)->imp = imp;
}

RuntimeObjectHeader* ItemAt(RuntimeObjectHeader* item, int32_t index, int32_t resolveFlags) {
  if (index < 1) {
    RaiseOutOfBoundsException();
    return nullptr;
  }
  FolderItemImp* imp = CheckedImp(item);
  // Application indexes start at 1 and those of the imps at 0, so 1 asks for child 0. Anything
  // below 1 has already raised.
  return imp ? NewFolderItemLike(item, imp->Item(index - 1, resolveFlags)) : nullptr;
}

RuntimeObjectHeader* ChildOf(RuntimeObjectHeader* item, TULOstring name, int32_t resolveFlags) {
  FolderItemImp* imp = CheckedImp(item);
  return imp ? NewFolderItemLike(item, imp->Child(name, resolveFlags)) : nullptr;
}

FolderItemImp* DestinationImp(RuntimeObjectHeader* destination) {
  if (!destination) {
    RaiseNilObjectException();
    return nullptr;
  }
  FolderItemImp* imp = AsFolderItem(destination)->imp;
  // An object without an imp is a broken state rather than a caller's nil, so it is reported
  // instead of raised; both end in nil.
  if (!imp) ReportFailure(kSourcePath, __LINE__, "destination->mImp");
  return imp;
}

}  // namespace

void FolderItemPathCtorNoParams(RuntimeObjectHeader* item) {
  if (!item) return;
  // An empty path stands for the default item, and a link is followed just as for a given path.
  ReplaceImp(item, ResolvedItem(FolderItemImpFromPath("")));
}

void FolderItemPathCtor(RuntimeObjectHeader* item, TULOstring path, int32_t pathMode) {
  if (!item) return;
  bool raised = false;
  FolderItemImp* imp = FolderItemImpForPath(path, pathMode, true, &raised);
  // A shell path such as "docs/a" has already raised in ItemForShellPath, which set raised; the
  // flag keeps a second exception from being raised for the same path.
  if (!imp && !raised) RaiseUnsupportedFormatException("The path passed into new FolderItem was invalid");
  // This runs after a failure too, leaving the object with a nil imp instead of its old one.
  ReplaceImp(item, imp);
}

void FolderItemCopyCtor(RuntimeObjectHeader* item, RuntimeObjectHeader* source) {
  if (!item) return;
  FolderItemImp* sourceImp = ImpOf(source);
  if (!sourceImp) {
    RaiseNilObjectException();
    return;
  }
  // The clone is made before ReplaceImp deletes anything, so copying an item onto itself works.
  ReplaceImp(item, sourceImp->Clone());
}

RuntimeObjectHeader* FolderItemItem(RuntimeObjectHeader* item, int32_t index) {
  return ItemAt(item, index, kResolveAliases);
}

// Flags of 0 ask for the child itself, where FolderItemItem asks for aliases to be resolved.
RuntimeObjectHeader* FolderItemTrueItem(RuntimeObjectHeader* item, int32_t index) { return ItemAt(item, index, 0); }

RuntimeObjectHeader* FolderChild(RuntimeObjectHeader* item, TULOstring name) {
  return ChildOf(item, name, kResolveAliases);
}

RuntimeObjectHeader* FolderTrueChild(RuntimeObjectHeader* item, TULOstring name) { return ChildOf(item, name, 0); }

RuntimeObjectHeader* folderOpenResourceFork(RuntimeObjectHeader*) { return nullptr; }
RuntimeObjectHeader* folderCreateResourceFork(RuntimeObjectHeader*, TULOstring) { return nullptr; }
RuntimeObjectHeader* FolderItemOpenResourceMovie(RuntimeObjectHeader*, int32_t) { return nullptr; }

// No item kind opens cursors here, so there is never a cursor to wrap.
RuntimeObjectHeader* FolderItemOpenAsCursor(RuntimeObjectHeader* item) {
  FolderItemImp* imp = CheckedImp(item);
  return imp ? imp->OpenAsCursor() : nullptr;
}

RuntimeObjectHeader* FolderItemOpenAsIcons(RuntimeObjectHeader* item) {
  FolderItemImp* imp = CheckedImp(item);
  RuntimeObjectHeader* icons = imp ? imp->OpenAsIcons() : nullptr;
  // A nil answer is turned into a new object array, so callers can use the result as an array even
  // when no icons were opened.
  return icons ? icons : reinterpret_cast<RuntimeObjectHeader*>(CreateArray(1, kArrayObject, -1));
}

RuntimeObjectHeader* FolderItemOpenSound(RuntimeObjectHeader* item) {
  FolderItemImp* imp = CheckedImp(item);
  return imp ? imp->OpenAsSound() : nullptr;
}

RuntimeObjectHeader* FolderItemOpenMovie(RuntimeObjectHeader* item) {
  FolderItemImp* imp = CheckedImp(item);
  return imp ? imp->OpenAsMovie() : nullptr;
}

bool FolderItemOpenStyledEditField(RuntimeObjectHeader* item, RuntimeObjectHeader* field) {
  FolderItemImp* imp = CheckedImp(item);
  return imp && imp->OpenStyledEditField(field);
}

bool FolderItemSaveStyledEditField(RuntimeObjectHeader* item, RuntimeObjectHeader* field) {
  FolderItemImp* imp = CheckedImp(item);
  return imp && imp->SaveStyledEditField(field);
}

void FolderItemDelete(RuntimeObjectHeader* item) {
  // The result of Delete is dropped, as this call has no return value.
  if (FolderItemImp* imp = CheckedImp(item)) imp->Delete();
}

bool FolderItemCreateAsFolder(RuntimeObjectHeader* item) {
  FolderItemImp* imp = CheckedImp(item);
  return imp && imp->CreateAsFolder();
}

bool FolderItemLaunch(RuntimeObjectHeader* item, bool activate) {
  return FolderItemLaunchWithParameters(item, nullptr, activate);
}

bool FolderItemLaunchWithParameters(RuntimeObjectHeader* item, TULOstring parameters, bool activate) {
  FolderItemImp* imp = CheckedImp(item);
  return imp && imp->Launch(parameters, activate);
}

bool FolderItemCopyFileTo(RuntimeObjectHeader* item, RuntimeObjectHeader* destination) {
  // The destination is checked first, so a nil one raises even if the source item is unusable. The
  // target imp still belongs to the destination object.
  FolderItemImp* target = DestinationImp(destination);
  FolderItemImp* imp = target ? CheckedImp(item) : nullptr;
  return imp && imp->CopyTo(target);
}

bool FolderItemMoveFileTo(RuntimeObjectHeader* item, RuntimeObjectHeader* destination) {
  // Checked in the same order as in FolderItemCopyFileTo. The imp decides how to move, and may
  // fall back on copying and deleting.
  FolderItemImp* target = DestinationImp(destination);
  FolderItemImp* imp = target ? CheckedImp(item) : nullptr;
  return imp && imp->MoveTo(target);
}

TULOstring FolderItemGetSaveInfo(RuntimeObjectHeader* item, RuntimeObjectHeader* relativeTo, int32_t mode) {
  FolderItemImp* imp = CheckedImp(item);
  if (!imp) return nullptr;
  TULOstring blob = imp->SaveInfo(ImpOf(relativeTo), mode);
  // The blob is saved data rather than text, so it is marked as having no stated encoding.
  if (blob) blob->encoding = kEncodingUnspecified;
  return blob;
}

RuntimeObjectHeader* FolderItemGetRelative(RuntimeObjectHeader* item, TULOstring saveInfo) {
  FolderItemImp* imp = ImpOf(item);
  if (!imp) {
    RaiseNilObjectException();
    return nullptr;
  }
  // The item serves as the base for the saved information and is not changed; the result is a
  // separate object.
  return NewFolderItemForImp(FolderItemImpUnixFromSaveInfo(saveInfo, imp));
}

void FolderItemImpMakeFileExecutable(RuntimeObjectHeader* item) {
  if (FolderItemImp* imp = CheckedImp(item)) imp->MakeExecutable();
}

int32_t FolderItemGetPermissions(RuntimeObjectHeader* item) {
  FolderItemImp* imp = CheckedImp(item);
  return imp ? static_cast<int32_t>(imp->Permissions()) : 0;
}

void FolderItemSetPermissionsInteger(RuntimeObjectHeader* item, int32_t mode) {
  FolderItemImp* imp = CheckedImp(item);
  if (!imp) return;
  // Words beyond the permission bits are refused, not cut.
  if (mode < 0 || mode > 07777) {
    // The limit 07777 is 4095 in decimal, so 4096 and -1 both end here with the current
    // permissions left alone. The range test also makes the cast to 16 bits below lossless.
    imp->SetLastError(EINVAL);
    return;
  }
  imp->SetPermissions(static_cast<uint16_t>(mode));
}

void FolderItemSetPermissionsClass(RuntimeObjectHeader* item, PermissionsObject* permissions) {
  if (!permissions) {
    RaiseNilObjectException();
    return;
  }
  // Passing through the integer version applies the same range check to the object's mode.
  FolderItemSetPermissionsInteger(item, static_cast<int32_t>(permissions->mode));
}

}  // namespace kq
