/*
 * Implements growable arrays of 32-bit integers and doubles on one record, whose elementSize
 * drives all address arithmetic. The elements lie densely in a Handle that is made only when first
 * needed, with count elements in use out of capacity. Typed functions pass through shared
 * templates that check the index and report a bad one. An array must be initialised before any
 * other call, and element addresses hold only until the storage is resized.
 */
#include "kernel/containers/GrowableArray.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

constexpr const char* kSourcePath = "Common/array";
constexpr uint32_t kInitialGrowStep = 16;
constexpr uint32_t kLargestGrowStep = 4096;

// Overwrites the record without freeing anything, so an array that still owns storage must be
// disposed of first.
void Init(GrowableArray* a, uint32_t elementSize) {
  *a = GrowableArray{nullptr, 0, 0, elementSize, kInitialGrowStep};
}

bool IndexInRange(const GrowableArray* a, int32_t i) { return i >= 0 && i < a->count; }

// Storage must exist. The 64-bit index keeps the byte offset from overflowing.
uint8_t* ElementAddress(const GrowableArray* a, int64_t i) { return a->storage->data + i * a->elementSize; }

// Handle sizes are int32_t, so larger requests are refused: 4-byte elements stop at 536870911. The
// capacity field is left for the caller to update after success.
bool ResizeStorage(GrowableArray* a, int64_t capacity) {
  int64_t bytes = capacity * a->elementSize;
  if (bytes > std::numeric_limits<int32_t>::max()) return false;
  if (!a->storage) {
    a->storage = NewHandle(static_cast<int32_t>(bytes));
    return a->storage != nullptr;
  }
  SetHandleSize(a->storage, static_cast<int32_t>(bytes));
  // SetHandleSize reports nothing, and on failure leaves the old size, which this comparison
  // detects.
  return GetHandleSize(a->storage) == bytes;
}

// The step doubles after each growth up to its limit, so capacity goes 0, 16, 48, 112. Capacity
// and step change only once the storage has grown.
bool GrowForInsert(GrowableArray* a) {
  int64_t capacity = static_cast<int64_t>(a->capacity) + a->growStep;
  if (!ResizeStorage(a, capacity)) return false;
  a->capacity = static_cast<int32_t>(capacity);
  a->growStep = std::min(a->growStep * 2, kLargestGrowStep);
  return true;
}

// V must have the size given at initialisation, since sizeof V bytes are copied from an address
// computed with elementSize. A bad index yields zero after the report.
template <typename V>
V GetElement(const GrowableArray* a, int32_t i, int line) {
  if (!IndexInRange(a, i)) {
    ReportFailure(kSourcePath, line, "0");
    return V();
  }
  V value;
  std::memcpy(&value, ElementAddress(a, i), sizeof value);
  return value;
}

template <typename V>
void SetElement(GrowableArray* a, int32_t i, V value, int line) {
  if (!IndexInRange(a, i)) {
    ReportFailure(kSourcePath, line, "0");
    return;
  }
  std::memcpy(ElementAddress(a, i), &value, sizeof value);
}

template <typename V>
bool InsertElement(GrowableArray* a, int32_t i, V value, int line) {
  // An index equal to count is allowed and appends.
  if (i < 0 || i > a->count) {
    ReportFailure(kSourcePath, line, "0");
    return false;
  }
  // Growth comes before any address is taken, because it can move the data. If it fails, the
  // elements and count are unchanged.
  if (a->count == a->capacity && !GrowForInsert(a)) return false;
  std::memmove(ElementAddress(a, i + 1), ElementAddress(a, i), (a->count - i) * a->elementSize);
  std::memcpy(ElementAddress(a, i), &value, sizeof value);
  ++a->count;
  return true;
}

// The saved ranges are written back in exchanged places once the elements
// between them have moved by the difference of the lengths.
bool ExchangeRanges(GrowableArray* a, int32_t start1, int32_t length1, int32_t start2, int32_t length2) {
  size_t size = a->elementSize;
  // The extra byte keeps the request above zero, as malloc(0) may return nil and an empty range
  // would then look like a failure.
  auto* first = static_cast<uint8_t*>(std::malloc(length1 * size + 1));
  auto* second = static_cast<uint8_t*>(std::malloc(length2 * size + 1));
  bool saved = first && second;
  if (saved) {
    std::memcpy(first, ElementAddress(a, start1), length1 * size);
    std::memcpy(second, ElementAddress(a, start2), length2 * size);
    // Swapping a with d e in a b c d e f: between is 2, b c moves to index 2, d e goes to 0 and a
    // to 4, giving d e b c a f. The total length is the same, so f stays put.
    int32_t between = start2 - (start1 + length1);
    std::memmove(ElementAddress(a, start1 + length2), ElementAddress(a, start1 + length1), between * size);
    std::memcpy(ElementAddress(a, start1), second, length2 * size);
    std::memcpy(ElementAddress(a, start1 + length2 + between), first, length1 * size);
  }
  std::free(first);
  std::free(second);
  return saved;
}

}  // namespace

void LongArrayInit(GrowableArray* a) { Init(a, sizeof(int32_t)); }

void DoubleArrayInit(GrowableArray* a) { Init(a, sizeof(double)); }

void LongArrayDispose(GrowableArray* a) {
  DisposeHandle(a->storage);
  // Clearing the pointer makes a second dispose harmless, as DisposeHandle ignores nil.
  a->storage = nullptr;
}

int32_t LongArrayCount(const GrowableArray* a) { return a->count; }

// Fits the storage to exactly n elements, so the next insert has to grow it. On failure the count
// and elements stay as they were.
bool LongArraySetCount(GrowableArray* a, int32_t n) {
  if (n < 0) return false;
  if ((a->storage || n > 0) && !ResizeStorage(a, n)) return false;
  // Resizing leaves added bytes unset, so new elements are zeroed here.
  if (n > a->count) std::memset(ElementAddress(a, a->count), 0, (n - a->count) * a->elementSize);
  a->count = n;
  a->capacity = n;
  return true;
}

int32_t LongArrayGet(const GrowableArray* a, int32_t i) { return GetElement<int32_t>(a, i, 71); }

double DoubleArrayGet(const GrowableArray* a, int32_t i) { return GetElement<double>(a, i, 81); }

void LongArraySet(GrowableArray* a, int32_t i, int32_t value) { SetElement(a, i, value, 91); }

void DoubleArraySet(GrowableArray* a, int32_t i, double value) { SetElement(a, i, value, 100); }

bool LongArrayInsertAt(GrowableArray* a, int32_t i, int32_t value) { return InsertElement(a, i, value, 126); }

bool DoubleArrayInsertAt(GrowableArray* a, int32_t i, double value) { return InsertElement(a, i, value, 152); }

bool LongArrayAppend(GrowableArray* a, int32_t value) { return LongArrayInsertAt(a, a->count, value); }

bool DoubleArrayAppend(GrowableArray* a, double value) { return DoubleArrayInsertAt(a, a->count, value); }

void LongArrayRemoveAt(GrowableArray* a, int32_t i) {
  if (!IndexInRange(a, i)) {
    ReportFailure(kSourcePath, 176, "not (idx < 0 || idx >= lCount)");
    return;
  }
  std::memmove(ElementAddress(a, i), ElementAddress(a, i + 1), (a->count - i - 1) * a->elementSize);
  --a->count;
  // Capacity is kept after a removal, but the next growth starts again with the small step.
  a->growStep = kInitialGrowStep;
}

bool LongArraySwapRanges(GrowableArray* a, int32_t start1, int32_t length1, int32_t start2, int32_t length2) {
  // Puts the earlier range first, which the overlap test and ExchangeRanges rely on.
  if (start2 < start1) {
    std::swap(start1, start2);
    std::swap(length1, length2);
  }
  // The ranges may touch but not overlap, and the second must end within count. The sums are
  // 64-bit so that large lengths cannot wrap past the tests.
  bool valid = start1 >= 0 && length1 >= 0 && length2 >= 0 &&
               static_cast<int64_t>(start1) + length1 <= start2 &&
               static_cast<int64_t>(start2) + length2 <= a->count;
  // Two empty ranges succeed here without touching storage, which may still be nil. With just one
  // empty, the other range moves to its place.
  if (!valid || (length1 == 0 && length2 == 0)) return valid;
  return ExchangeRanges(a, start1, length1, start2, length2);
}

}  // namespace kq
