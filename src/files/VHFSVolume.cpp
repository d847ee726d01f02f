/*
 * Keeps a tree of files and folders as records in a container, one container file per item. A
 * record starts with data length, type, parent id, dates and name; a folder's goes on with its
 * child count and child ids. ItemFile opens a record for one scope and does the reads and writes.
 * Lookups in a folder go through IndexOf, which reads the child list once and keeps it in
 * mIndexes, so a change to a child list, name or type must also update or drop those indexes.
 * OpenData passes a file's handle on to a VFile.
 */
#include "files/VHFSVolume.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_set>

#include "files/VFile.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "lang/DateImp.h"

namespace kq {
namespace {

// Byte offsets within an item's record. The data length is a double at 0, and the modification
// date follows the creation date at 24.
constexpr double kTypeAt = 8;
constexpr double kParentAt = 12;
constexpr double kCreationAt = 16;
constexpr double kNameAt = 32;
// A folder's own data is this count and then 4 bytes for each id, so child i is at 260 + 4 * i and
// an empty folder has length 4.
constexpr double kChildCountAt = 256;
constexpr double kChildIDsAt = 260;

double CurrentDate() {
  std::unique_ptr<DateImpUnix> now(NewDateImp());
  return now->GetTotalSeconds();
}

// One container file, open for the life of the object.
class ItemFile {
 public:
  // A failed open leaves a negative handle, on which the reads and writes return false and
  // CloseFile does nothing. While an open ItemFile lives, DeleteFile refuses the same id.
  ItemFile(VFSVolume& volume, uint32_t fileID) : mVolume(volume), mHandle(volume.OpenFile(fileID)) {}
  ~ItemFile() { mVolume.CloseFile(mHandle); }
  ItemFile(const ItemFile&) = delete;
  ItemFile& operator=(const ItemFile&) = delete;

  bool IsOpen() const { return mHandle >= 0; }
  bool ReadLong(double at, uint32_t* value) {
    int32_t read = 0;
    if (!mVolume.Seek(mHandle, at) || !mVolume.ReadLong(mHandle, &read)) return false;
    *value = static_cast<uint32_t>(read);
    return true;
  }
  bool WriteLong(double at, uint32_t value) {
    return mVolume.Seek(mHandle, at) && mVolume.WriteLong(mHandle, static_cast<int32_t>(value));
  }
  bool ReadDouble(double at, double* value) { return mVolume.Seek(mHandle, at) && mVolume.ReadDouble(mHandle, value); }
  bool WriteDouble(double at, double value) { return mVolume.Seek(mHandle, at) && mVolume.WriteDouble(mHandle, value); }
  bool ReadBytes(double at, void* buffer, uint32_t count) {
    uint32_t got = count;
    return mVolume.Seek(mHandle, at) && mVolume.ReadBytes(mHandle, &got, buffer);
  }
  bool WriteBytes(double at, const void* buffer, uint32_t count) {
    return mVolume.Seek(mHandle, at) && mVolume.WriteBytes(mHandle, buffer, count);
  }
  // The name area holds UTF-8 up to its first zero byte, or all of it.
  bool ReadName(TULOstring* name) {
    uint8_t area[kItemNameSize];
    if (!ReadBytes(kNameAt, area, sizeof area)) return false;
    const void* zero = std::memchr(area, 0, sizeof area);
    uint32_t length = zero ? static_cast<uint32_t>(static_cast<const uint8_t*>(zero) - area) : kItemNameSize;
    StringRelease(*name);
    *name = StringFromBytes(area, length, kEncodingUTF8);
    return true;
  }
  bool WriteName(TULOstring name) {
    // The name must already be UTF-8: NameFits measures a converted copy, while the bytes below
    // are copied as given. A name that fits leaves at least one zero byte in the area.
    if (!VHFSVolume::NameFits(name)) return false;
    uint8_t area[kItemNameSize] = {};
    std::memcpy(area, StringBytes(&name), StringLength(name));
    return WriteBytes(kNameAt, area, sizeof area);
  }

 private:
  VFSVolume& mVolume;
  int16_t mHandle;
};

// Keeps folders out of SetType, CreateFile and OpenData. kFolderBeingMadeType passes, which
// CreateFolder relies on.
bool IsUsableType(uint32_t type) { return type != 0 && type != kFolderType; }

}  // namespace

bool VHFSVolume::NameFits(TULOstring name) {
  TULOstring utf8 = StringToUTF8(name);
  const bool fits = StringLength(utf8) < kItemNameSize;
  StringRelease(utf8);
  return fits;
}

int32_t VHFSVolume::HostError() const { return mVolume ? mVolume->HostError() : 0; }

VHFSVolume* VHFSVolume::Create(RandomAccessMechanism* diskFile, bool ownsDiskFile) {
  VFSVolume* container = VFSVolume::Create(diskFile, ownsDiskFile);
  if (!container) return nullptr;
  auto* volume = new VHFSVolume();
  volume->mVolume = container;
  if (!container->IsOpen()) {
    delete volume;
    return nullptr;
  }
  uint32_t root = container->NewFile();
  if (root != kRootDirectoryIDnum) ReportFailure(__FILE_NAME__, __LINE__, "kRootDirectoryIDnum == idnum");
  TULOstring slash = StringFromLiteral("/");
  // Parent id 0 marks the top of the tree; ParentRef finds no parent there.
  bool made = root == kRootDirectoryIDnum && volume->WriteNewRecord(root, kFolderType, 0, slash);
  StringRelease(slash);
  ItemFile rootFile(*container, root);
  if (!made || !rootFile.WriteDouble(0, 4.0) || !rootFile.WriteLong(kChildCountAt, 0)) {
    delete volume;
    return nullptr;
  }
  return volume;
}

VHFSVolume::VHFSVolume(RandomAccessMechanism* diskFile, bool ownsDiskFile)
    : mVolume(new VFSVolume(diskFile, ownsDiskFile)) {}

VHFSVolume::~VHFSVolume() { delete mVolume; }

bool VHFSVolume::Flush() { return IsOpen() && mVolume->Flush(); }

// A file takes at least one block, so the block count bounds the number of items. Ancestors uses
// it as its step limit, because parent links that form a loop never reach the root.
uint64_t VHFSVolume::MaxFiles() const { return mVolume->BlockCount(); }

// The fields are written in rising offset, since Seek cannot go beyond the end of the file's
// blocks. Both dates get the same moment.
bool VHFSVolume::WriteNewRecord(uint32_t fileID, uint32_t type, uint32_t parentID, TULOstring name) {
  ItemFile file(*mVolume, fileID);
  double now = CurrentDate();
  return file.IsOpen() && file.WriteDouble(0, 0.0) && file.WriteLong(kTypeAt, type) &&
         file.WriteLong(kParentAt, parentID) && file.WriteDouble(kCreationAt, now) &&
         file.WriteDouble(kCreationAt + 8, now) && file.WriteName(name);
}

VHFSItemRef VHFSVolume::RootRef() {
  VHFSItemRef root(kRootDirectoryIDnum, nullptr, 0);
  if (!FillRef(&root)) return VHFSItemRef();
  return root;
}

// Looks up type and name by fileID alone. A failed call leaves the reference as it was, so one
// that came in with type 0 still denotes nothing.
bool VHFSVolume::FillRef(VHFSItemRef* ioRef) {
  if (!ioRef) {
    ReportFailure(__FILE_NAME__, __LINE__, "ioRef");
    return false;
  }
  if (!IsOpen()) return false;
  ItemFile file(*mVolume, ioRef->fileID);
  uint32_t type = 0;
  if (!file.IsOpen() || !file.ReadLong(kTypeAt, &type) || !file.ReadName(&ioRef->name)) return false;
  ioRef->type = type;
  return true;
}

// Asks the container, because the type in a caller's reference is a copy and may be out of date.
bool VHFSVolume::StoredType(uint32_t fileID, uint32_t* type) {
  ItemFile file(*mVolume, fileID);
  return file.IsOpen() && file.ReadLong(kTypeAt, type);
}

bool VHFSVolume::ParentRef(const VHFSItemRef& ref, VHFSItemRef* outParent) {
  if (!IsOpen() || ref.type == 0) return false;
  ItemFile file(*mVolume, ref.fileID);
  uint32_t parentID = 0;
  if (!file.IsOpen() || !file.ReadLong(kParentAt, &parentID) || parentID == 0) return false;
  VHFSItemRef parent(parentID, nullptr, 0);
  if (!FillRef(&parent)) return false;
  *outParent = parent;
  return true;
}

// Lists the parents from the nearest up to the root, without ref itself: an item in folder 5 under
// the root gives 5, 2. On false the list holds what was found before the walk broke off.
bool VHFSVolume::Ancestors(const VHFSItemRef& ref, std::vector<uint32_t>* outIDs) {
  outIDs->clear();
  if (!IsOpen()) return false;
  uint32_t id = ref.fileID;
  for (uint64_t steps = 0; steps <= MaxFiles(); ++steps) {
    if (id == kRootDirectoryIDnum) return true;
    ItemFile file(*mVolume, id);
    if (!file.IsOpen() || !file.ReadLong(kParentAt, &id) || id == 0) return false;
    outIDs->push_back(id);
  }
  return false;
}

bool VHFSVolume::ReadInfo(const VHFSItemRef& ref, VHFSItemInfo* outInfo) {
  if (!IsOpen() || ref.type == 0) return false;
  ItemFile file(*mVolume, ref.fileID);
  outInfo->ref = ref;
  return file.IsOpen() && file.ReadDouble(kCreationAt, &outInfo->creation) &&
         file.ReadDouble(kCreationAt + 8, &outInfo->modification) && file.ReadDouble(0, &outInfo->length);
}

// Leaves name, type and parent alone. A writable VFile open on the item stores its own length over
// this one on Flush or Close.
bool VHFSVolume::WriteInfo(const VHFSItemInfo& info) {
  if (!IsOpen() || info.ref.type == 0) return false;
  ItemFile file(*mVolume, info.ref.fileID);
  return file.IsOpen() && file.WriteDouble(kCreationAt, info.creation) &&
         file.WriteDouble(kCreationAt + 8, info.modification) && file.WriteDouble(0, info.length);
}

bool VHFSVolume::SetType(VHFSItemRef* ioRef, uint32_t type) {
  if (!IsOpen() || !IsUsableType(ioRef->type) || !IsUsableType(type)) return false;
  ItemFile file(*mVolume, ioRef->fileID);
  if (!file.IsOpen() || !file.WriteLong(kTypeAt, type)) return false;
  ioRef->type = type;
  // Reindex copies the reference, so the new type has to be in it first.
  Reindex(*ioRef);
  return true;
}

// The stored ids, when the folder's count fits its data length.
bool VHFSVolume::ReadChildIDs(uint32_t folderID, std::vector<uint32_t>* outIDs) {
  ItemFile file(*mVolume, folderID);
  uint32_t type = 0;
  double length = 0;
  uint32_t count = 0;
  if (!file.IsOpen() || !file.ReadLong(kTypeAt, &type) || type != kFolderType || !file.ReadDouble(0, &length) ||
      !file.ReadLong(kChildCountAt, &count))
    return false;
  // Neither the record's length nor the host file can hold more ids: the
  // folder is damaged, and its children cannot be known.
  if (!(count <= length / 4) || count > mVolume->HostLength() / 4) return false;
  outIDs->assign(count, 0);
  if (count == 0) return true;
  std::vector<uint8_t> bytes(size_t{count} * 4);
  if (!file.ReadBytes(kChildIDsAt, bytes.data(), static_cast<uint32_t>(bytes.size()))) return false;
  // The ids were read as raw bytes, so the byte order that ReadValue handles for single numbers is
  // handled here: from version 3 the bytes 0, 0, 0, 7 are id 7.
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t id;
    std::memcpy(&id, &bytes[4 * i], 4);
    (*outIDs)[i] = mVolume->Version() >= 3 ? __builtin_bswap32(id) : id;
  }
  return true;
}

// The pointer leads into mIndexes and lasts until the entry is erased, so callers copy what they
// need at once. Null means not a folder or an unreadable child list; it is not remembered, so the
// next call tries again.
const VHFSFolderIndex* VHFSVolume::IndexOf(const VHFSItemRef& folder) {
  if (!IsOpen() || !folder.IsFolder()) return nullptr;
  auto known = mIndexes.find(folder.fileID);
  if (known != mIndexes.end()) return &known->second;
  std::vector<uint32_t> ids;
  if (!ReadChildIDs(folder.fileID, &ids)) return nullptr;
  // Entries that would make the tree a cycle, or name no item, are not children.
  std::vector<uint32_t> ancestors;
  // The result is ignored: if the walk breaks off, the ancestors found so far are still excluded.
  Ancestors(folder, &ancestors);
  std::unordered_set<uint32_t> excluded(ancestors.begin(), ancestors.end());
  excluded.insert(folder.fileID);
  std::vector<VHFSItemRef> children;
  for (uint32_t id : ids) {
    VHFSItemRef child(id, nullptr, 0);
    if (excluded.count(id) || !FillRef(&child) || child.type == 0) continue;
    children.push_back(child);
  }
  // A skipped id shifts the slots: stored ids 5, 2, 9 with 2 skipped leave two children whose
  // places no longer match the stored list. The size has to be taken before children is moved
  // away.
  bool mirrorsDisk = children.size() == ids.size();
  return &mIndexes.emplace(folder.fileID, VHFSFolderIndex(std::move(children), mirrorsDisk)).first->second;
}

// Goes through all indexes because the item's parent is not looked up; Update ignores ids an index
// lacks. An index that does not mirror the disk may hold an id twice, of which Update reaches one,
// so it is dropped and rebuilt on demand.
void VHFSVolume::Reindex(const VHFSItemRef& item) {
  for (auto index = mIndexes.begin(); index != mIndexes.end();) {
    if (index->second.MirrorsDisk()) {
      index->second.Update(item);
      ++index;
    } else {
      index = mIndexes.erase(index);
    }
  }
}

bool VHFSVolume::ListFolder(const VHFSItemRef& folder, std::vector<VHFSItemRef>* outChildren) {
  outChildren->clear();
  const VHFSFolderIndex* index = IndexOf(folder);
  if (!index) return false;
  *outChildren = index->Children();
  return true;
}

bool VHFSVolume::ListsWhole(const VHFSItemRef& folder) {
  const VHFSFolderIndex* index = IndexOf(folder);
  return index && index->MirrorsDisk();
}

// 0 stands for a folder that cannot be read as well as for an empty one.
int32_t VHFSVolume::ChildCount(const VHFSItemRef& folder) {
  const VHFSFolderIndex* index = IndexOf(folder);
  return index ? static_cast<int32_t>(index->Children().size()) : 0;
}

// index is a slot and not a lasting number: when child 1 of 4 is deleted, the former child 3
// answers to 1.
bool VHFSVolume::ChildAt(const VHFSItemRef& folder, int32_t index, VHFSItemRef* outChild) {
  const VHFSFolderIndex* known = IndexOf(folder);
  if (!known || index < 0 || static_cast<size_t>(index) >= known->Children().size()) return false;
  *outChild = known->Children()[index];
  return true;
}

bool VHFSVolume::FindChild(const VHFSItemRef& folder, TULOstring name, VHFSItemRef* outChild) {
  const VHFSFolderIndex* index = IndexOf(folder);
  TULOstring utf8 = StringToUTF8(name);
  const VHFSItemRef* child = index ? index->Find(utf8) : nullptr;
  StringRelease(utf8);
  if (!child) return false;
  *outChild = *child;
  return true;
}

bool VHFSVolume::AddChild(uint32_t folderID, const VHFSItemRef& child) {
  uint32_t type = 0;
  if (child.type == 0 || !StoredType(folderID, &type) || type != kFolderType) return false;
  ItemFile file(*mVolume, folderID);
  uint32_t count = 0;
  if (!file.ReadLong(kChildCountAt, &count)) count = 0;
  ++count;
  // With count already raised, the new id goes to 256 + 4 * count: the third child lands at 268,
  // which is slot 2, and the length becomes 16.
  bool added = file.WriteLong(kChildCountAt, count) && file.WriteLong(kChildCountAt + 4.0 * count, child.fileID) &&
               file.WriteDouble(0, 4.0 + 4.0 * count);
  auto index = mIndexes.find(folderID);
  if (index != mIndexes.end()) {
    // After a failed write the stored list is uncertain, so the index is dropped and read again
    // when next needed.
    if (added && index->second.MirrorsDisk())
      index->second.Append(child);
    else
      mIndexes.erase(index);
  }
  return added;
}

// The last id fills the gap, so order is not kept: removing 5 from 5, 7, 9 leaves 9, 7. It is
// copied before the count drops, so stopping in between leaves an id twice and loses none.
bool VHFSVolume::RemoveChild(uint32_t folderID, uint32_t childID) {
  std::vector<uint32_t> ids;
  if (!ReadChildIDs(folderID, &ids) || ids.empty()) return false;
  ItemFile file(*mVolume, folderID);
  uint32_t count = static_cast<uint32_t>(ids.size());
  if (ids.back() != childID) {
    auto slot = std::find(ids.begin(), ids.end(), childID);
    if (slot == ids.end()) return false;
    if (!file.WriteLong(kChildIDsAt + 4.0 * (slot - ids.begin()), ids.back())) return false;
  }
  bool removed = file.WriteLong(kChildCountAt, count - 1);
  auto index = mIndexes.find(folderID);
  if (index != mIndexes.end()) {
    if (removed && index->second.MirrorsDisk())
      index->second.Remove(childID);
    else
      mIndexes.erase(index);
  }
  return removed;
}

// On return *name holds the UTF-8 form, also when the call fails. The old reference is released
// here and the new one belongs to the caller.
bool VHFSVolume::CreateFile(const VHFSItemRef& parent, TULOstring* name, uint32_t type, VHFSItemRef* outRef) {
  TULOstring utf8 = StringToUTF8(*name);
  StringRelease(*name);
  *name = utf8;
  uint32_t storedType = 0;
  if (!IsOpen() || !parent.IsFolder() || StringLength(utf8) == 0 || !NameFits(utf8) || !IsUsableType(type) ||
      !StoredType(parent.fileID, &storedType) || storedType != kFolderType)
    return false;
  uint32_t fileID = mVolume->NewFile();
  if (fileID == 0 || !WriteNewRecord(fileID, type, parent.fileID, utf8)) return false;
  // The record is read back and the item listed in its parent last, so the parent does not name an
  // item without a record.
  VHFSItemRef made(fileID, nullptr, 0);
  if (!FillRef(&made) || !AddChild(parent.fileID, made)) return false;
  *outRef = made;
  return true;
}

// IsUsableType refuses the folder type, so the item is made with the interim type first and then
// turned into a folder.
bool VHFSVolume::CreateFolder(const VHFSItemRef& parent, TULOstring* name, VHFSItemRef* outRef) {
  VHFSItemRef made;
  if (!CreateFile(parent, name, kFolderBeingMadeType, &made)) return false;
  ItemFile file(*mVolume, made.fileID);
  if (!file.WriteDouble(0, 4.0) || !file.WriteLong(kTypeAt, kFolderType) || !file.WriteLong(kChildCountAt, 0))
    return false;
  made.type = kFolderType;
  // AddChild put the child into the parent's index with the interim type, which this replaces.
  Reindex(made);
  *outRef = made;
  return true;
}

bool VHFSVolume::Delete(const VHFSItemRef& ref) {
  if (!IsOpen() || ref.type == 0) return false;
  if (ref.IsFolder()) {
    std::vector<uint32_t> ids;
    if (!ReadChildIDs(ref.fileID, &ids) || !ids.empty()) return false;
  }
  if (ref.fileID == kRootDirectoryIDnum) return false;
  // The parent id is stored in the record, so it must be read before DeleteFile. No ItemFile on
  // ref may still be open at that point, or DeleteFile would refuse.
  VHFSItemRef parent;
  uint32_t parentType = 0;
  if (!ParentRef(ref, &parent) || !StoredType(parent.fileID, &parentType) || parentType != kFolderType)
    return false;
  if (!mVolume->DeleteFile(ref.fileID)) return false;
  // An index left behind would be served to a later folder with the same id.
  mIndexes.erase(ref.fileID);
  return RemoveChild(parent.fileID, ref.fileID);
}

// The name and type in ref go into the new parent's index as they are, so the reference has to be
// current.
bool VHFSVolume::Move(const VHFSItemRef& ref, const VHFSItemRef& newParent) {
  if (!IsOpen() || ref.type == 0 || !newParent.IsFolder()) return false;
  VHFSItemRef parent;
  if (!ParentRef(ref, &parent)) return false;
  if (parent.fileID == newParent.fileID) return true;
  // A folder moved into its own subtree would leave the tree.
  std::vector<uint32_t> ancestors;
  // Folder 5 cannot go into folder 9 when the ancestors of 9 are 7, 5, 2. A new parent whose own
  // way up to the root is broken is refused too.
  if (!Ancestors(newParent, &ancestors) || newParent.fileID == ref.fileID ||
      std::find(ancestors.begin(), ancestors.end(), ref.fileID) != ancestors.end())
    return false;
  ItemFile file(*mVolume, ref.fileID);
  bool moved = RemoveChild(parent.fileID, ref.fileID) && AddChild(newParent.fileID, ref) &&
               file.WriteLong(kParentAt, newParent.fileID);
  // A folder takes its subtree along, which changes whose ancestors are whose.
  if (ref.IsFolder()) mIndexes.clear();
  return moved;
}

bool VHFSVolume::Rename(VHFSItemRef* ioRef, TULOstring name) {
  if (!IsOpen() || ioRef->type == 0) return false;
  TULOstring utf8 = StringToUTF8(name);
  ItemFile file(*mVolume, ioRef->fileID);
  bool renamed = file.IsOpen() && file.WriteName(utf8);
  if (renamed) {
    // SetName takes its own reference, so utf8 is still released below.
    ioRef->SetName(utf8);
    Reindex(*ioRef);
  }
  StringRelease(utf8);
  return renamed;
}

// The caller owns the returned stream, which takes over the handle and closes it; until then
// Delete fails for this item.
VFile* VHFSVolume::OpenData(const VHFSItemRef& ref, RuntimeObjectHeader* owner, bool readOnly) {
  if (!IsOpen() || !IsUsableType(ref.type)) return nullptr;
  int16_t handle = mVolume->OpenFile(ref.fileID);
  double length = 0;
  // A new handle stands at 0, where the length is stored, so the first read needs no seek.
  if (handle < 0 || !mVolume->ReadDouble(handle, &length) || !mVolume->Seek(handle, kItemDataStart)) {
    mVolume->CloseFile(handle);
    return nullptr;
  }
  return new VFile(mVolume, owner, handle, length, readOnly);
}

}  // namespace kq
