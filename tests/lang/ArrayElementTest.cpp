/*
 * Checks reading, writing and searching array elements in arrays of zero to three dimensions. A
 * test creates an array from its upper bounds, so a bound of 4 makes five elements, stores values
 * with SetElement, then reads them back with GetElement or straight from the buffer. Out-of-range
 * access is judged by the exceptions TakeRaised returns and clears, so each call covers what was
 * raised since the one before. The string and object tests follow reference counts to show who
 * holds what.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "kernel/strings/ExportedStrings.h"
#include "kernel/containers/Array.h"
#include "lang/ArrayTestSupport.h"
#include "support/OwnedString.h"

namespace kq::test {
namespace {

using ArrayElements = ArrayFixture;

// The value travels in the type the caller gives, so that type has to suit the elements, such as
// int16_t{4} for a kArrayInt16 array. The array must not be null, because its method table is read
// before the call.
template <typename Value>
int32_t IndexOf(Array* array, Value value, int32_t start) {
  return CallSlot<int32_t>(array->methodTable->indexOf, array, value, start);
}

TEST_F(ArrayElements, OneDimensionalIndexOutOfRangeReadsZeroAndStoresNothing) {
  OwnedArray array(CreateArray(1, kArrayInt32, 4));
  SetElement(array.a, int32_t{7}, 4);
  // Index 5 is one past the end of this five-element array. Each of the four indexes is read once
  // and written once, which makes the eight exceptions expected below.
  for (int32_t index : {5, -1, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(GetElement<int32_t>(array.a, index), 0) << index;
    SetElement(array.a, int32_t{9}, index);
  }
  // Searching the whole buffer shows that no refused store landed on a wrong element that is still
  // in range.
  const auto* elements = static_cast<const int32_t*>(array->buffer);
  EXPECT_EQ(std::count(elements, elements + 5, 9), 0);
  EXPECT_EQ(TakeRaised(), Raised(8, "OutOfBoundsException"));
  EXPECT_EQ(GetElement<int32_t>(array.a, 4), 7);
  EXPECT_TRUE(TakeRaised().empty());
}

TEST_F(ArrayElements, OutOfRangeStringGetGivesNil) {
  OwnedString text(MakeString("kept"));
  OwnedArray array(CreateArray(1, kArrayString, 0));
  SetElement(array.a, text.s, 0);
  EXPECT_EQ(GetElement<StringRecord*>(array.a, 1), nullptr);
  SetElement(array.a, static_cast<StringRecord*>(nullptr), -1);
  EXPECT_EQ(TakeRaised(), Raised(2, "OutOfBoundsException"));
  // Two references are the test's own and the array's, so the refused nil store has not released
  // element 0.
  EXPECT_EQ(text.s->count, 2u);
}

TEST_F(ArrayElements, TwoDimensionalSignedAndUnsignedHalfWords) {
  OwnedArray signedArray(CreateArray(2, kArrayInt16, 2, 1));
  SetElement(signedArray.a, int16_t{-2}, 2, 1);
  // Bounds 2 and 1 give three by two elements. The first index steps by one element and the second
  // by three, so (2, 1) is 2 + 1 * 3 = 5.
  EXPECT_EQ(static_cast<const int16_t*>(signedArray->buffer)[5], -2);
  EXPECT_EQ(GetElement<int32_t>(signedArray.a, 2, 1), -2);
  EXPECT_EQ(GetElement<int32_t>(signedArray.a, 3, 1), 0);
  EXPECT_EQ(GetElement<int32_t>(signedArray.a, 2, 2), 0);
  SetElement(signedArray.a, int16_t{1}, 0, -1);
  EXPECT_EQ(TakeRaised(), Raised(3, "OutOfBoundsException"));
  OwnedArray unsignedArray(CreateArray(2, kArrayUInt16, 2, 1));
  SetElement(unsignedArray.a, int16_t{-2}, 2, 1);
  // The stored bits are 0xFFFE in both arrays. Int16 widens them with the sign to -2, UInt16 with
  // zeros to 65534.
  EXPECT_EQ(GetElement<uint32_t>(unsignedArray.a, 2, 1), 65534u);
}

TEST_F(ArrayElements, GeneralFormAccumulatesStrides) {
  OwnedArray array(CreateArray(3, kArrayInt32, 1, 2, 3));
  // Bounds 1, 2 and 3 hold 2 * 3 * 4 = 24 elements of four bytes. The strides are 1, 2 and 6, so
  // (1, 2, 3) is 1 + 2 * 2 + 3 * 6 = 23.
  ASSERT_EQ(array->bufferLength, 24 * 4);
  SetElement(array.a, int32_t{23}, 1, 2, 3);
  EXPECT_EQ(static_cast<const int32_t*>(array->buffer)[23], 23);
  EXPECT_EQ(GetElement<int32_t>(array.a, 1, 2, 3), 23);
  // This index tells the stride order apart: 1 + 2 * 2 = 5, where a layout with the last index
  // fastest would give 20. (1, 2, 3) is the last element in either layout.
  SetElement(array.a, int32_t{5}, 1, 2, 0);
  EXPECT_EQ(static_cast<const int32_t*>(array->buffer)[5], 5);
  // (2, 0, 0) would work out to element 2, inside the buffer. It reads 0 and raises because each
  // index is held to its own bound, not just the final offset.
  EXPECT_EQ(GetElement<int32_t>(array.a, 2, 0, 0), 0);
  EXPECT_EQ(GetElement<int32_t>(array.a, 0, 0, 4), 0);
  SetElement(array.a, int32_t{99}, 0, -1, 0);
  EXPECT_EQ(TakeRaised(), Raised(3, "OutOfBoundsException"));
  EXPECT_EQ(GetElement<int32_t>(array.a, 0, 0, 0), 0);
}

TEST_F(ArrayElements, ValuesKeepTheirWidthInEveryShape) {
  // All three bounds and indexes are passed for every shape, so those beyond its dimensions must
  // make no difference.
  for (int32_t dimensions : {1, 2, 3}) {
    OwnedArray doubles(CreateArray(dimensions, kArrayDouble, 1, 1, 1));
    SetElement(doubles.a, 2.5, 1, 1, 1);
    EXPECT_EQ(GetElement<double>(doubles.a, 1, 1, 1), 2.5) << dimensions;
    OwnedArray singles(CreateArray(dimensions, kArraySingle, 1, 1, 1));
    SetElement(singles.a, -0.75f, 1, 0, 1);
    EXPECT_EQ(GetElement<float>(singles.a, 1, 0, 1), -0.75f) << dimensions;
    OwnedArray longs(CreateArray(dimensions, kArrayInt64, 1, 1, 1));
    // This value needs more than 32 bits, so losing its upper half would show. The untouched
    // element read afterwards differs in the first index, which every shape uses, so it is a
    // separate element even with one dimension.
    SetElement(longs.a, int64_t{-5000000000}, 0, 1, 1);
    EXPECT_EQ(GetElement<int64_t>(longs.a, 0, 1, 1), -5000000000) << dimensions;
    EXPECT_EQ(GetElement<int64_t>(longs.a, 1, 1, 1), 0) << dimensions;
    OwnedArray bytes(CreateArray(dimensions, kArrayUInt8, 1, 1, 1));
    SetElement(bytes.a, uint8_t{200}, 1, 1, 0);
    EXPECT_EQ(GetElement<uint32_t>(bytes.a, 1, 1, 0), 200u) << dimensions;
  }
}

TEST_F(ArrayElements, BooleanKeepsTheByteAndReadsItSignExtended) {
  OwnedArray array(CreateArray(1, kArrayBoolean, 0));
  SetElement(array.a, uint8_t{255}, 0);
  EXPECT_EQ(static_cast<const uint8_t*>(array->buffer)[0], 255);
  // Unlike the UInt8 elements above, where 200 reads back as 200, a Boolean byte of 255 widens to
  // -1.
  EXPECT_EQ(GetElement<int32_t>(array.a, 0), -1);
}

TEST_F(ArrayElements, UncheckedFormsAddressLikeTheCheckedOnes) {
  OwnedArray array(CreateArray(2, kArrayInt32, 2, 1));
  // The value comes before the indexes. With three elements along the first dimension, (1, 1) is 1
  // + 1 * 3 = 4.
  CallSlot<void>(array->methodTable->setUnchecked, array.a, int32_t{11}, int32_t{1}, int32_t{1});
  EXPECT_EQ(static_cast<const int32_t*>(array->buffer)[4], 11);
  EXPECT_EQ(CallSlot<int32_t>(array->methodTable->getUnchecked, array.a, int32_t{1}, int32_t{1}), 11);
  OwnedArray general(CreateArray(3, kArrayInt16, 1, 1, 1));
  CallSlot<void>(general->methodTable->setUnchecked, general.a, int16_t{-3}, 1, 0, 1);
  // Strides of 1, 2 and 4 put (1, 0, 1) at element 5.
  EXPECT_EQ(static_cast<const int16_t*>(general->buffer)[5], -3);
  EXPECT_EQ(CallSlot<int32_t>(general->methodTable->getUnchecked, general.a, 1, 0, 1), -3);
}

TEST_F(ArrayElements, GetGivesTheCallerItsOwnStringReference) {
  OwnedString text(MakeString("abc"));
  OwnedArray array(CreateArray(1, kArrayString, 0));
  SetElement(array.a, text.s, 0);
  EXPECT_EQ(text.s->count, 2u);
  StringRecord* got = GetElement<StringRecord*>(array.a, 0);
  EXPECT_EQ(got, text.s);
  // The counts are the test's, the array's and the one added by the get, which the caller must
  // release. The failed get further down adds none.
  EXPECT_EQ(text.s->count, 3u);
  RuntimeUnlockString(got);
  EXPECT_EQ(GetElement<StringRecord*>(array.a, 1), nullptr);
  EXPECT_EQ(text.s->count, 2u);
}

TEST_F(ArrayElements, StoringAnElementOverItselfKeepsItAlive) {
  OwnedArray array(CreateArray(1, kArrayString, 0));
  SetElement(array.a, MakeString("only the array holds this"), 0);
  // Reading the buffer directly takes no reference, whereas a get would add one and spoil the
  // count of 1 needed here.
  StringRecord* stored = static_cast<StringRecord**>(array->buffer)[0];
  // Gives back the reference the string was made with: the array's is now the only one.
  RuntimeUnlockString(stored);
  ASSERT_EQ(stored->count, 1u);
  // If the old element were released before the new one was held, the count would pass through
  // zero and the string would be freed while being stored.
  SetElement(array.a, stored, 0);
  EXPECT_EQ(stored->count, 1u);
  EXPECT_EQ(BytesOf(stored), "only the array holds this");
  OwnedArray objects(CreateArray(2, kArrayObject, 0, 0));
  SetElement(objects.a, NewObject(), 0, 0);
  RuntimeObjectHeader* object = static_cast<RuntimeObjectHeader**>(objects->buffer)[0];
  RuntimeUnlockObject(object);
  ASSERT_EQ(object->refCount, 1);
  SetElement(objects.a, object, 0, 0);
  EXPECT_EQ(object->refCount, 1);
}

TEST_F(ArrayElements, ReplacingAnElementReleasesTheOldOne) {
  OwnedString first(MakeString("first"));
  OwnedString second(MakeString("second"));
  // An array of zero dimensions has a single element, so it is set without an index.
  OwnedArray array(CreateArray(0, kArrayString));
  SetElement(array.a, first.s);
  SetElement(array.a, second.s);
  EXPECT_EQ(first.s->count, 1u);
  EXPECT_EQ(second.s->count, 2u);
  SetElement(array.a, static_cast<StringRecord*>(nullptr));
  EXPECT_EQ(second.s->count, 1u);
}

TEST_F(ArrayElements, StringIndexOfIgnoresCaseAndHoldsNoExtraReference) {
  OwnedArray array(CreateArray(1, kArrayString, 3));
  OwnedString upper(MakeString("ABC"));
  OwnedString other(MakeString("abd"));
  SetElement(array.a, other.s, 0);
  SetElement(array.a, upper.s, 2);
  OwnedString wanted(MakeString("abc"));
  EXPECT_EQ(IndexOf(array.a, wanted.s, 0), 2);
  // A start of -1 searches from the beginning, just as 0 does.
  EXPECT_EQ(IndexOf(array.a, wanted.s, -1), 2);
  EXPECT_EQ(IndexOf(array.a, wanted.s, 3), -1);
  EXPECT_EQ(wanted.s->count, 1u);
  // Element 1 was not set, so it is the first nil and a search for nil finds it.
  EXPECT_EQ(IndexOf(array.a, static_cast<StringRecord*>(nullptr), 0), 1);
}

TEST_F(ArrayElements, IndexOfNeverFindsNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  OwnedArray doubles(CreateArray(1, kArrayDouble, 2));
  SetElement(doubles.a, nan, 1);
  SetElement(doubles.a, 1.5, 2);
  // NaN compares unequal even to itself, so the stored one is not found. The search still goes on
  // past it to 1.5 at index 2.
  EXPECT_EQ(IndexOf(doubles.a, nan, 0), -1);
  EXPECT_EQ(IndexOf(doubles.a, 1.5, 0), 2);
  OwnedArray singles(CreateArray(1, kArraySingle, 0));
  SetElement(singles.a, std::nanf(""), 0);
  EXPECT_EQ(IndexOf(singles.a, std::nanf(""), 0), -1);
}

TEST_F(ArrayElements, IndexOfStartRules) {
  OwnedArray array(CreateArray(1, kArrayInt16, 3));
  SetElement(array.a, int16_t{4}, 0);
  SetElement(array.a, int16_t{4}, 3);
  EXPECT_EQ(IndexOf(array.a, int16_t{4}, -1), 0);
  EXPECT_EQ(IndexOf(array.a, int16_t{4}, 0), 0);
  EXPECT_EQ(IndexOf(array.a, int16_t{4}, 1), 3);
  EXPECT_EQ(IndexOf(array.a, int16_t{4}, 4), -1);
  // The elements are 4, 0, 0, 4. Starts of 4 and -2 both lie outside -1 to 3, so each returns -1
  // and raises, while the plain miss for 5 below only returns -1.
  EXPECT_EQ(IndexOf(array.a, int16_t{4}, -2), -1);
  EXPECT_EQ(TakeRaised(), Raised(2, "OutOfBoundsException"));
  EXPECT_EQ(IndexOf(array.a, int16_t{5}, 0), -1);
  OwnedArray empty(CreateArray(1, kArrayInt16, -1));
  // With no elements to search, even a start of 7 raises nothing.
  EXPECT_EQ(IndexOf(empty.a, int16_t{0}, 7), -1);
  // A null array has no table of its own, so the slot is borrowed from the empty one.
  EXPECT_EQ(CallSlot<int32_t>(empty->methodTable->indexOf, static_cast<Array*>(nullptr), int16_t{0}, 0), -1);
  EXPECT_TRUE(TakeRaised().empty());
}

TEST_F(ArrayElements, IndexOfComparesObjectsByReferenceAndWideValuesWhole) {
  OwnedArray objects(CreateArray(1, kArrayObject, 1));
  RuntimeObjectHeader* a = NewObject();
  RuntimeObjectHeader* b = NewObject();
  SetElement(objects.a, a, 0);
  SetElement(objects.a, b, 1);
  EXPECT_EQ(IndexOf(objects.a, b, 0), 1);
  // One reference is from NewObject and one from the array, so the search kept none.
  EXPECT_EQ(b->refCount, 2);
  RuntimeUnlockObject(a);
  RuntimeUnlockObject(b);
  OwnedArray longs(CreateArray(1, kArrayUInt64, 1));
  SetElement(longs.a, uint64_t{1}, 0);
  // The low 32 bits of this value equal element 0, so a comparison of the lower half alone would
  // wrongly answer 0.
  SetElement(longs.a, uint64_t{1} << 32 | 1, 1);
  EXPECT_EQ(IndexOf(longs.a, uint64_t{1} << 32 | 1, 0), 1);
}

}  // namespace
}  // namespace kq::test
