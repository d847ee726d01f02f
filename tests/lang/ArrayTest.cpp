/*
 * Checks how arrays are created, measured, counted and destroyed. CreateArray takes a number of
 * dimensions, an element type and one upper bound per dimension, and the tests compare the
 * resulting fields, method table and buffer length with sizes worked out by hand. Bounds that
 * cannot make an array raise an exception and give null, while an unknown element type is reported
 * as an assertion and still gives an array, but one without a table. The last tests follow
 * reference counts through locking, storing and destruction, and the fixture fails a test that
 * leaves objects alive.
 */
#include "kernel/containers/Array.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <string>

#include "kernel/strings/ExportedStrings.h"
#include "support/OwnedString.h"
#include "lang/ArrayTestSupport.h"

namespace kq::test {
namespace {

using ArrayCreation = ArrayFixture;

TEST_F(ArrayCreation, EmptyOneDimensionalArrayHasNoBuffer) {
  OwnedArray array(CreateArray(1, kArrayInt32, -1));
  ASSERT_NE(array.a, nullptr);
  EXPECT_TRUE(ObjectIsArray(&array->header));
  EXPECT_EQ(array->header.classPtr, ArrayClass());
  EXPECT_EQ(array->header.refCount, 1);
  // The object header and the array each have a field called methodTable. The header's stays null;
  // the array's points to the table for its element type and dimensions.
  EXPECT_EQ(array->header.methodTable, nullptr);
  EXPECT_EQ(array->methodTable, ArrayTypedTable(kArrayInt32, 1));
  EXPECT_EQ(array->buffer, nullptr);
  EXPECT_EQ(array->bufferLength, 0);
  EXPECT_EQ(array->dimensions, 1);
  EXPECT_EQ(array->growthStep, 16);
  EXPECT_EQ(RuntimeUBound(array.a), -1);
}

TEST_F(ArrayCreation, TwoDimensionalStringArrayStoresFirstIndexFastest) {
  OwnedArray array(CreateArray(2, kArrayString, 2, 4));
  ASSERT_NE(array.a, nullptr);
  EXPECT_EQ(array->methodTable, ArrayTypedTable(kArrayString, 2));
  // Bounds 2 and 4 give 3 x 5 = 15 elements of 4 bytes.
  EXPECT_EQ(array->bufferLength, 60);
  auto* elements = static_cast<StringRecord**>(array->buffer);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(elements[i], nullptr) << i;
  OwnedString text(MakeString("x"));
  SetElement(array.a, text.s, 1, 2);
  // The first index moves by one element and the second by a whole run of three: (1, 2) is at 1 +
  // 2 * 3 = 7.
  EXPECT_EQ(elements[7], text.s);
  EXPECT_EQ(UBoundOf(array.a, 1), 2);
  EXPECT_EQ(UBoundOf(array.a, 2), 4);
  EXPECT_EQ(RuntimeUBound2Param(array.a, -1), 2);
}

TEST_F(ArrayCreation, ZeroDimensionsHoldOneElement) {
  OwnedArray array(CreateArray(0, kArrayInt32));
  ASSERT_NE(array.a, nullptr);
  // The second argument of ArrayTypedTable is not simply the number of dimensions: 3 selects the
  // table for arrays without dimensions, and 0 the general one that three dimensions use.
  EXPECT_EQ(array->methodTable, ArrayTypedTable(kArrayInt32, 3));
  EXPECT_EQ(array->bufferLength, 4);
  // Dimension -1 asks for the number of dimensions, which is 0 here.
  EXPECT_EQ(UBoundOf(array.a, -1), 0);
  SetElement(array.a, int32_t{42});
  EXPECT_EQ(GetElement<int32_t>(array.a), 42);
}

TEST_F(ArrayCreation, ThreeDimensionsUseTheGeneralTable) {
  OwnedArray array(CreateArray(3, kArrayInt8, 1, 1, 1));
  ASSERT_NE(array.a, nullptr);
  EXPECT_EQ(array->methodTable, ArrayTypedTable(kArrayInt8, 0));
  EXPECT_NE(array->methodTable, ArrayTypedTable(kArrayInt8, 1));
  EXPECT_NE(array->methodTable, ArrayTypedTable(kArrayInt8, 2));
  EXPECT_EQ(array->bufferLength, 8);
  EXPECT_EQ(UBoundOf(array.a, -1), 3);
  EXPECT_TRUE(TakeRaised().empty());
  // Valid dimensions are 1 to 3 here, besides -1. Both 4 and 0 give -1 and raise, one exception
  // for each call.
  EXPECT_EQ(UBoundOf(array.a, 4), -1);
  EXPECT_EQ(UBoundOf(array.a, 0), -1);
  EXPECT_EQ(TakeRaised(), Raised(2, "OutOfBoundsException"));
}

TEST_F(ArrayCreation, EveryElementTypeHasItsSizeAndCode) {
  struct Case {
    ArrayElementType type;
    int32_t size;
  };
  const Case cases[] = {{kArrayInt32, 4},   {kArraySingle, 4}, {kArrayDouble, 8}, {kArrayString, 4},
                        {kArrayObject, 4},  {kArrayUInt8, 1},  {kArrayInt8, 1},   {kArrayUInt16, 2},
                        {kArrayInt16, 2},   {kArrayUInt32, 4}, {kArrayUInt64, 8}, {kArrayInt64, 8},
                        {kArrayPtr, 4},     {kArrayColor, 4},  {kArrayCurrency, 8}, {kArrayBoolean, 1}};
  for (const Case& c : cases) {
    for (int32_t dimensions = 0; dimensions <= 3; ++dimensions) {
      // Three bounds are passed every time, but the buffer length below shows that just the first
      // `dimensions` of them count. A bound of 2 means three elements, which gives 1, 3, 9 or 27
      // in all.
      OwnedArray array(CreateArray(dimensions, c.type, 2, 2, 2));
      ASSERT_NE(array.a, nullptr);
      const ArrayMethodTable* table = array->methodTable;
      std::string where = "type " + std::to_string(c.type) + ", dimensions " + std::to_string(dimensions);
      EXPECT_EQ(CallSlot<int32_t>(table->elementSize, array.a), c.size) << where;
      EXPECT_EQ(CallSlot<int32_t>(table->elementType, array.a), c.type) << where;
      EXPECT_EQ(array->bufferLength, c.size * (dimensions == 0 ? 1 : dimensions == 1 ? 3 : dimensions == 2 ? 9 : 27))
          << where;
      bool counted = c.type == kArrayString || c.type == kArrayObject;
      // The retain and release slots are filled just for strings and objects; for the other kinds,
      // null marks elements without a reference count.
      EXPECT_EQ(table->retainElement != nullptr, counted) << where;
      EXPECT_EQ(table->releaseElement != nullptr, counted) << where;
      EXPECT_EQ(table->indexOf != nullptr, dimensions == 1) << where;
      EXPECT_EQ(table->elementDescriptor, nullptr) << where;
    }
  }
}

TEST_F(ArrayCreation, CountedTablesRetainThroughTheStringAndObjectFunctions) {
  // The slots must hold the runtime functions themselves, not wrappers around them, so the
  // addresses are compared. The four checks cover different dimension tables.
  EXPECT_EQ(ArrayTypedTable(kArrayString, 1)->retainElement, reinterpret_cast<void*>(&RuntimeLockString));
  EXPECT_EQ(ArrayTypedTable(kArrayString, 2)->releaseElement, reinterpret_cast<void*>(&RuntimeUnlockString));
  EXPECT_EQ(ArrayTypedTable(kArrayObject, 0)->retainElement, reinterpret_cast<void*>(&RuntimeLockObject));
  EXPECT_EQ(ArrayTypedTable(kArrayObject, 1)->releaseElement, reinterpret_cast<void*>(&RuntimeUnlockObject));
}

TEST_F(ArrayCreation, UnknownElementTypeIsReportedAndGetsNoTable) {
  for (int32_t type : {int32_t{kArrayStructure}, 17, -1}) {
    // Empties the recorder so that the count of one below belongs to this type and not to the
    // previous pass.
    Asserts().reports.clear();
    OwnedArray array(CreateArray(1, type, 3));
    ASSERT_NE(array.a, nullptr);
    EXPECT_EQ(array->methodTable, nullptr);
    EXPECT_EQ(array->buffer, nullptr);
    EXPECT_EQ(array->bufferLength, 0);
    ASSERT_EQ(Asserts().reports.size(), 1u);
    EXPECT_EQ(Asserts().reports[0].sourcePath, "../Common/RuntimeArrayFoundation");
    EXPECT_EQ(Asserts().reports[0].condition, "0");
    Asserts().reports.clear();
    // Without a table the bound cannot be looked up: the call reports "fp" and returns 0 but
    // raises nothing, as the check after the loop confirms.
    EXPECT_EQ(RuntimeUBound(array.a), 0);
    ASSERT_EQ(Asserts().reports.size(), 1u);
    EXPECT_EQ(Asserts().reports[0].condition, "fp");
  }
  EXPECT_TRUE(TakeRaised().empty());
}

TEST_F(ArrayCreation, BoundsThatMakeNoArrayRaiseAndGiveNil) {
  const uint32_t live = RuntimeLiveObjectCount();
  struct Case {
    Array* made;
    const char* raised;
  };
  // The arrays are created while this list is initialized, and braces evaluate from left to right,
  // so raised[i] belongs to cases[i].
  const Case cases[] = {
      {CreateArray(1, kArrayInt32, -2), "OutOfBoundsException"},
      {CreateArray(2, kArrayInt32, 3, INT32_MIN), "OutOfBoundsException"},
      {CreateArray(-1, kArrayInt32), "OutOfBoundsException"},
      // 65536 x 65536 elements: the count needs 33 bits.
      {CreateArray(2, kArrayUInt8, 65535, 65535), "OutOfMemoryException"},
      // 2^29 Double elements: the byte size needs 33 bits.
      {CreateArray(1, kArrayDouble, (1 << 29) - 1), "OutOfMemoryException"},
      {CreateArray(3, kArrayInt64, INT32_MAX, INT32_MAX, INT32_MAX), "OutOfMemoryException"},
      // A bound below -1 is reported even after a size that is already too big.
      {CreateArray(2, kArrayInt64, INT32_MAX, -5), "OutOfBoundsException"},
  };
  Raised raised = TakeRaised();
  // Stops the test if the counts differ, because the loop indexes `raised` by case number.
  ASSERT_EQ(raised.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].made, nullptr) << i;
    EXPECT_EQ(raised[i], cases[i].raised) << i;
  }
  // A refused creation must not leave a half-made object behind.
  EXPECT_EQ(RuntimeLiveObjectCount(), live);
  EXPECT_TRUE(Asserts().reports.empty());
}

TEST_F(ArrayCreation, AnEmptyDimensionMakesHugeOthersHarmless) {
  // The bound -1 makes its dimension zero long, so the product is zero elements although the
  // others are 2^31 long. No memory is needed and nothing is raised.
  OwnedArray array(CreateArray(3, kArrayInt64, INT32_MAX, -1, INT32_MAX));
  ASSERT_NE(array.a, nullptr);
  EXPECT_EQ(array->buffer, nullptr);
  EXPECT_EQ(array->bufferLength, 0);
}

TEST_F(ArrayCreation, UBoundOfNilRaisesAndIsNeutral) {
  // The two calls answer differently for null, 0 and -1, and each raises its own
  // NilObjectException.
  EXPECT_EQ(RuntimeUBound(nullptr), 0);
  EXPECT_EQ(RuntimeUBound2Param(nullptr, 1), -1);
  EXPECT_EQ(TakeRaised(), Raised(2, "NilObjectException"));
}

TEST_F(ArrayCreation, LockAndUnlockCountReferences) {
  Array* array = CreateArray(1, kArrayInt32, 0);
  Array* other = CreateArray(1, kArrayInt32, 0);
  RuntimeLockArray(array);
  EXPECT_EQ(array->header.refCount, 2);
  // With the same array on both sides the lock and the unlock cancel out. With two arrays, the
  // first gains a reference and the second loses one.
  RuntimeLockUnlockArrays(array, array);
  EXPECT_EQ(array->header.refCount, 2);
  RuntimeLockUnlockArrays(other, array);
  EXPECT_EQ(array->header.refCount, 1);
  EXPECT_EQ(other->header.refCount, 2);
  // `other` was created with one reference and locked once, so it needs two unlocks; `array` is
  // back at one.
  RuntimeUnlockArray(other);
  RuntimeUnlockArray(other);
  RuntimeUnlockArray(array);
}

TEST_F(ArrayCreation, DestroyingAStringArrayReleasesEachStringOnce) {
  OwnedString first(MakeString("first"));
  OwnedString second(MakeString("second"));
  Array* array = CreateArray(2, kArrayString, 1, 1);
  // `first` fills two elements and `second` one, while (1, 0) stays null. Destruction must release
  // `first` twice, from 3 to 1, and cope with the empty element.
  SetElement(array, first.s, 0, 0);
  SetElement(array, first.s, 1, 1);
  SetElement(array, second.s, 0, 1);
  EXPECT_EQ(first.s->count, 3u);
  EXPECT_EQ(second.s->count, 2u);
  RuntimeUnlockArray(array);
  EXPECT_EQ(first.s->count, 1u);
  EXPECT_EQ(second.s->count, 1u);
}

TEST_F(ArrayCreation, DestroyingAnObjectArrayReleasesItsObjects) {
  RuntimeClass* plain = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
  plain->instanceSize = 24;
  RuntimeObjectHeader* object = RuntimeNewObject(plain);
  // Bounds 0, 1, 0 give 1 x 2 x 1 = 2 elements, so storing the object in both raises its count
  // from 1 to 3.
  Array* array = CreateArray(3, kArrayObject, 0, 1, 0);
  SetElement(array, object, 0, 0, 0);
  SetElement(array, object, 0, 1, 0);
  EXPECT_EQ(object->refCount, 3);
  RuntimeUnlockArray(array);
  EXPECT_EQ(object->refCount, 1);
  // The object must go before its class, because its header still points to the class.
  RuntimeUnlockObject(object);
  RuntimeDestroyClass(plain);
}

}  // namespace
}  // namespace kq::test
