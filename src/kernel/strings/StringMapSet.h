// A set of strings, ignoring letter case, in insertion order: a string map
// whose values are all 1.
#pragma once

#include "kernel/strings/StringMap.h"

namespace kq {

class StringSet : public StringMap<unsigned char> {
 public:
  explicit StringSet(uint32_t bucketCount) : StringMap(bucketCount) {}
  void Insert(TULOstring key) { StringMap::Insert(key, 1); }
};

// Walks a set in insertion order. When the set is deleted first (deleting its
// live map iterators), this iterator stays valid and answers as at the end.
class StringSetIterator {
 public:
  explicit StringSetIterator(StringSet* set);
  StringSetIterator(const StringSetIterator&) = delete;
  StringSetIterator& operator=(const StringSetIterator&) = delete;
  virtual ~StringSetIterator();

  bool Advance();
  TULOstring CurrentKey() const;  // a new reference, or nil
  TULOstring Next();              // Advance, then the current key
  void RemoveCurrent();

 private:
  class MapIterator;
  MapIterator* mIterator;
};

}  // namespace kq
