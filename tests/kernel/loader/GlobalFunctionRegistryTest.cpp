/*
 * Registers global functions and finds them again by count, index and name, then checks that their
 * exports appear in the loader's export table. Registering a record appends it to the function
 * table and also registers the exports it names, so the tests follow both counts. Nothing here
 * takes an entry out again, so expected counts are relative to the one read at the start of a
 * test.
 */
#include <gtest/gtest.h>

#include "kernel/loader/IntrinsicFunctions.h"
#include "kernel/loader/RelocEntry.h"
#include "kernel/platform/ShowURLPosix.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

const ClassMethodEntry* ByName(const char* name) {
  test::OwnedString text(StringFromLiteral(name));
  return IntrinsicFunctionByName(text.s);
}

TEST(GlobalFunctionRegistry, QueriesRegisterTheFunctionsOnceWithTheirExports) {
  // No init call comes before this query, so the query itself has to fill the table. The explicit
  // init that follows must then leave the count alone.
  const int32_t count = IntrinsicFunctionCount();
  ASSERT_GE(count, 1);
  IntrinsicFunctionsInit();
  EXPECT_EQ(IntrinsicFunctionCount(), count);
  const ClassMethodEntry* showURL = ByName("showurl");
  ASSERT_NE(showURL, nullptr);
  EXPECT_EQ(showURL->function.toc, reinterpret_cast<void*>(&GlobalShowURL));
  test::OwnedString exportName(StringFromLiteral("GlobalShowURL"));
  RelocEntry* entry = RelocEntryLookup(exportName.s);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->code, reinterpret_cast<void*>(&GlobalShowURL));
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST(GlobalFunctionRegistry, EveryRegisteredFunctionExistsAndIsFoundByIndex) {
  for (int32_t i = 0; i < IntrinsicFunctionCount(); ++i) {
    const ClassMethodEntry* record = IntrinsicFunctionAt(i);
    ASSERT_NE(record, nullptr);
    EXPECT_NE(record->function.toc, nullptr) << record->name;
  }
  // Valid indexes run from 0 to the count less one, and the neighbours on both sides give null.
  EXPECT_EQ(IntrinsicFunctionAt(-1), nullptr);
  EXPECT_EQ(IntrinsicFunctionAt(IntrinsicFunctionCount()), nullptr);
}

void FirstMid() {}
void SecondMid() {}
// The first record names its export in its function field. The second has a null name there and
// carries its export in the next field, so the pair adds two exports.
const ClassMethodEntry kMidOverloads[] = {
    {"TestMid", nullptr, nullptr, 0, {reinterpret_cast<void*>(&FirstMid), "TestMidFirstExport", {}}, {}, 0, 0, 0},
    {"TestMid", nullptr, nullptr, 0, {reinterpret_cast<void*>(&SecondMid), nullptr, {}},
     {reinterpret_cast<void*>(&SecondMid), "TestMidSecondExport", {}}, 0, 0, 0},
};

TEST(GlobalFunctionRegistry, OverloadsKeepOrderAndTheFirstIsFoundByName) {
  const int32_t before = IntrinsicFunctionCount();
  const int32_t exportsBefore = RelocEntryCount();
  for (const ClassMethodEntry& record : kMidOverloads) IntrinsicFunctionRegister(&record);
  EXPECT_EQ(IntrinsicFunctionCount(), before + 2);
  // The registry hands back the very record it was given, so a registered record must outlive the
  // registry's use of it, as these constants do.
  EXPECT_EQ(IntrinsicFunctionAt(before + 1), &kMidOverloads[1]);
  EXPECT_EQ(ByName("TESTMID"), &kMidOverloads[0]);
  EXPECT_EQ(ByName("NoSuchFunction"), nullptr);
  EXPECT_EQ(IntrinsicFunctionByName(nullptr), nullptr);
  EXPECT_EQ(RelocEntryCount(), exportsBefore + 2);
  test::OwnedString second(StringFromLiteral("TestMidSecondExport"));
  ASSERT_NE(RelocEntryLookup(second.s), nullptr);
  EXPECT_EQ(RelocEntryLookup(second.s)->code, reinterpret_cast<void*>(&SecondMid));
}

TEST(GlobalFunctionRegistry, NilRecordIsReportedAndAddsNothing) {
  const int32_t before = IntrinsicFunctionCount();
  IntrinsicFunctionRegister(nullptr);
  EXPECT_EQ(IntrinsicFunctionCount(), before);
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].condition, "item");
}

}  // namespace
}  // namespace kq
