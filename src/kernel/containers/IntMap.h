// A hash map keyed by 32-bit integers with a fixed table of 1024 buckets kept
// inside the object, so it never allocates a table and never resizes. Entries
// are also kept in insertion order. Values are never owned.
#pragma once

#include <cstdint>

#include "kernel/containers/InsertionOrderList.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {

template <typename T>
class IntMap {
 public:
  static constexpr uint32_t kBucketCount = 1024;

  IntMap() = default;
  IntMap(const IntMap&) = delete;
  IntMap& operator=(const IntMap&) = delete;
  virtual ~IntMap() {
    mOrder.Drain([](Node* node) { delete node; });
  }

  // The high 16 bits XOR the byte-swapped low 16 bits, kept to 10 bits.
  static uint32_t BucketOf(uint32_t key) {
    uint32_t swappedLow = ((key & 0xFF) << 8) | ((key >> 8) & 0xFF);
    return ((key >> 16) ^ swappedLow) & (kBucketCount - 1);
  }

  void Set(uint32_t key, T value) {
    if (Node* node = FindInBucket(key)) {
      node->value = value;
      return;
    }
    Node*& head = mBuckets[BucketOf(key)];
    head = new Node{head, nullptr, key, value};
    mOrder.Append(head);
  }

  bool Lookup(uint32_t key, T* value) const {
    const Node* node = FindInBucket(key);
    if (node && value) *value = node->value;
    return node != nullptr;
  }

  void Remove(uint32_t key) {
    Node* node = UnlinkFromBucket(key);
    if (!node) return;
    if (!mOrder.Unlink(node)) ReportFailure("Universal/intmap", 279, "foundInHash == foundInOrder");
    delete node;
  }

  void Clear() {
    mOrder.Drain([](Node* node) { delete node; });
    for (Node*& head : mBuckets) head = nullptr;
  }

 private:
  struct Node {
    Node* nextInBucket;
    Node* nextInOrder;
    uint32_t key;
    T value;
  };

  Node* FindInBucket(uint32_t key) const {
    Node* node = mBuckets[BucketOf(key)];
    while (node && node->key != key) node = node->nextInBucket;
    return node;
  }

  Node* UnlinkFromBucket(uint32_t key) {
    for (Node** link = &mBuckets[BucketOf(key)]; *link; link = &(*link)->nextInBucket) {
      Node* node = *link;
      if (node->key != key) continue;
      *link = node->nextInBucket;
      return node;
    }
    return nullptr;
  }

  Node* mBuckets[kBucketCount] = {};
  InsertionOrderList<Node> mOrder;
};

static_assert(sizeof(IntMap<uint16_t>) == 4 + IntMap<uint16_t>::kBucketCount * 4 + 8,
              "IntMap: table pointer, 1024 bucket heads, first and last node");

}  // namespace kq
