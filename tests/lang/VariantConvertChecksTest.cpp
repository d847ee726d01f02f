/*
 * Checks the functions that guard typed assignments from a variant: arrays by element type,
 * structure arrays and boxed structures by name. On a match the assignment checks hand back the
 * very object they were given; otherwise they return nullptr and raise. The fixture records the
 * raised exceptions, and each test counts the mismatches after the good calls and again after the
 * bad ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/containers/Array.h"
#include "lang/VariantConvert.h"
#include "lang/VariantTestSupport.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"

namespace kq::test {
namespace {

class VariantTypeChecks : public VariantFixture {
 protected:
  RecordRaises raises;
};

// Other exception classes are left out of the count, so a wrong class shows up as a number that is
// too low.
size_t MismatchCount() {
  size_t count = 0;
  for (const RaisedException& raised : RecordRaises::Take()) count += raised.className == "TypeMismatchException";
  return count;
}

TEST_F(VariantTypeChecks, ArrayAssignmentNeedsTheSameElementType) {
  OwnedVariant doubles(&CreateArray(1, kArrayDouble, 3)->header);
  OwnedVariant same(VariantArrayAssignmentWithTypeCheck(kArrayDouble, doubles.v));
  EXPECT_EQ(same.v, doubles.v);
  EXPECT_EQ(MismatchCount(), 0u);
  EXPECT_EQ(VariantArrayAssignmentWithTypeCheck(kArrayInt32, doubles.v), nullptr);
  // A box that is no array and a nil variant are refused in the same way as a wrong element type.
  EXPECT_EQ(VariantArrayAssignmentWithTypeCheck(kArrayInt32, OwnedVariant(Int32ToVariant(1)).v), nullptr);
  EXPECT_EQ(VariantArrayAssignmentWithTypeCheck(kArrayInt32, nullptr), nullptr);
  EXPECT_EQ(MismatchCount(), 3u);
}

TEST_F(VariantTypeChecks, StructureArrayAssignmentComparesNamesIgnoringCase) {
  OwnedString name(MakeString("Point"));
  OwnedVariant points(&RuntimeCreateStructureArray(name.s, 1, 8, 2)->header);
  OwnedString lower(MakeString("point"));
  OwnedVariant same(VariantStructureArrayAssignmentWithTypeCheck(lower.s, points.v));
  EXPECT_EQ(same.v, points.v);
  EXPECT_EQ(MismatchCount(), 0u);
  OwnedString other(MakeString("Rect"));
  EXPECT_EQ(VariantStructureArrayAssignmentWithTypeCheck(other.s, points.v), nullptr);
  // An array without structures must be refused even though the name asked for is a valid one.
  OwnedVariant ints(&CreateArray(1, kArrayInt32, 3)->header);
  EXPECT_EQ(VariantStructureArrayAssignmentWithTypeCheck(name.s, ints.v), nullptr);
  EXPECT_EQ(MismatchCount(), 2u);
}

TEST_F(VariantTypeChecks, StructureCheckNeedsABoxedStructureOfThatName) {
  OwnedString name(MakeString("Point")), bytes(MakeString("12345678")), lower(MakeString("POINT"));
  OwnedVariant structure(StructureToVariant(name.s, bytes.s));
  VariantStructureTypeCheck(structure.v, lower.s);
  EXPECT_EQ(MismatchCount(), 0u);
  // A structure made this way carries no name that could match, so it fails like a boxed Int32 or
  // nil.
  OwnedVariant anonymous(PluginStructureToVariant("ab", 2));
  VariantStructureTypeCheck(anonymous.v, name.s);
  VariantStructureTypeCheck(OwnedVariant(Int32ToVariant(1)).v, name.s);
  VariantStructureTypeCheck(nullptr, name.s);
  EXPECT_EQ(MismatchCount(), 3u);
  EXPECT_EQ(BytesOf(OwnedString(VariantToString(structure.v)).s), "12345678");
}

}  // namespace
}  // namespace kq::test
