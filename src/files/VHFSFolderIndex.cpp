/*
 * Keeps a folder's children in list order together with two lookups: id to slot, and upper-cased
 * ASCII name to id. Find answers from the names when they cover the whole list and otherwise
 * compares child by child. Append, Remove and Update change the list and the lookups together, and
 * Unhash has to run while the child still has its old name.
 */
#include "files/VHFSFolderIndex.h"

#include <utility>

namespace kq {
namespace {

// The upper-cased name when every byte is ASCII; two such names are equal in
// any letter case exactly when these are equal.
bool ASCIIKey(TULOstring name, std::string* key) {
  const uint8_t* bytes = StringBytes(&name);
  uint32_t length = StringLength(name);
  key->resize(length);
  for (uint32_t i = 0; i < length; ++i) {
    if (bytes[i] >= 0x80) return false;
    (*key)[i] = static_cast<char>(bytes[i] >= 'a' && bytes[i] <= 'z' ? bytes[i] - 0x20 : bytes[i]);
  }
  return true;
}

}  // namespace

VHFSFolderIndex::VHFSFolderIndex(std::vector<VHFSItemRef> children, bool mirrorsDisk)
    : mChildren(std::move(children)), mMirrorsDisk(mirrorsDisk) {
  for (size_t slot = 0; slot < mChildren.size(); ++slot) {
    // A repeated id leaves one slot entry for two children, so changes by id can no longer follow
    // the stored list.
    if (!mSlots.emplace(mChildren[slot].fileID, slot).second) mMirrorsDisk = false;
    Hash(slot);
  }
}

// Names lead to ids and not to slots, so a child that changes slot needs no rehash.
void VHFSFolderIndex::Hash(size_t slot) {
  std::string key;
  if (ASCIIKey(mChildren[slot].name, &key))
    mASCIINames.emplace(std::move(key), mChildren[slot].fileID);
  else
    ++mOtherNames;
}

void VHFSFolderIndex::Unhash(size_t slot) {
  std::string key;
  if (!ASCIIKey(mChildren[slot].name, &key)) {
    --mOtherNames;
    return;
  }
  auto range = mASCIINames.equal_range(key);
  for (auto entry = range.first; entry != range.second; ++entry) {
    // Children may share a key, so the id picks the entry to drop.
    if (entry->second == mChildren[slot].fileID) {
      mASCIINames.erase(entry);
      return;
    }
  }
}

const VHFSItemRef* VHFSFolderIndex::Find(TULOstring name) const {
  std::string key;
  if (mOtherNames == 0 && mMirrorsDisk && ASCIIKey(name, &key)) {
    const VHFSItemRef* first = nullptr;
    auto range = mASCIINames.equal_range(key);
    for (auto entry = range.first; entry != range.second; ++entry) {
      const VHFSItemRef* child = &mChildren[mSlots.at(entry->second)];
      // The hash keeps no order; the lowest address within mChildren is the first in list order.
      if (!first || child < first) first = child;
    }
    return first;
  }
  for (const VHFSItemRef& child : mChildren)
    if (StringCompareNoCase(child.name, name) == 0) return &child;
  return nullptr;
}

void VHFSFolderIndex::Append(const VHFSItemRef& child) {
  mChildren.push_back(child);
  mSlots[child.fileID] = mChildren.size() - 1;
  Hash(mChildren.size() - 1);
}

void VHFSFolderIndex::Remove(uint32_t fileID) {
  auto found = mSlots.find(fileID);
  if (found == mSlots.end()) return;
  size_t slot = found->second;
  Unhash(slot);
  mSlots.erase(found);
  // Removing slot 1 of A, B, C, D gives A, D, C.
  if (slot != mChildren.size() - 1) {
    mChildren[slot] = mChildren.back();
    mSlots[mChildren[slot].fileID] = slot;
  }
  mChildren.pop_back();
}

void VHFSFolderIndex::Update(const VHFSItemRef& child) {
  auto found = mSlots.find(child.fileID);
  if (found == mSlots.end()) return;
  Unhash(found->second);
  mChildren[found->second] = child;
  Hash(found->second);
}

}  // namespace kq
