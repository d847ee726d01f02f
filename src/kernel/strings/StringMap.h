// The run-time's hash map keyed by strings, ignoring letter case. Besides its
// buckets it keeps the entries in insertion order, which is the order its
// iterators follow, and it knows its live iterators so that removing an entry
// never leaves one standing on a freed node. Keys are kept in UTF-8 with one
// reference each; values are never owned.
#pragma once

#include <cstdint>

#include "kernel/containers/InsertionOrderList.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

template <typename T>
class StringMapIterator;

template <typename T>
class StringMap {
 public:
  using ForEachCallback = bool (*)(TULOstring key, T value, void* userData);

  // The bucket array is made by the first insertion, so an empty map stays small.
  explicit StringMap(uint32_t bucketCount) : mBucketCount(bucketCount) {}
  StringMap(const StringMap&) = delete;
  StringMap& operator=(const StringMap&) = delete;

  // Deletes the live iterators too: they must have been made with new.
  virtual ~StringMap() {
    while (mIterators) delete mIterators;  // each unlinks itself
    FreeNodes();
    delete[] mBuckets;
  }

  // Only ASCII letters are folded; bytes from 0x80 on count as negative.
  virtual uint32_t Hash(TULOstring key) const {
    const uint8_t* text = StringBytes(&key);
    uint32_t h = 0;
    for (uint32_t i = 0, length = StringLength(key); i < length; ++i) {
      uint8_t c = text[i];
      if (c >= 'a' && c <= 'z') c -= 0x20;
      h = h * 31 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
    }
    return h;
  }

  virtual bool KeyEquals(TULOstring a, TULOstring b) const { return StringCompareNoCase(a, b) == 0; }

  // An equal key keeps its first spelling and takes the new value.
  void Insert(TULOstring key, T value) {
    TULOstring utf8 = StringToUTF8(key);
    if (!mBuckets) mBuckets = new Node*[mBucketCount]();
    const uint32_t hash = Hash(utf8);
    Node*& head = mBuckets[hash % mBucketCount];
    if (Node* node = FindInChain(head, utf8, hash)) {
      node->value = value;
      StringRelease(utf8);
      return;
    }
    head = new Node{head, hash, nullptr, utf8, value};
    mOrder.Append(head);
    if (++mCount > mBucketCount * 3 / 4) Resize(mBucketCount * 2);
  }

  bool Lookup(TULOstring key, T* value) const {
    const Node* node = Find(key);
    if (node && value) *value = node->value;
    return node != nullptr;
  }

  bool Contains(TULOstring key) const { return Find(key) != nullptr; }

  void Remove(TULOstring key) {
    if (!mBuckets) return;
    TULOstring utf8 = StringToUTF8(key);
    Node* node = UnlinkFromChain(utf8);
    StringRelease(utf8);
    if (!node) return;
    MoveIteratorsOff(node);
    if (!mOrder.Unlink(node)) ReportFailure("Universal/stringmap", 503, "foundInHash == foundInOrder");
    StringRelease(node->key);
    delete node;
    --mCount;
  }

  // Live iterators are reported, then left at the end.
  void Clear() {
    if (mIterators) ReportFailure("Universal/stringmap", 520, "NULL == mIterators");
    for (StringMapIterator<T>* iterator = mIterators; iterator; iterator = iterator->mNextIterator) {
      iterator->mCurrent = nullptr;
      iterator->mStarted = false;
    }
    FreeNodes();
    for (uint32_t i = 0; mBuckets && i < mBucketCount; ++i) mBuckets[i] = nullptr;
  }

  // Bucket order; stops and answers false as soon as the callback does.
  bool ForEach(ForEachCallback callback, void* userData) const {
    for (uint32_t i = 0; mBuckets && i < mBucketCount; ++i) {
      for (const Node* node = mBuckets[i]; node; node = node->nextInBucket) {
        if (!callback(node->key, node->value, userData)) return false;
      }
    }
    return true;
  }

  // Relinks every node in insertion order into a new bucket array.
  void Resize(uint32_t newSize) {
    if (newSize == mBucketCount) return;
    if (newSize == 0) {
      ReportFailure("Universal/stringmap", 586, "newSize > 0");
      return;
    }
    delete[] mBuckets;
    mBucketCount = newSize;
    mBuckets = new Node*[newSize]();
    for (Node* node = mOrder.first; node; node = node->nextInOrder) {
      Node*& head = mBuckets[node->hash % newSize];
      node->nextInBucket = head;
      head = node;
    }
  }

  uint32_t BucketCount() const { return mBucketCount; }
  uint32_t Count() const { return mCount; }

 private:
  friend class StringMapIterator<T>;

  // The key's hash is kept so that a chain is walked, and the buckets are
  // rebuilt, without reading the keys of other entries.
  struct Node {
    Node* nextInBucket;
    uint32_t hash;
    Node* nextInOrder;
    TULOstring key;
    T value;
  };

  bool Holds(const Node* node, TULOstring key, uint32_t hash) const {
    return node->hash == hash && KeyEquals(node->key, key);
  }

  Node* FindInChain(Node* node, TULOstring key, uint32_t hash) const {
    while (node && !Holds(node, key, hash)) node = node->nextInBucket;
    return node;
  }

  const Node* Find(TULOstring key) const {
    if (!mBuckets) return nullptr;
    TULOstring utf8 = StringToUTF8(key);
    const uint32_t hash = Hash(utf8);
    const Node* node = FindInChain(mBuckets[hash % mBucketCount], utf8, hash);
    StringRelease(utf8);
    return node;
  }

  Node* UnlinkFromChain(TULOstring key) {
    const uint32_t hash = Hash(key);
    for (Node** link = &mBuckets[hash % mBucketCount]; *link; link = &(*link)->nextInBucket) {
      Node* node = *link;
      if (!Holds(node, key, hash)) continue;
      *link = node->nextInBucket;
      return node;
    }
    return nullptr;
  }

  // An iterator standing on a removed node, started or not, next yields its successor.
  void MoveIteratorsOff(const Node* node) {
    for (StringMapIterator<T>* iterator = mIterators; iterator; iterator = iterator->mNextIterator) {
      if (iterator->mCurrent != node) continue;
      iterator->mCurrent = node->nextInOrder;
      iterator->mStarted = false;
    }
  }

  void FreeNodes() {
    mOrder.Drain([](Node* node) {
      StringRelease(node->key);
      delete node;
    });
    mCount = 0;
  }

  uint32_t mBucketCount;
  uint32_t mCount = 0;
  Node** mBuckets = nullptr;
  InsertionOrderList<Node> mOrder;
  StringMapIterator<T>* mIterators = nullptr;
};

// Walks a map in insertion order. Removing entries, through the iterator or
// the map, never makes it skip or repeat one.
template <typename T>
class StringMapIterator {
 public:
  explicit StringMapIterator(StringMap<T>* map) : mMap(map) {
    if (!map) {
      ReportFailure("Universal/stringmap", 619, "map");
      return;
    }
    mCurrent = map->mOrder.first;
    mNextIterator = map->mIterators;
    map->mIterators = this;
  }
  StringMapIterator(const StringMapIterator&) = delete;
  StringMapIterator& operator=(const StringMapIterator&) = delete;

  virtual ~StringMapIterator() {
    if (!mMap) {
      ReportFailure("Universal/stringmap", 638, "map");
      return;
    }
    StringMapIterator** link = &mMap->mIterators;
    while (*link != this) link = &(*link)->mNextIterator;
    *link = mNextIterator;
  }

  bool Advance() {
    if (!mStarted) {
      mStarted = true;
    } else if (mCurrent) {
      mCurrent = mCurrent->nextInOrder;
    }
    return mCurrent != nullptr;
  }

  bool Value(T* value) const {
    if (!OnEntry()) return false;
    *value = mCurrent->value;
    return true;
  }

  bool Next(T* value) { return Advance() && Value(value); }

  // A new reference to the current key, or nil.
  TULOstring CurrentKey() const {
    if (!OnEntry()) return nullptr;
    TULOstring key = mCurrent->key;
    StringAddRef(&key);
    return key;
  }

  void RemoveCurrent() {
    if (!OnEntry()) return;
    TULOstring key = CurrentKey();
    mCurrent = mCurrent->nextInOrder;
    mStarted = false;
    mMap->Remove(key);
    StringRelease(key);
  }

 private:
  friend class StringMap<T>;

  bool OnEntry() const { return mStarted && mCurrent; }

  StringMap<T>* mMap;
  bool mStarted = false;
  typename StringMap<T>::Node* mCurrent = nullptr;
  StringMapIterator* mNextIterator = nullptr;
};

static_assert(sizeof(StringMap<void*>) == 28, "table pointer, bucket count, count, buckets, first, last, iterators");

}  // namespace kq
