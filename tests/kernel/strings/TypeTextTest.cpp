/*
 * Checks the signatures and display names derived from type records. The records are built by hand
 * as constants, and a scratch definition stands in for a class. Types that cannot be described
 * give nil and one recorded assertion, except a null type in TypeSignature, which gives nil.
 */
#include "kernel/strings/TypeText.h"

#include <gtest/gtest.h>

#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "kernel/ScratchDefinition.h"

namespace kq {
namespace {

const IntrinsicTypeRecord kDouble{kTypeIntrinsic, "Double"};
const IntrinsicTypeRecord kInteger{kTypeIntrinsic, "integer"};
const IntrinsicTypeRecord kByte{kTypeIntrinsic, "Byte"};
const IntrinsicTypeRecord kStrange{kTypeIntrinsic, "Quaternion"};
const ArrayTypeRecord kDoubleGrid{kTypeArray, &kDouble, 2};
const ArrayTypeRecord kNoElement{kTypeArray, nullptr, 1};

// An array's signature is "a", its rank, then the signature of its element, so a one-dimensional
// array of Window reads "a1o<Window>".
TEST(TypeText, SignaturesOfIntrinsicArrayAndClassTypes) {
  test::ScratchDefinition window("Window");
  const ArrayTypeRecord windows{kTypeArray, &window.d, 1};
  const struct {
    const void* type;
    const char* expected;
  } cases[] = {{&kDouble, "f8"},  {&kInteger, "i4"},      {&kByte, "u1"},
               {&kDoubleGrid, "a2f8"}, {&window.d, "o<Window>"}, {&windows, "a1o<Window>"}};
  for (const auto& c : cases) {
    test::OwnedString signature(TypeSignature(c.type));
    EXPECT_EQ(test::BytesOf(signature.s), c.expected);
  }
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST(TypeText, UnknownTypeNameIsReportedAndGivesNothing) {
  EXPECT_EQ(TypeSignature(&kStrange), nullptr);
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].message, "Unknown type name: Quaternion");
  EXPECT_EQ(TypeSignature(nullptr), nullptr);
}

TEST(TypeText, NamesOfTypes) {
  test::ScratchDefinition window("Window");
  test::OwnedString grid(TypeName(&kDoubleGrid));
  test::OwnedString cls(TypeName(&window.d));
  // The name does not show the rank: two dimensions still give empty parentheses.
  EXPECT_EQ(test::BytesOf(grid.s), "Double()");
  EXPECT_EQ(test::BytesOf(cls.s), "Window");
  // Without an element type there is nothing to name, so the assertion fires and nil comes back.
  EXPECT_EQ(TypeName(&kNoElement), nullptr);
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].condition, "atype->elementType");
}

}  // namespace
}  // namespace kq
