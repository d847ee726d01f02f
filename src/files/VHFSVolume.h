// The file system of a virtual volume: a tree of named files and folders over
// the numbered files of a container. Each item is one container file whose
// first 256 bytes hold its record (data length, type, parent, dates, name)
// and whose data follows; a folder's data is its count of children and their
// ids. Stored values are never trusted: a child list that names a missing
// file, the folder itself or one of its ancestors has that entry skipped (and
// the folder no longer lists whole), a count its data cannot hold makes the
// folder unreadable, and upward walks end after as many steps as the volume
// can hold files.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "files/RandomAccessMechanism.h"
#include "files/VFSVolume.h"
#include "files/VHFSFolderIndex.h"
#include "files/VHFSItemRef.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

class VFile;

constexpr double kItemDataStart = 256;
constexpr uint32_t kItemNameSize = 224;  // at most 223 bytes and a zero

class VHFSVolume {
 public:
  // A new volume with its root folder; nil when the container cannot be made.
  static VHFSVolume* Create(RandomAccessMechanism* diskFile, bool ownsDiskFile);
  VHFSVolume(RandomAccessMechanism* diskFile, bool ownsDiskFile);
  VHFSVolume(const VHFSVolume&) = delete;
  VHFSVolume& operator=(const VHFSVolume&) = delete;
  // Deletes the container, which writes its block map.
  ~VHFSVolume();

  bool IsOpen() const { return mVolume && mVolume->IsOpen(); }
  // A name is stored whole or not at all: at most 223 bytes of UTF-8.
  static bool NameFits(TULOstring name);
  // Why the host file last failed, 0 when it told no reason.
  int32_t HostError() const;
  // A volume whose host file opened for reading only gives no stream for writing.
  void SetReadOnly() { mReadOnly = true; }
  bool IsReadOnly() const { return mReadOnly; }
  bool Flush();

  VHFSItemRef RootRef();
  // Reads the name and type of the item whose file id the reference holds.
  bool FillRef(VHFSItemRef* ioRef);
  bool ParentRef(const VHFSItemRef& ref, VHFSItemRef* outParent);
  // The ancestors of an item, its parent first and the root last; false when
  // the walk does not reach the root within as many steps as there can be files.
  bool Ancestors(const VHFSItemRef& ref, std::vector<uint32_t>* outIDs);
  bool ReadInfo(const VHFSItemRef& ref, VHFSItemInfo* outInfo);
  bool WriteInfo(const VHFSItemInfo& info);
  bool SetType(VHFSItemRef* ioRef, uint32_t type);

  bool ListFolder(const VHFSItemRef& folder, std::vector<VHFSItemRef>* outChildren);
  // What ListFolder gives, without copying the list: its length (0 when the
  // folder cannot be listed) and one entry (false outside the list).
  int32_t ChildCount(const VHFSItemRef& folder);
  // False when the folder's list cannot be read, or names items that cannot
  // be: what the folder lists then is not all it holds.
  bool ListsWhole(const VHFSItemRef& folder);
  bool ChildAt(const VHFSItemRef& folder, int32_t index, VHFSItemRef* outChild);
  // The first child, in list order, whose name equals name in any letter case.
  bool FindChild(const VHFSItemRef& folder, TULOstring name, VHFSItemRef* outChild);
  // name comes back converted to UTF-8. Create and Rename refuse a name that
  // does not fit.
  bool CreateFile(const VHFSItemRef& parent, TULOstring* name, uint32_t type, VHFSItemRef* outRef);
  bool CreateFolder(const VHFSItemRef& parent, TULOstring* name, VHFSItemRef* outRef);
  bool Delete(const VHFSItemRef& ref);
  // Refused into the item itself or its own subtree.
  bool Move(const VHFSItemRef& ref, const VHFSItemRef& newParent);
  bool Rename(VHFSItemRef* ioRef, TULOstring name);

  // The data of a file as a stream that keeps a reference to owner while open;
  // nil for folders and references to nothing.
  VFile* OpenData(const VHFSItemRef& ref, RuntimeObjectHeader* owner, bool readOnly);

 private:
  VHFSVolume() = default;

  bool WriteNewRecord(uint32_t fileID, uint32_t type, uint32_t parentID, TULOstring name);
  bool StoredType(uint32_t fileID, uint32_t* type);
  bool ReadChildIDs(uint32_t folderID, std::vector<uint32_t>* outIDs);
  bool AddChild(uint32_t folderID, const VHFSItemRef& child);
  bool RemoveChild(uint32_t folderID, uint32_t childID);
  uint64_t MaxFiles() const;
  // The folder's children, listed from disk the first time.
  const VHFSFolderIndex* IndexOf(const VHFSItemRef& folder);
  // Repeats a change of an item's name or type in the indexes that hold it.
  void Reindex(const VHFSItemRef& item);

  VFSVolume* mVolume = nullptr;
  std::unordered_map<uint32_t, VHFSFolderIndex> mIndexes;
  bool mReadOnly = false;
};

}  // namespace kq
