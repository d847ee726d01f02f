/*
 * Checks the sort and sortWith slots of the array method tables: the order elements end in, what
 * NaN does to it, and that strings and objects keep their reference counts. A typical test fills
 * an array, calls the slot through SortArray or SortArrayWith, copies the storage out with
 * ElementsOf and compares it with a known result. sortWith applies the reordering of a key array
 * to the arrays listed after it, so those tests check that rows still belong together. Refusals
 * show up in TakeRaised as exceptions or in Asserts as reports. Random input comes from fixed
 * seeds, so a failure repeats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "kernel/strings/ExportedStrings.h"
#include "kernel/containers/Array.h"
#include "lang/ArrayElementKinds.h"
#include "lang/ArraySorting.h"
#include "lang/ArrayTestSupport.h"
#include "lang/StringFunctions.h"
#include "support/OwnedString.h"

namespace kq::test {
namespace {

using ArraySort = ArrayFixture;

// Copies the values into a new array, sorts it through its own table and copies the result out
// before OwnedArray releases it. Both copies are raw bytes, so T must have the size of the element
// kind; nothing here checks that.
template <typename T>
std::vector<T> Sorted(ArrayElementType type, const std::vector<T>& values) {
  OwnedArray array(ArrayOf(type, values));
  SortArray(array.a);
  return ElementsOf<T>(array.a);
}

TEST_F(ArraySort, EachKindSortsInItsOwnOrder) {
  EXPECT_EQ(Sorted<int32_t>(kArrayInt32, {1, -1, 0}), (std::vector<int32_t>{-1, 0, 1}));
  EXPECT_EQ(Sorted<uint32_t>(kArrayUInt32, {0xFFFFFFFF, 1, 0}), (std::vector<uint32_t>{0, 1, 0xFFFFFFFF}));
  // Ptr values sort as signed numbers although they are held as uint32_t: 0x80000000 reads as
  // -2147483648 and so comes before 0.
  EXPECT_EQ(Sorted<uint32_t>(kArrayPtr, {1, 0x80000000, 0}), (std::vector<uint32_t>{0x80000000, 0, 1}));
  // Color is signed too: 0xFF000000 is negative as an int32_t and goes first, while 0x00FF0000 is
  // positive and goes last.
  EXPECT_EQ(Sorted<uint32_t>(kArrayColor, {0, 0xFF000000, 0x00FF0000}),
            (std::vector<uint32_t>{0xFF000000, 0, 0x00FF0000}));
  EXPECT_EQ(Sorted<uint8_t>(kArrayUInt8, {200, 1, 0}), (std::vector<uint8_t>{0, 1, 200}));
  EXPECT_EQ(Sorted<int8_t>(kArrayInt8, {1, -100, 0}), (std::vector<int8_t>{-100, 0, 1}));
  // Boolean elements compare as signed bytes, not as true and false, so -1 comes before 0 and 0
  // before 1.
  EXPECT_EQ(Sorted<int8_t>(kArrayBoolean, {1, -1, 0}), (std::vector<int8_t>{-1, 0, 1}));
  EXPECT_EQ(Sorted<uint16_t>(kArrayUInt16, {40000, 2, 1}), (std::vector<uint16_t>{1, 2, 40000}));
  EXPECT_EQ(Sorted<int16_t>(kArrayInt16, {2, -30000, 1}), (std::vector<int16_t>{-30000, 1, 2}));
  EXPECT_EQ(Sorted<uint64_t>(kArrayUInt64, {~uint64_t{0}, 1}), (std::vector<uint64_t>{1, ~uint64_t{0}}));
  EXPECT_EQ(Sorted<int64_t>(kArrayInt64, {1, INT64_MIN, -1}), (std::vector<int64_t>{INT64_MIN, -1, 1}));
  EXPECT_EQ(Sorted<int64_t>(kArrayCurrency, {15000, -5000, 0}), (std::vector<int64_t>{-5000, 0, 15000}));
  EXPECT_EQ(Sorted<float>(kArraySingle, {2.5f, -1.0f, 0.5f}), (std::vector<float>{-1.0f, 0.5f, 2.5f}));
  EXPECT_EQ(Sorted<double>(kArrayDouble, {1e300, -1e300, 0.0}), (std::vector<double>{-1e300, 0.0, 1e300}));
}

TEST_F(ArraySort, NothingToSortLeavesTheArrayAlone) {
  EXPECT_EQ(Sorted<int32_t>(kArrayInt32, {}), std::vector<int32_t>{});
  EXPECT_EQ(Sorted<int32_t>(kArrayInt32, {5}), std::vector<int32_t>{5});
  // SortArray would read the table from the array itself, so for a null array the slot is taken
  // from the Double table directly. The call must return without an exception or a report.
  CallSlot<void>(ArrayTypedTable(kArrayDouble, 1)->sort, static_cast<Array*>(nullptr));
  EXPECT_TRUE(TakeRaised().empty());
  EXPECT_TRUE(Asserts().reports.empty());
}

// Long arrays go through the partition, arrays of few values included.
TEST_F(ArraySort, LongArraysEndInOrder) {
  std::mt19937 random(7);
  std::vector<int32_t> spread(2000);
  for (int32_t& value : spread) value = static_cast<int32_t>(random());
  std::vector<int32_t> expected = spread;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Sorted(kArrayInt32, spread), expected);

  std::vector<int8_t> flags(1000);
  // Only 0 and 1 occur, so nearly every comparison in these 1000 elements meets an equal value.
  for (int8_t& flag : flags) flag = static_cast<int8_t>(random() & 1);
  std::vector<int8_t> flagsSorted = flags;
  std::sort(flagsSorted.begin(), flagsSorted.end());
  EXPECT_EQ(Sorted(kArrayBoolean, flags), flagsSorted);

  std::vector<double> descending(300);
  // Filling through reverse iterators puts -100 in the last place and counts up towards the front,
  // which gives 199 down to -100.
  std::iota(descending.rbegin(), descending.rend(), -100.0);
  std::vector<double> ascending = descending;
  std::sort(ascending.begin(), ascending.end());
  EXPECT_EQ(Sorted(kArrayDouble, descending), ascending);
}

// Whole-number kinds may sort another way than the partition steps, but
// must end as those steps end, on spread values, many equal ones, runs and
// the organ-pipe shape that defeats a median of three.
template <typename E, typename T>
void ExpectSortedAsTheStepsSort(ArrayElementType type, const std::vector<T>& values) {
  std::vector<T> stepped = values;
  if (!stepped.empty()) {
    // The second argument is the index of the last element, not the count. An empty vector would
    // give -1 and is skipped above.
    ArraySortSlots(stepped.data(), static_cast<int32_t>(stepped.size()) - 1,
                   [](T a, T b) { return ArraySortsAfter<E>(a, b); });
  }
  EXPECT_EQ(Sorted(type, values), stepped) << type << " of " << values.size();
}

TEST_F(ArraySort, WholeNumbersEndAsThePartitionStepsLeaveThem) {
  std::mt19937 random(11);
  std::vector<std::vector<int64_t>> shapes;
  // ANaNPivotOnlyRotatesTheRange expects 17 values to be partitioned, so the smallest size here is
  // long enough for those steps as well.
  for (int32_t size : {17, 100, 3000}) {
    std::vector<int64_t> spread(size), few(size), pipe(size), runs(size);
    for (int32_t i = 0; i < size; ++i) {
      spread[i] = static_cast<int32_t>(random());
      few[i] = static_cast<int64_t>(random() % 3) - 1;
      // Rises to the middle and falls again: for 100 values it runs 0 to 49, then 50 down to 1.
      pipe[i] = i < size / 2 ? i : size - i;
      // The sign alternates while the size grows, and the pattern restarts every 50 places: 0, 1,
      // -2, 3, up to -48, 49, then 0 again.
      runs[i] = (i % 50) * (i % 2 ? 1 : -1);
    }
    shapes.insert(shapes.end(), {spread, few, pipe, runs});
  }
  // One set of 64-bit shapes serves all these kinds, and the conversion keeps the low bits. A 300
  // becomes 44 as int8_t, so Boolean arrays also get values other than 0 and 1, and a negative
  // value becomes a very large uint64_t.
  for (const std::vector<int64_t>& shape : shapes) {
    ExpectSortedAsTheStepsSort<Int32Element>(kArrayInt32, std::vector<int32_t>(shape.begin(), shape.end()));
    ExpectSortedAsTheStepsSort<PtrElement>(kArrayPtr, std::vector<uint32_t>(shape.begin(), shape.end()));
    ExpectSortedAsTheStepsSort<ColorElement>(kArrayColor, std::vector<uint32_t>(shape.begin(), shape.end()));
    ExpectSortedAsTheStepsSort<Int8Element>(kArrayInt8, std::vector<int8_t>(shape.begin(), shape.end()));
    ExpectSortedAsTheStepsSort<BooleanElement>(kArrayBoolean, std::vector<int8_t>(shape.begin(), shape.end()));
    ExpectSortedAsTheStepsSort<UInt64Element>(kArrayUInt64, std::vector<uint64_t>(shape.begin(), shape.end()));
    ExpectSortedAsTheStepsSort<CurrencyElement>(kArrayCurrency, shape);
  }
}

// In a short array no value passes a NaN, so each run between NaNs sorts by itself.
TEST_F(ArraySort, ShortArraysSortAroundNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The 3 and 1 before the NaN swap, and so do the 2 and 0 after it. The 0 stays behind the larger
  // 3 because it would have to pass the NaN.
  std::vector<double> sorted = Sorted<double>(kArrayDouble, {3, 1, nan, 2, 0});
  EXPECT_EQ(sorted[0], 1);
  EXPECT_EQ(sorted[1], 3);
  EXPECT_TRUE(std::isnan(sorted[2]));
  EXPECT_EQ(sorted[3], 0);
  EXPECT_EQ(sorted[4], 2);
}

// A NaN chosen as pivot equals every element: the partition moves the last
// element to the front and leaves the range for good.
TEST_F(ArraySort, ANaNPivotOnlyRotatesTheRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The NaN is at index 8, the middle of 0 to 16, and the first value 1 is already below the last
  // value 2. Moving or adding values could give the partition another pivot and make the test miss
  // its case.
  std::vector<float> values = {1, 9, 8, 7, 6, 5, 4, 3, nan, 30, 29, 28, 27, 26, 25, 24, 2};
  std::vector<float> sorted = Sorted(kArraySingle, values);
  std::vector<float> rotated(values.end() - 1, values.end());
  rotated.insert(rotated.end(), values.begin(), values.end() - 1);
  ASSERT_EQ(sorted.size(), rotated.size());
  // Compares bytes because a NaN is unequal to itself, so comparing the vectors would fail even
  // when the result is right.
  EXPECT_EQ(std::memcmp(sorted.data(), rotated.data(), sorted.size() * sizeof(float)), 0);
}

TEST_F(ArraySort, StringsSortIgnoringCaseWithEmptyFirstAndKeepTheirCounts) {
  OwnedString b(MakeString("b"));
  OwnedString upper(MakeString("A"));
  OwnedString lower(MakeString("a"));
  OwnedArray array(CreateArray(1, kArrayString, -1));
  for (StringRecord* s : {b.s, upper.s, lower.s, static_cast<StringRecord*>(nullptr)}) {
    // Inserting one past the upper bound appends: the first string goes to index 0 because the
    // bound starts at -1.
    InsertElement(array.a, array->upperBounds[0] + 1, s);
  }
  SortArray(array.a);
  // "A" and "a" compare equal and stay in the order they were inserted. Pointers are compared, so
  // swapping those two would fail the test.
  EXPECT_EQ(ElementsOf<StringRecord*>(array.a), (std::vector<StringRecord*>{nullptr, upper.s, lower.s, b.s}));
  // One reference belongs to the OwnedString and one to the array element. Sorting must move the
  // pointers without changing either.
  EXPECT_EQ(b.s->count, 2u);
  EXPECT_EQ(upper.s->count, 2u);
  EXPECT_EQ(lower.s->count, 2u);
}

TEST_F(ArraySort, LongStringArraysEndInOrderWithEveryReferenceKept) {
  std::mt19937 random(11);
  OwnedString texts[40];
  OwnedArray array(CreateArray(1, kArrayString, 199));
  // Upper- and lower-case letters, so that texts differing only in case meet.
  for (int i = 0; i < 40; ++i) {
    // The length repeats every 3 texts and the letter every 13, so both repeat together only after
    // 39. Texts 0 and 39, "A" and "a", are therefore the one pair that differs only in case, and
    // fewer than 40 texts would lose it.
    texts[i].s = MakeString(std::string(1 + i % 3, static_cast<char>((i % 2 ? 'a' : 'A') + i % 13)));
  }
  std::vector<StringRecord*> before;
  for (int32_t i = 0; i <= 199; ++i) {
    SetElement(array.a, texts[random() % 40].s, i);
    before.push_back(static_cast<StringRecord**>(array->buffer)[i]);
  }
  SortArray(array.a);
  std::vector<StringRecord*> after = ElementsOf<StringRecord*>(array.a);
  // Texts that differ only in case may end in either order, so neighbours are compared by the
  // runtime's own rule. Sorting both pointer lists afterwards shows that no element was lost or
  // duplicated.
  for (size_t i = 1; i < after.size(); ++i) EXPECT_LE(RuntimeStringCompare(after[i - 1], after[i]), 0) << i;
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before);
  uint32_t references = 0;
  // Each text has one reference of its own, and the rest come from the array. Their sum must be
  // 200, one for each element, however often a text was picked.
  for (const OwnedString& text : texts) references += text.s->count - 1;
  EXPECT_EQ(references, 200u);
}

TEST_F(ArraySort, SortWithCarriesParallelArraysAlong) {
  OwnedString a(MakeString("a"));
  OwnedString b(MakeString("b"));
  OwnedString c(MakeString("c"));
  OwnedArray keys(ArrayOf<int32_t>(kArrayInt32, {3, 1, 2}));
  OwnedArray names(CreateArray(1, kArrayString, 2));
  SetElement(names.a, c.s, 0);
  SetElement(names.a, a.s, 1);
  SetElement(names.a, b.s, 2);
  OwnedArray weights(ArrayOf<double>(kArrayDouble, {0.3, 0.1, 0.2}));
  // The keys 3, 1, 2 need their second row first, then the third, then the first. Names and
  // weights were filled to match, so the same moves put them in order too.
  SortArrayWith(keys.a, names.a, weights.a);
  EXPECT_EQ(ElementsOf<int32_t>(keys.a), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(ElementsOf<StringRecord*>(names.a), (std::vector<StringRecord*>{a.s, b.s, c.s}));
  EXPECT_EQ(ElementsOf<double>(weights.a), (std::vector<double>{0.1, 0.2, 0.3}));
  for (const OwnedString* s : {&a, &b, &c}) EXPECT_EQ(s->s->count, 2u);
  EXPECT_TRUE(TakeRaised().empty());
}

TEST_F(ArraySort, SortWithKeepsLongRowsTogether) {
  std::mt19937 random(3);
  std::vector<uint16_t> keys(1000);
  for (uint16_t& key : keys) key = static_cast<uint16_t>(random() % 50);
  std::vector<int32_t> rows(keys.size());
  // Each row holds its original index, so after the sort sortedRows[i] tells which key must be at
  // i. With 1000 keys and 50 possible values many keys are equal, and their rows may end in any
  // order.
  std::iota(rows.begin(), rows.end(), 0);
  OwnedArray keyArray(ArrayOf(kArrayUInt16, keys));
  OwnedArray rowArray(ArrayOf(kArrayInt32, rows));
  SortArrayWith(keyArray.a, rowArray.a);
  std::vector<uint16_t> sortedKeys = ElementsOf<uint16_t>(keyArray.a);
  std::vector<int32_t> sortedRows = ElementsOf<int32_t>(rowArray.a);
  EXPECT_TRUE(std::is_sorted(sortedKeys.begin(), sortedKeys.end()));
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(sortedKeys[i], keys[sortedRows[i]]) << i;
  // The check above would also pass if one row were repeated in place of another with the same
  // key; this one requires every index exactly once.
  std::sort(sortedRows.begin(), sortedRows.end());
  EXPECT_EQ(sortedRows, rows);
}

TEST_F(ArraySort, SortWithAnEmptyListSortsTheKeysAlone) {
  OwnedArray keys(ArrayOf<int64_t>(kArrayInt64, {5, -5, 0}));
  SortArrayWith(keys.a);
  EXPECT_EQ(ElementsOf<int64_t>(keys.a), (std::vector<int64_t>{-5, 0, 5}));
}

TEST_F(ArraySort, SortWithRefusesArraysThatDoNotFitAndChangesNothing) {
  OwnedArray keys(ArrayOf<int32_t>(kArrayInt32, {2, 1}));
  OwnedArray fitting(ArrayOf<int32_t>(kArrayInt32, {20, 10}));
  OwnedArray longer(ArrayOf<int32_t>(kArrayInt32, {1, 2, 3}));
  // Bounds 1 and 0 give 2 x 1 elements, as many as there are keys, so it is the second dimension
  // that makes this array unfit.
  OwnedArray grid(CreateArray(2, kArrayInt32, 1, 0));
  // The fitting array is listed before the unfit one, so a sort that moved anything before
  // checking the whole list would show in it.
  SortArrayWith(keys.a, fitting.a, longer.a);
  SortArrayWith(keys.a, fitting.a, grid.a);
  EXPECT_EQ(TakeRaised(), Raised(2, "OutOfBoundsException"));
  EXPECT_EQ(ElementsOf<int32_t>(keys.a), (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(ElementsOf<int32_t>(fitting.a), (std::vector<int32_t>{20, 10}));
}

// An empty String key array returns before the list is looked at; other
// kinds check the list even with nothing to sort.
TEST_F(ArraySort, SortWithOnEmptyKeys) {
  OwnedArray filled(ArrayOf<int32_t>(kArrayInt32, {1}));
  OwnedArray numbers(CreateArray(1, kArrayInt32, -1));
  SortArrayWith(numbers.a, filled.a);
  EXPECT_EQ(TakeRaised(), Raised(1, "OutOfBoundsException"));
  OwnedArray strings(CreateArray(1, kArrayString, -1));
  SortArrayWith(strings.a, filled.a);
  EXPECT_TRUE(TakeRaised().empty());
  OwnedArray empty(CreateArray(1, kArrayDouble, -1));
  SortArrayWith(numbers.a, empty.a);
  EXPECT_TRUE(TakeRaised().empty());
}

struct Pair {
  int32_t first;
  int32_t second;
  bool operator==(const Pair& other) const { return first == other.first && second == other.second; }
};

// Three bytes match none of the element widths 1, 2, 4 and 8, unlike the eight bytes of Pair.
struct Triple {
  uint8_t bytes[3];
};

// A structure moves when its size is one a whole element can be moved as.
TEST_F(ArraySort, SortWithMovesStructuresOfElementWidthsOnly) {
  OwnedArray keys(ArrayOf<uint8_t>(kArrayUInt8, {2, 0, 1}));
  auto* pairs = AsArray(RuntimeCreateStructureArray(nullptr, 1, sizeof(Pair), 2));
  auto* triples = AsArray(RuntimeCreateStructureArray(nullptr, 1, sizeof(Triple), 2));
  OwnedArray after(ArrayOf<int8_t>(kArrayInt8, {'c', 'a', 'b'}));
  const Pair pairValues[] = {{2, 2}, {0, 0}, {1, 1}};
  std::memcpy(pairs->buffer, pairValues, sizeof pairValues);
  for (uint8_t i = 0; i < 9; ++i) static_cast<uint8_t*>(triples->buffer)[i] = i;
  // The triples are listed between two arrays that can be moved. One report is made for them and
  // their bytes stay as they were, while the arrays on both sides are still rearranged.
  SortArrayWith(keys.a, pairs, triples, after.a);
  ASSERT_EQ(Asserts().reports.size(), 1u);
  EXPECT_EQ(Asserts().reports[0].condition, "0");
  EXPECT_EQ(ElementsOf<Pair>(pairs), (std::vector<Pair>{{0, 0}, {1, 1}, {2, 2}}));
  const auto* tripleBytes = static_cast<const uint8_t*>(triples->buffer);
  for (uint8_t i = 0; i < 9; ++i) EXPECT_EQ(tripleBytes[i], i);
  EXPECT_EQ(ElementsOf<int8_t>(after.a), (std::vector<int8_t>{'a', 'b', 'c'}));
  RuntimeUnlockArray(pairs);
  RuntimeUnlockArray(triples);
}

// The wrapper's own buffer word is stale once its array was resized.
TEST_F(ArraySort, SortWithRearrangesAWrappedArraysCurrentStorage) {
  RuntimeObjectHeader* first = NewObject();
  RuntimeObjectHeader* second = NewObject();
  OwnedArray objects(CreateArray(1, kArrayObject, 0));
  OwnedArray wrapper(RuntimeCreateArrayCastWrapper(objects.a, first->classPtr));
  // The insert moves the empty element to index 1, where `first` is then stored. The storage holds
  // second, first, and the keys 2.0 and 1.0 must swap them.
  InsertElement(wrapper.a, 0, second);
  SetElement(wrapper.a, first, 1);
  OwnedArray keys(ArrayOf<double>(kArrayDouble, {2.0, 1.0}));
  SortArrayWith(keys.a, wrapper.a);
  // Reads the wrapped array, not the wrapper, since that is where the current storage is. A count
  // of 2 is the test's reference plus one for the element; the wrapper adds none.
  EXPECT_EQ(ElementsOf<RuntimeObjectHeader*>(objects.a), (std::vector<RuntimeObjectHeader*>{first, second}));
  EXPECT_EQ(first->refCount, 2);
  EXPECT_EQ(second->refCount, 2);
  RuntimeUnlockObject(first);
  RuntimeUnlockObject(second);
}

}  // namespace
}  // namespace kq::test
