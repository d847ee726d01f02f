/*
 * Implements folder items inside a virtual volume, storing an item as its name plus a reference to
 * the folder that holds it. Methods that need the stored item call Resolve, which looks the name
 * up again, and hand the fresh reference to the VHFSVolume. A missing item is a normal state, seen
 * as type 0, and the creating methods start from it. Failures go into mLastError, which Resolve
 * can set but does not clear, so methods that must tell a new failure from an old one zero it
 * first. Items keep a reference on their volume object and a share of their name.
 */
#include "files/FolderItemImpVirtual.h"

#include <cerrno>
#include <memory>
#include <vector>

#include "files/FileTypes.h"
#include "files/VFile.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

constexpr uint32_t kUnknownFileType = 0x3F3F3F3F;  // "????"

RuntimeObjectHeader* AsObject(VirtualVolumeObject* object) { return &object->header; }

void Retain(VirtualVolumeObject* object) {
  if (object) RuntimeLockObject(AsObject(object));
}

void Release(VirtualVolumeObject* object) {
  if (object) RuntimeUnlockObject(AsObject(object));
}

// Type 0 is what a failed lookup gives, so a missing item counts as no file, just as a folder
// does.
bool IsFileType(uint32_t type) { return type != 0 && type != kFolderType; }

}  // namespace

FolderItemImpVirtual::FolderItemImpVirtual(VirtualVolumeObject* volumeObject, const VHFSItemRef& root)
    : mVolumeObject(volumeObject) {
  // Taken before the check below, so the destructor's Release is matched even when the reference
  // is refused.
  Retain(mVolumeObject);
  if (root.fileID != kRootDirectoryIDnum) {
    ReportFailure(__FILE_NAME__, __LINE__, "ref.fileID == kRootDirectoryIDnum");
    return;
  }
  mLocation = root;
  mName = StringShare(root.name);
  mIsRoot = 1;
}

FolderItemImpVirtual::FolderItemImpVirtual(VirtualVolumeObject* volumeObject, TULOstring name,
                                           const VHFSItemRef& location, bool isRoot)
    : mVolumeObject(volumeObject), mName(StringShare(name)), mLocation(location), mIsRoot(isRoot) {
  Retain(mVolumeObject);
}

FolderItemImpVirtual::~FolderItemImpVirtual() {
  StringRelease(mName);
  Release(mVolumeObject);
}

FolderItemImp* FolderItemImpVirtual::Assign(const FolderItemImp& other) {
  // An item of another kind, or this item itself, changes nothing, yet the answer is still this.
  if (!other.IsVirtual() || &other == this) return this;
  const auto& source = static_cast<const FolderItemImpVirtual&>(other);
  // The new reference is taken before the old one is dropped, so a volume shared by both items
  // stays held throughout; the name below follows the same order.
  Retain(source.mVolumeObject);
  Release(mVolumeObject);
  mVolumeObject = source.mVolumeObject;
  mLocation = source.mLocation;
  TULOstring old = mName;
  mName = StringShare(source.mName);
  StringRelease(old);
  mIsRoot = source.mIsRoot;
  return this;
}

FolderItemImp* FolderItemImpVirtual::Clone() const {
  return new FolderItemImpVirtual(mVolumeObject, mName, mLocation, mIsRoot);
}

// An item not found in a folder that cannot be read whole may still be
// there: LastErrorCode says EIO rather than leaving it for missing.
VHFSItemRef FolderItemImpVirtual::Resolve() {
  VHFSVolume* volume = Volume();
  if (!volume) return VHFSItemRef();
  // The root has no parent folder to be searched, so its mLocation is the root's own reference.
  if (mIsRoot) return mLocation;
  VHFSItemRef item;
  if (!volume->FindChild(mLocation, mName, &item)) {
    if (!volume->ListsWhole(mLocation)) mLastError = EIO;
    return VHFSItemRef();
  }
  return item;
}

// A folder whose children cannot all be read lists what it can and says EIO.
bool FolderItemImpVirtual::ResolveFolder(VHFSItemRef* folder) {
  *folder = Resolve();
  if (!folder->IsFolder()) return false;
  // A folder was found, so there is a volume: Resolve answers type 0 without one. A full listing
  // resets the error to 0, and callers still get their partial result with EIO.
  mLastError = Volume()->ListsWhole(*folder) ? 0 : EIO;
  return true;
}

// Why an item could not be made: it is there in some letter case, the volume
// is read-only, the name cannot be stored whole, or the host file failed.
bool FolderItemImpVirtual::MayCreate() {
  mLastError = 0;
  if (!Volume()) return false;
  // Exists can itself leave EIO in mLastError when the folder cannot be read whole. If no branch
  // below replaces it, the final test still refuses, so no item is made whose name may already be
  // there.
  if (Exists()) {
    mLastError = EEXIST;
  } else if (Volume()->IsReadOnly()) {
    mLastError = EROFS;
  } else if (!VHFSVolume::NameFits(mName)) {
    mLastError = ENAMETOOLONG;
  }
  return mLastError == 0;
}

void FolderItemImpVirtual::NoteHostFailure() {
  // The callers have passed MayCreate, so the volume exists. A host error of 0 becomes EIO, since
  // 0 in mLastError would read as success.
  const int32_t hostError = Volume()->HostError();
  mLastError = hostError ? hostError : EIO;
}

bool FolderItemImpVirtual::ResolveFile(VHFSItemRef* file) {
  *file = Resolve();
  return IsFileType(file->type);
}

bool FolderItemImpVirtual::Exists() { return Resolve().type != 0; }
bool FolderItemImpVirtual::Directory() { return Resolve().IsFolder(); }
bool FolderItemImpVirtual::IsVirtual() const { return true; }
TULOstring FolderItemImpVirtual::Name() { return StringShare(mName); }

// Names match in any letter case, so a new name that only changes the case
// of this item's own is not taken.
bool FolderItemImpVirtual::SetName(TULOstring name) {
  mLastError = 0;
  VHFSItemRef item = Resolve();
  // The error tells the two cases apart: 0 when the item is missing, EIO when its folder could not
  // be read whole.
  if (item.type == 0) return false;
  if (!VHFSVolume::NameFits(name)) {
    mLastError = ENAMETOOLONG;
    return false;
  }
  VHFSItemRef taken;
  // The root skips this search because its mLocation is itself, not a folder that contains it. For
  // other items, equal ids mean the name found is this item's own.
  if (!mIsRoot && Volume()->FindChild(mLocation, name, &taken) && taken.fileID != item.fileID) {
    mLastError = EEXIST;
    return false;
  }
  if (!Volume()->Rename(&item, name)) return false;
  TULOstring old = mName;
  // The name is taken from the reference that was given to Rename, not from the argument, and
  // shared before the old one is released.
  mName = StringShare(item.name);
  StringRelease(old);
  return true;
}

// Each ancestor's name and a slash go in front; the root's name is "/" itself.
TULOstring FolderItemImpVirtual::AbsolutePath() {
  if (mIsRoot) return StringShare(mName);
  std::vector<uint32_t> ancestors;
  VHFSVolume* volume = Volume();
  if (!volume || !volume->Ancestors(mLocation, &ancestors)) return nullptr;
  // Ancestors run from the nearest folder up to the root, so the parent goes in front and the loop
  // below walks backwards. For b in folder a under the root, the list is a, root, then just a; the
  // path grows from "/" to "//a" to "//a/b".
  ancestors.insert(ancestors.begin(), mLocation.fileID);
  ancestors.pop_back();  // the root, whose name starts the path
  TULOstring path = StringFromLiteral("/");
  for (auto id = ancestors.rbegin(); id != ancestors.rend(); ++id) {
    // Only the id is known here; FillRef supplies the name. If one folder cannot be read, the
    // partial path is released and the answer is nil.
    VHFSItemRef folder(*id, nullptr, 0);
    if (!volume->FillRef(&folder)) {
      StringRelease(path);
      return nullptr;
    }
    StringAppendCString(&path, "/");
    StringAppend(&path, folder.name);
  }
  StringAppendCString(&path, "/");
  StringAppend(&path, mName);
  return path;
}

TULOstring FolderItemImpVirtual::Type() { return Exists() ? FileTypeFindBestMatch(mName) : nullptr; }

uint32_t FolderItemImpVirtual::MacType() {
  uint32_t type = Resolve().type;
  // A missing item has no stored type, so the base class decides.
  return type ? type : FolderItemImp::MacType();
}

bool FolderItemImpVirtual::SetMacType(uint32_t code) {
  VHFSItemRef file;
  // Folders and missing items are refused here, before the volume is asked to write.
  return ResolveFile(&file) && Volume()->SetType(&file, code);
}

// A volume keeps wall-clock seconds only.
LocalTime FolderItemImpVirtual::Creation() {
  VHFSItemInfo info;
  // An item whose record cannot be read answers 0.0 seconds.
  return {Volume() && Volume()->ReadInfo(Resolve(), &info) ? info.creation : 0.0, false};
}

LocalTime FolderItemImpVirtual::Modification() {
  VHFSItemInfo info;
  return {Volume() && Volume()->ReadInfo(Resolve(), &info) ? info.modification : 0.0, false};
}

bool FolderItemImpVirtual::SetDate(bool creation, double date) {
  VHFSItemRef file;
  VHFSItemInfo info;
  // The whole record is read first because WriteInfo takes a whole record; changing one field of
  // it keeps the others. Folders fail at ResolveFile, so only files can have their dates set.
  if (!ResolveFile(&file) || !Volume()->ReadInfo(file, &info)) return false;
  (creation ? info.creation : info.modification) = date;
  return Volume()->WriteInfo(info);
}

bool FolderItemImpVirtual::SetCreation(const LocalTime& date) { return SetDate(true, date.seconds); }
bool FolderItemImpVirtual::SetModification(const LocalTime& date) { return SetDate(false, date.seconds); }

int32_t FolderItemImpVirtual::DirID() {
  // The answer is the id of the folder holding the item, not the item's own; the root answers its
  // own id.
  if (!Exists()) return 0;
  return static_cast<int32_t>(mIsRoot ? kRootDirectoryIDnum : mLocation.fileID);
}

uint64_t FolderItemImpVirtual::Length() {
  VHFSItemInfo info;
  // Written as a negated test so that a NaN length answers 0 along with zero and negative ones.
  if (!Volume() || !Volume()->ReadInfo(Resolve(), &info) || !(info.length > 0)) return 0;
  // The volume keeps lengths as doubles. 1.8e19 lies just below 2^64, about 1.845e19, so the cast
  // is reached only by values that fit; larger ones give UINT64_MAX.
  return info.length >= 1.8e19 ? UINT64_MAX : static_cast<uint64_t>(info.length);
}

bool FolderItemImpVirtual::SetLength(uint64_t length) {
  VHFSItemRef file;
  VHFSItemInfo info;
  if (!ResolveFile(&file) || !Volume()->ReadInfo(file, &info)) return false;
  // Doubles hold whole numbers exactly up to 2^53; beyond that the length is rounded, so
  // 9007199254740993 is stored as 9007199254740992.
  info.length = static_cast<double>(length);
  return Volume()->WriteInfo(info);
}

RandomAccessMechanism* FolderItemImpVirtual::OpenStream(bool read, bool write) {
  VHFSItemRef file;
  // Cleared before the lookup, so an EIO afterwards comes from this call.
  mLastError = 0;
  if (!ResolveFile(&file)) return nullptr;
  if (read && write && Volume()->IsReadOnly()) {
    mLastError = EROFS;
    return nullptr;
  }
  VFile* stream = Volume()->OpenData(file, AsObject(mVolumeObject), !(read && write));
  if (stream) {
    stream->SwapBytesOn();
    stream->swapDoubles = 1;
  }
  return stream;
}

FolderItemImp* FolderItemImpVirtual::Parent() {
  if (mIsRoot || !Volume()) return nullptr;
  // The parent is the root, which must be marked as such and carry its own reference as location.
  if (mLocation.fileID == kRootDirectoryIDnum) {
    return new FolderItemImpVirtual(mVolumeObject, mLocation.name, mLocation, true);
  }
  // An item is stored by its name inside its parent, so making the parent needs the folder one
  // level higher. For c in b in a, mLocation is b, the grandparent is a, and the result is the
  // name b located in a.
  VHFSItemRef grandparent;
  if (!Volume()->ParentRef(mLocation, &grandparent)) return nullptr;
  return new FolderItemImpVirtual(mVolumeObject, mLocation.name, grandparent, false);
}

int32_t FolderItemImpVirtual::Count() {
  VHFSItemRef folder;
  // A count of 0 can mean an empty folder, no folder or one that could not be read; EIO in
  // mLastError marks the last case.
  return ResolveFolder(&folder) ? Volume()->ChildCount(folder) : 0;
}

FolderItemImp* FolderItemImpVirtual::Item(int32_t index, int32_t) {
  VHFSItemRef folder;
  VHFSItemRef child;
  if (!ResolveFolder(&folder) || !Volume()->ChildAt(folder, index, &child)) return nullptr;
  return new FolderItemImpVirtual(mVolumeObject, child.name, folder, false);
}

FolderItemImp* FolderItemImpVirtual::Child(TULOstring name, int32_t) {
  VHFSItemRef folder = Resolve();
  if (!folder.IsFolder()) return nullptr;
  // The name is not looked up, so the child need not exist. That is how a caller gets an item to
  // pass to CreateAsFolder or CreateFile.
  return new FolderItemImpVirtual(mVolumeObject, name, folder, false);
}

bool FolderItemImpVirtual::CreateAsFolder() {
  if (!MayCreate()) return false;
  // CreateFolder takes the name by address and may replace it, so it gets a share of its own and
  // mName stays untouched.
  TULOstring name = StringShare(mName);
  VHFSItemRef made;
  bool created = Volume()->CreateFolder(mLocation, &name, &made);
  StringRelease(name);
  if (!created) NoteHostFailure();
  return created;
}

RandomAccessMechanism* FolderItemImpVirtual::CreateFile(TULOstring) {
  if (!MayCreate()) return nullptr;
  TULOstring name = StringShare(mName);
  VHFSItemRef made;
  bool created = Volume()->CreateFile(mLocation, &name, kUnknownFileType, &made);
  StringRelease(name);
  // A file that was made but could not be opened counts as a failure too, and ends in the same
  // error note as one that was not made.
  VFile* stream = created ? Volume()->OpenData(made, AsObject(mVolumeObject), false) : nullptr;
  if (!stream) NoteHostFailure();
  return stream;
}

bool FolderItemImpVirtual::Delete() {
  VHFSItemRef item = Resolve();
  // A type other than 0 proves there is a volume, so the call after it needs no check of its own.
  return item.type != 0 && Volume()->Delete(item);
}

bool FolderItemImpVirtual::MoveTo(FolderItemImp* destination) {
  if (!Volume() || !destination) return false;
  if (destination == this) return true;
  auto* target = destination->IsVirtual() ? static_cast<FolderItemImpVirtual*>(destination) : nullptr;
  if (!target || target->mVolumeObject != mVolumeObject) {
    // Move works within one volume only. Anywhere else the item is copied, and the original is
    // deleted only once the copy has succeeded.
    return CopyTo(destination) && Delete();
  }
  VHFSItemRef item = Resolve();
  VHFSItemRef targetItem = target->Resolve();
  // An existing folder receives the item under its present name. Otherwise the target stands for
  // the new place itself: the item goes to the target's parent folder and takes the target's name.
  if (targetItem.IsFolder()) return Volume()->Move(item, targetItem);
  if (!VHFSVolume::NameFits(target->mName)) {
    mLastError = ENAMETOOLONG;
    return false;
  }
  // Equal ids mean both items name the same stored entry; returning here keeps the next line from
  // deleting the very item being moved.
  if (targetItem.type != 0 && targetItem.fileID == item.fileID) return true;
  if (targetItem.type != 0 && !Volume()->Delete(targetItem)) return false;
  return Volume()->Move(item, target->mLocation) && Volume()->Rename(&item, target->mName);
}

}  // namespace kq
