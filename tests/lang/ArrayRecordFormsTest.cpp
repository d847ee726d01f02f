/*
 * Checks two record forms of array: structure arrays, whose elements are plain bytes under a type
 * name, and cast wrappers, which show an object array under an element class. The tests build
 * records through the runtime calls, then drive them mostly through the slots of their method
 * tables, as CallSlot does. Reference counts are compared after each step, since names, wrapped
 * arrays and elements are all shared. Exceptions pile up until TakeRaised hands them over and
 * clears them, so one check can cover several failing calls.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "kernel/strings/ExportedStrings.h"
#include "kernel/containers/Array.h"
#include "lang/ArrayTestSupport.h"
#include "support/OwnedString.h"

namespace kq::test {
namespace {

// The fields take 4 + 2 + 2 = 8 bytes with no padding, so the tests can expect an element size of
// 8 and compare whole records with memcmp.
struct Point {
  int32_t x;
  int16_t y;
  int16_t z;
};

using StructureArrays = ArrayFixture;

TEST_F(StructureArrays, RecordAndTable) {
  OwnedString name(MakeString("Point"));
  auto* array = RuntimeCreateStructureArray(name.s, 2, sizeof(Point), 1, 2);
  ASSERT_NE(array, nullptr);
  EXPECT_TRUE(ObjectIsArray(&array->header));
  EXPECT_EQ(array->structureName, name.s);
  // One count belongs to the test and one to the array, which keeps the name for as long as it
  // lives.
  EXPECT_EQ(name.s->count, 2u);
  EXPECT_EQ(array->elementSize, 8);
  EXPECT_EQ(array->dimensions, 2);
  // Bounds are the highest indices, so (1, 2) means 2 * 3 = 6 elements of 8 bytes, 48 in all. The
  // growth step is the bytes of one run along the first dimension, 2 * 8 = 16.
  EXPECT_EQ(array->bufferLength, 48);
  EXPECT_EQ(array->growthStep, 16);
  const ArrayMethodTable* table = array->methodTable;
  EXPECT_EQ(table, StructureArrayTable());
  EXPECT_EQ(table->get, table->getUnchecked);
  EXPECT_EQ(table->set, table->setUnchecked);
  EXPECT_EQ(CallSlot<int32_t>(table->elementSize, array), 8);
  EXPECT_EQ(CallSlot<int32_t>(table->elementType, array), kArrayStructure);
  StringRecord* typeName = CallSlot<StringRecord*>(table->elementDescriptor, array);
  EXPECT_EQ(typeName, name.s);
  // The descriptor slot returns the name with a count of its own. Without this unlock the final
  // count would be 2, not 1.
  RuntimeUnlockString(typeName);
  EXPECT_EQ(CallSlot<int32_t>(table->uBound, array, 2), 2);
  // Dimension -1 answers like the last dimension, 2, and raises nothing. Only dimension 3 raises,
  // which is why a single exception is expected.
  EXPECT_EQ(CallSlot<int32_t>(table->uBound, array, -1), 2);
  EXPECT_EQ(CallSlot<int32_t>(table->uBound, array, 3), -1);
  EXPECT_EQ(TakeRaised(), Raised(1, "OutOfBoundsException"));
  EXPECT_EQ(RuntimeUBound(reinterpret_cast<Array*>(array)), 1);
  RuntimeUnlockArray(reinterpret_cast<Array*>(array));
  EXPECT_EQ(name.s->count, 1u);
}

TEST_F(StructureArrays, GetGivesTheElementAddressAndSetCopiesIt) {
  auto* array = reinterpret_cast<Array*>(RuntimeCreateStructureArray(nullptr, 2, sizeof(Point), 1, 2));
  const Point point{-7, 3, 4};
  CallSlot<void>(array->methodTable->set, array, &point, 1, 2);
  auto* element = CallSlot<Point*>(array->methodTable->get, array, 1, 2);
  // The first index varies fastest: (1, 2) lies at 1 + 2 * 2 = 5 elements from the start.
  EXPECT_EQ(reinterpret_cast<uint8_t*>(element), static_cast<uint8_t*>(array->buffer) + 5 * sizeof(Point));
  EXPECT_EQ(std::memcmp(element, &point, sizeof point), 0);
  // Index 2 is past the first bound of 1, and index 3 below is past the second bound of 2. The
  // unchecked slots test the bounds as well, so the two reads and the store at -1 raise three
  // exceptions, and the reads give null.
  EXPECT_EQ(CallSlot<Point*>(array->methodTable->get, array, 2, 0), nullptr);
  EXPECT_EQ(CallSlot<Point*>(array->methodTable->getUnchecked, array, 0, 3), nullptr);
  const Point other{1, 1, 1};
  CallSlot<void>(array->methodTable->setUnchecked, array, &other, -1, 0);
  EXPECT_EQ(std::memcmp(element, &point, sizeof point), 0);
  EXPECT_EQ(TakeRaised(), Raised(3, "OutOfBoundsException"));
  RuntimeUnlockArray(array);
}

TEST_F(StructureArrays, BoundsThatMakeNoArrayGiveNil) {
  OwnedString name(MakeString("Point"));
  EXPECT_EQ(RuntimeCreateStructureArray(name.s, 1, 8, -2), nullptr);
  // The size is 4096 * (2^20 + 1) = 2^32 + 4096 bytes. Cut to 32 bits it would look like a
  // harmless 4096, so the product has to be tested before it is narrowed.
  EXPECT_EQ(RuntimeCreateStructureArray(name.s, 1, 4096, 1 << 20), nullptr);
  EXPECT_EQ(TakeRaised(), (Raised{"OutOfBoundsException", "OutOfMemoryException"}));
  // A failed creation must not keep a count on the name.
  EXPECT_EQ(name.s->count, 1u);
}

class CastWrappers : public ArrayFixture {
 protected:
  void SetUp() override {
    ArrayFixture::SetUp();
    mBase = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
    mBase->instanceSize = 24;
    mDerived = RuntimeNewClass(mBase, 0, 0, 0, 0, 0, 0);
    mDerived->instanceSize = 24;
  }
  void TearDown() override {
    // The derived class goes first because it was created with mBase as its parent.
    RuntimeDestroyClass(mDerived);
    RuntimeDestroyClass(mBase);
    ArrayFixture::TearDown();
  }
  RuntimeClass* mBase = nullptr;
  RuntimeClass* mDerived = nullptr;
};

TEST_F(CastWrappers, NoClassOrAWrapperGivesTheSameArray) {
  OwnedArray array(CreateArray(1, kArrayObject, 2));
  Array* same = RuntimeCreateArrayCastWrapper(array.a, nullptr);
  EXPECT_EQ(same, array.a);
  // Even when the array itself comes back, the caller receives a new count and has to unlock it.
  EXPECT_EQ(array->header.refCount, 2);
  RuntimeUnlockArray(same);
  EXPECT_EQ(RuntimeCreateArrayCastWrapper(nullptr, mBase), nullptr);
  OwnedArray wrapper(RuntimeCreateArrayCastWrapper(array.a, mDerived));
  ASSERT_NE(wrapper.a, array.a);
  EXPECT_EQ(array->header.refCount, 2);
  // A wrapper is not wrapped again, even for a different class: the same record returns with one
  // more count.
  Array* again = RuntimeCreateArrayCastWrapper(wrapper.a, mBase);
  EXPECT_EQ(again, wrapper.a);
  EXPECT_EQ(wrapper->header.refCount, 2);
  RuntimeUnlockArray(again);
}

TEST_F(CastWrappers, RecordForwardsToTheWrappedArray) {
  Array* array = CreateArray(2, kArrayObject, 1, 2);
  auto* wrapper = reinterpret_cast<ArrayCastWrapper*>(RuntimeCreateArrayCastWrapper(array, mBase));
  RuntimeUnlockArray(array);  // the wrapper keeps it alive
  ASSERT_NE(wrapper, nullptr);
  auto* asArray = reinterpret_cast<Array*>(wrapper);
  EXPECT_TRUE(ObjectIsArray(&wrapper->header));
  EXPECT_EQ(wrapper->header.refCount, 1);
  EXPECT_EQ(wrapper->methodTable, ArrayCastWrapperTable());
  EXPECT_EQ(wrapper->buffer, array->buffer);
  EXPECT_EQ(wrapper->wrappedArray, array);
  EXPECT_EQ(wrapper->elementClass, mBase);
  const ArrayMethodTable* table = wrapper->methodTable;
  EXPECT_EQ(table->retainElement, nullptr);
  EXPECT_EQ(table->releaseElement, nullptr);
  EXPECT_EQ(CallSlot<int32_t>(table->elementType, asArray), kArrayObject);
  // An element is an object pointer, and the expected size of 4 ties this test to a 32-bit target.
  EXPECT_EQ(CallSlot<int32_t>(table->elementSize, asArray), 4);
  EXPECT_EQ(CallSlot<RuntimeClass*>(table->elementDescriptor, asArray), mBase);
  EXPECT_EQ(UBoundOf(asArray, 2), 2);
  EXPECT_EQ(RuntimeUBound(asArray), 1);
  RuntimeObjectHeader* object = RuntimeNewObject(mDerived);
  SetElement(asArray, object, 1, 2);
  // The store lands in the wrapped array's own buffer, at 1 + 2 * 2 = 5.
  EXPECT_EQ(static_cast<RuntimeObjectHeader**>(array->buffer)[5], object);
  RuntimeObjectHeader* got = GetElement<RuntimeObjectHeader*>(asArray, 1, 2);
  EXPECT_EQ(got, object);
  // The three counts are the creation's, the array's and the one that came with `got`.
  EXPECT_EQ(object->refCount, 3);
  RuntimeUnlockObject(got);
  EXPECT_EQ(CallSlot<RuntimeObjectHeader*>(table->getUnchecked, asArray, 1, 2), object);
  // These two unlocks give back the count from getUnchecked and the one from the creation. The
  // array's count remains and ends with the wrapper.
  RuntimeUnlockObject(object);
  RuntimeUnlockObject(object);
  RuntimeUnlockArray(asArray);
}

TEST_F(CastWrappers, StoringAnObjectOfAnotherClassKeepsTheOldElement) {
  OwnedArray array(CreateArray(1, kArrayObject, 1));
  OwnedArray wrapper(RuntimeCreateArrayCastWrapper(array.a, mDerived));
  RuntimeObjectHeader* fitting = RuntimeNewObject(mDerived);
  RuntimeObjectHeader* plain = RuntimeNewObject(mBase);
  SetElement(wrapper.a, fitting, 0);
  SetElement(wrapper.a, plain, 0);
  // The unchecked slot tests the class too, so this store is refused like the one before it and
  // two exceptions are expected.
  CallSlot<void>(wrapper->methodTable->setUnchecked, wrapper.a, plain, 0);
  auto* elements = static_cast<RuntimeObjectHeader**>(array->buffer);
  EXPECT_EQ(elements[0], fitting);
  EXPECT_EQ(plain->refCount, 1);
  EXPECT_EQ(TakeRaised(), Raised(2, "IllegalCastException"));
  // Nil fits every element class: it passes the test, replaces the old element and releases it,
  // which takes `fitting` back to its creator's single count.
  SetElement(wrapper.a, static_cast<RuntimeObjectHeader*>(nullptr), 0);
  EXPECT_EQ(elements[0], nullptr);
  EXPECT_EQ(fitting->refCount, 1);
  EXPECT_EQ(CallSlot<int32_t>(wrapper->methodTable->indexOf, wrapper.a, static_cast<RuntimeObjectHeader*>(nullptr), 0),
            0);
  EXPECT_TRUE(TakeRaised().empty());
  RuntimeUnlockObject(fitting);
  RuntimeUnlockObject(plain);
}

}  // namespace
}  // namespace kq::test
