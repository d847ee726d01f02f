// What a virtual volume remembers of one folder's children once it has listed
// them: their references in list order, and their names hashed so that a
// lookup by name reads nothing. The volume's own changes keep it current; it
// is the only writer, since it holds its host file exclusively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "files/VHFSItemRef.h"

namespace kq {

class VHFSFolderIndex {
 public:
  // mirrorsDisk: the children are exactly the stored list, each id once, so
  // changes to the stored list can be repeated here.
  VHFSFolderIndex(std::vector<VHFSItemRef> children, bool mirrorsDisk);

  const std::vector<VHFSItemRef>& Children() const { return mChildren; }
  bool MirrorsDisk() const { return mMirrorsDisk; }
  // The first child in list order whose name equals name in any letter case.
  const VHFSItemRef* Find(TULOstring name) const;

  void Append(const VHFSItemRef& child);
  // The stored list's removal: the last id takes the removed one's slot.
  void Remove(uint32_t fileID);
  void Update(const VHFSItemRef& child);

 private:
  void Hash(size_t slot);
  void Unhash(size_t slot);

  std::vector<VHFSItemRef> mChildren;
  std::unordered_map<uint32_t, size_t> mSlots;
  // Pure-ASCII names, upper-cased; other names are compared one by one.
  std::unordered_multimap<std::string, uint32_t> mASCIINames;
  size_t mOtherNames = 0;
  bool mMirrorsDisk;
};

}  // namespace kq
