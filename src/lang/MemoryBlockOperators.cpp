/*
 * Joins, converts and compares whole blocks for the class's operators. Lengths come from
 * KnownSize, so a nil block or one made from a Ptr adds nothing to a join and converts to a nil
 * string.
 */
#include <algorithm>
#include <cstring>

#include "lang/MemoryBlock.h"

namespace kq {
namespace {

// The bytes that take part in joins and comparisons: none for nil or a block made from a Ptr.
int32_t KnownSize(const MemoryBlockObject* block) { return block && block->owned ? block->size : 0; }

}  // namespace

MemoryBlockObject* MemoryBlockAddOperator(MemoryBlockObject* a, MemoryBlockObject* b) {
  // Added in 64 bits, since two int32_t sizes can pass INT32_MAX; such a join gives nil.
  const int64_t total = int64_t{KnownSize(a)} + KnownSize(b);
  if (total > INT32_MAX) return nullptr;
  // The sum gets 1 as its byte order whatever the operands use, and the copies below fill its
  // bytes.
  MemoryBlockObject* sum = NewOwnedMemoryBlock(nullptr, static_cast<int32_t>(total), 1);
  if (!sum) return nullptr;
  if (KnownSize(a)) std::memcpy(sum->data, a->data, static_cast<size_t>(KnownSize(a)));
  if (KnownSize(b)) std::memcpy(sum->data + KnownSize(a), b->data, static_cast<size_t>(KnownSize(b)));
  return sum;
}

TULOstring MemoryBlockToStringOperator(MemoryBlockObject* block) {
  const int32_t size = KnownSize(block);
  return size ? StringFromBytes(block->data, static_cast<uint32_t>(size), kEncodingUnspecified) : nullptr;
}

void MemoryBlockFromStringOperator(MemoryBlockObject* block, TULOstring s) {
  if (!block) return;
  const uint32_t length = StringLength(s);
  if (length > INT32_MAX) {
    MemoryBlockRaiseOutOfMemory();
    return;
  }
  if (!MemoryBlockTakeBytes(block, StringBytes(&s), static_cast<int32_t>(length))) MemoryBlockRaiseOutOfMemory();
}

int32_t MemoryBlockCompareOperator(MemoryBlockObject* a, MemoryBlockObject* b) {
  if (a == b) return 0;
  if (a && !b && !a->owned && a->data) return -1;
  if (!a || !b) {
    if (KnownSize(a ? a : b) == 0) return 0;
    return a ? 1 : -1;
  }
  if (a->data == b->data) return 0;
  const int32_t common = std::min(KnownSize(a), KnownSize(b));
  for (int32_t i = 0; i < common; ++i) {
    // Bytes compare as unsigned and the result is their difference: 0x41 against 0x43 gives -2.
    if (a->data[i] != b->data[i]) return a->data[i] - b->data[i];
  }
  // When the common bytes match, the shorter block sorts first.
  if (KnownSize(a) == KnownSize(b)) return 0;
  return KnownSize(a) < KnownSize(b) ? -1 : 1;
}

}  // namespace kq
