/*
 * Checks the type code that VarType gives for an object: 0 for nil, 9 for a plain object, the
 * boxed code for a box or a subclass of one, and 0x1000 plus the element's code for an array.
 * VariantIsArray and VariantGetArrayElementType are checked against the same arrays. Objects are
 * created through the runtime and held by OwnedVariant, so the fixture's count of live objects
 * also covers these tests.
 */
#include <gtest/gtest.h>

#include "kernel/objects/RuntimeClass.h"
#include "kernel/containers/Array.h"
#include "lang/BoxedClasses.h"
#include "lang/Date.h"
#include "lang/Variant.h"
#include "lang/VariantTestSupport.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "kernel/objects/ObjectClassDefinition.h"

namespace kq::test {
namespace {

using VarTypes = VariantFixture;

// The element type of nil is -1 and not 0, because 0 is already the type code of nil itself.
TEST_F(VarTypes, NilIsTheEmptyVariant) {
  EXPECT_TRUE(IsNull(nullptr));
  EXPECT_EQ(VarType(nullptr), 0);
  EXPECT_FALSE(VariantIsArray(nullptr));
  EXPECT_EQ(VariantGetArrayElementType(nullptr), -1);
}

// The type is asked for twice to show that the first call does not change the answer of the
// second.
TEST_F(VarTypes, PlainObjectIsObjectAndDateIsDate) {
  OwnedVariant object(ObjectDefinitionNewInstance(ObjectClassDefinition()));
  EXPECT_EQ(VarType(object.v), 9);
  EXPECT_EQ(VarType(object.v), 9);
  EXPECT_FALSE(VariantIsArray(object.v));
  OwnedVariant date(ObjectDefinitionNewInstance(DateClassDefinition()));
  EXPECT_EQ(VarType(date.v), 7);
}

TEST_F(VarTypes, SubclassOfABoxedClassHasTheBoxedCode) {
  // Kept for the life of the process, as compiled code keeps its classes.
  static RuntimeClass* const subclass = [] {
    // The new class takes its method count and instance size from the UInt64 box, so an instance
    // has room for the boxed value. VarType must then find the code 3 through the superclass, as
    // the name MyUInt64 is not one of the boxed names.
    RuntimeClass* super = ObjectDefinitionConvert(BoxedClassDefinition(kBoxedUInt64));
    RuntimeClass* c = RuntimeNewClass(super, super->methods.count, 0, 0, 0, 0, 0);
    c->name = MakeString("MyUInt64");
    c->instanceSize = super->instanceSize;
    return c;
  }();
  OwnedVariant object(RuntimeNewObject(subclass));
  EXPECT_EQ(VarType(object.v), 3);
}

// Several element types share a code: the integers of up to 32 bits, signed or not, give 2, and
// both 64-bit ones give 3. An Int16 array is therefore 0x1002, whatever its number of dimensions.
TEST_F(VarTypes, ArraysAddTheElementCode) {
  const struct {
    int32_t elementType;
    int32_t code;
  } cases[] = {
      {kArrayInt32, 2},  {kArraySingle, 4}, {kArrayDouble, 5},   {kArrayString, 8},
      {kArrayObject, 9}, {kArrayUInt8, 2},  {kArrayInt8, 2},     {kArrayUInt16, 2},
      {kArrayInt16, 2},  {kArrayUInt32, 2}, {kArrayUInt64, 3},   {kArrayInt64, 3},
      {kArrayPtr, 26},   {kArrayColor, 16}, {kArrayCurrency, 6}, {kArrayBoolean, 11},
  };
  for (const auto& c : cases) {
    for (int32_t dimensions : {1, 2}) {
      SCOPED_TRACE(testing::Message() << c.elementType << " in " << dimensions << " dimensions");
      OwnedVariant array(&CreateArray(dimensions, c.elementType, 1, 1)->header);
      EXPECT_EQ(VarType(array.v), 0x1000 + c.code);
      EXPECT_TRUE(VariantIsArray(array.v));
      EXPECT_EQ(VariantGetArrayElementType(array.v), c.code);
    }
  }
}

TEST_F(VarTypes, StructureArraysAndCastWrappers) {
  OwnedString name(MakeString("Point"));
  OwnedVariant structures(&RuntimeCreateStructureArray(name.s, 1, 8, 3)->header);
  // 0x1024 is 0x1000 plus 36, the code for a structure.
  EXPECT_EQ(VarType(structures.v), 0x1024);
  Array* objects = CreateArray(1, kArrayObject, 0);
  OwnedVariant wrapper(
      &RuntimeCreateArrayCastWrapper(objects, ObjectDefinitionConvert(ObjectClassDefinition()))->header);
  // The test gives up its own reference here, so the wrapper has to keep the array alive while its
  // element type is read below.
  RuntimeUnlockArray(objects);
  EXPECT_EQ(VarType(wrapper.v), 0x1009);
  EXPECT_EQ(VariantGetArrayElementType(wrapper.v), 9);
}

// The array is built on the stack with an empty method table, so it has no getter to call. VarType
// must then report the failed condition and fall back to 9, the code of an object. No holder is
// used, as the runtime did not allocate this array.
TEST_F(VarTypes, ArrayWithoutElementTypeGetterIsReported) {
  ArrayMethodTable table{};
  Array array{};
  array.header.classPtr = ArrayClass();
  array.methodTable = &table;
  EXPECT_EQ(VarType(&array.header), 9);
  // An assertion, not an expectation, because the next lines index the first report.
  ASSERT_EQ(Asserts().reports.size(), 1u);
  EXPECT_EQ(Asserts().reports[0].sourcePath, "../Common/VariantClasses");
  EXPECT_EQ(Asserts().reports[0].condition, "elementTypeGetter");
}

TEST_F(VarTypes, ElementCodesBeyondTheTablePassUnchanged) {
  EXPECT_EQ(VarTypeOfArrayElement(kArrayStructure), 36);
  EXPECT_EQ(VarTypeOfArrayElement(17), 17);
  EXPECT_EQ(VarTypeOfArrayElement(36), 36);
}

}  // namespace
}  // namespace kq::test
