// Direct element reads through an array's own method table.
#include <gtest/gtest.h>

#include <cstring>

#include "kernel/application/SmallExportsArrays.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"

namespace kq {
namespace {

using namespace test;

using SetInt = void (*)(Array*, int32_t, int32_t);
using SetString = void (*)(Array*, TULOstring, int32_t);

// The second argument is the highest index, not a count: 4 allows the indexes 0 to 4.
TEST(SmallExportsArraysTest, BoundedArrayHasTheTypeAndUpperBound) {
  Array* array = RuntimeArrayCreateSingleDimBoundedArray(kArrayInt32, 4);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(array->dimensions, 1);
  EXPECT_EQ(RuntimeUBound(array), 4);
  EXPECT_EQ(array->methodTable, ArrayTypedTable(kArrayInt32, 1));
  RuntimeUnlockArray(array);
}

TEST(SmallExportsArraysTest, ProcsAreTheTableEntriesAndReadsGoThroughGet) {
  Array* array = RuntimeArrayCreateSingleDimBoundedArray(kArrayInt32, 2);
  EXPECT_EQ(RuntimeArrayDirectGetInsertProc(array), array->methodTable->insert);
  EXPECT_EQ(RuntimeArrayDirectGetGetProc(array), array->methodTable->get);
  // The procedure comes back untyped, so the cast must match its real signature, in which the
  // value stands before the index: the call below stores 42 at index 1.
  auto set = reinterpret_cast<SetInt>(RuntimeArrayDirectGetSetProc(array));
  set(array, 42, 1);
  EXPECT_EQ(RuntimeDirectReadIntArray(array, 1), 42);
  RecordRaises raises;
  // The upper bound is 2, so 3 is the first index past the end. The raise is recorded and the read
  // still returns, with 0.
  EXPECT_EQ(RuntimeDirectReadIntArray(array, 3), 0);
  ASSERT_EQ(RaisedExceptions().size(), 1u);
  EXPECT_EQ(RaisedExceptions()[0].className, "OutOfBoundsException");
  RuntimeUnlockArray(array);
}

TEST(SmallExportsArraysTest, StringReadsComeWithAReference) {
  Array* array = RuntimeArrayCreateSingleDimBoundedArray(kArrayString, 0);
  OwnedString text(MakeString("element"));
  reinterpret_cast<SetString>(array->methodTable->set)(array, text.s, 0);
  TULOstring read = RuntimeDirectReadStringArray(array, 0);
  EXPECT_EQ(read, text.s);
  EXPECT_EQ(read->count, 3u);  // the test's, the array's and the read's
  // The reference that came with the read belongs to the caller; without this release the string
  // would never be freed.
  StringRelease(read);
  RuntimeUnlockArray(array);
}

TEST(SmallExportsArraysTest, StructureReadCopiesTheElementAndReportsANilDestination) {
  OwnedString name(StringFromLiteral("Pair"));
  StructureArray* structures = RuntimeCreateStructureArray(name.s, 1, 8, 1);
  auto* array = reinterpret_cast<Array*>(structures);
  const uint32_t pair[2] = {0x11223344, 0x55667788};
  // Element 1 starts 8 bytes into the buffer, after the two 32-bit words of element 0.
  std::memcpy(static_cast<uint8_t*>(structures->buffer) + 8, pair, sizeof(pair));
  uint32_t copy[2] = {0, 0};
  RuntimeDirectReadStructureArray(array, 1, copy);
  EXPECT_EQ(copy[0], pair[0]);
  EXPECT_EQ(copy[1], pair[1]);
  // A nil destination is reported as a failed assertion and the call returns. The test pins the
  // reported condition and its line number too, so both must stay as they are.
  RuntimeDirectReadStructureArray(array, 1, nullptr);
  ASSERT_EQ(Asserts().reports.size(), 1u);
  EXPECT_EQ(Asserts().reports[0].condition, "structure");
  EXPECT_EQ(Asserts().reports[0].line, 407);
  RuntimeUnlockArray(array);
}

}  // namespace
}  // namespace kq
