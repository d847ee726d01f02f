/*
 * Checks how LookupSymbolForAddress turns a code address into a symbol name and a distance. Keep
 * installs a 64-byte buffer and a symbols block as the loaded application, and AtOffset then asks
 * about addresses in or around that buffer. The buffer is never executed; only its address range
 * matters.
 */
#include <gtest/gtest.h>

#include "kernel/loader/Loader.h"
#include "kernel/LoaderPayloadImage.h"
#include "kernel/loader/LoaderState.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using namespace test;

struct Lookup {
  bool found;
  std::string name;  // "(nil)" for the empty string
  uint32_t distance;
};

class LoaderSymbols : public testing::Test {
 protected:
  // Keeps 64 bytes of code and the given symbols block as the loaded application.
  void Keep(const Bytes& symbols) {
    // The application gets a view of these bytes, so they are held in the fixture, where they last
    // beyond this call.
    mSymbols = symbols;
    LoadedApplication application;
    application.code = mCode;
    application.codeSize = sizeof mCode;
    application.symbols = ViewOf(mSymbols);
    std::string error;
    ASSERT_TRUE(PlanSymbols(application.symbols, &application.symbolRecords, &error)) << error;
    LoaderKeep(std::move(application));
  }

  // Looks the address up with outputs that start as "old" and 7.
  static Lookup At(uintptr_t address) {
    // The starting values tell an output left untouched from one that was set to empty or zero.
    OwnedString name(MakeString("old"));
    uint32_t distance = 7;
    const bool found = LookupSymbolForAddress(reinterpret_cast<const void*>(address), &name.s, &distance);
    return {found, name.s ? BytesOf(name.s) : "(nil)", distance};
  }

  Lookup AtOffset(int32_t offset) const { return At(uintptr_t(mCode) + offset); }

  uint8_t mCode[64] = {};
  Bytes mSymbols;
};

void ExpectLookup(const Lookup& expected, const Lookup& actual) {
  EXPECT_EQ(expected.found, actual.found);
  EXPECT_EQ(expected.name, actual.name);
  EXPECT_EQ(expected.distance, actual.distance);
}

TEST_F(LoaderSymbols, NearestEntryAtOrBelowTheAddress) {
  // The entries are out of order on purpose. Offset 39 is 23 past Helper at 16, and offset 63 is
  // 23 past Later at 40.
  Keep(SymbolsBlock({{0, "Main"}, {40, "Later"}, {16, "Helper"}}));
  ExpectLookup({true, "Main", 0}, AtOffset(0));
  ExpectLookup({true, "Main", 15}, AtOffset(15));
  ExpectLookup({true, "Helper", 0}, AtOffset(16));
  ExpectLookup({true, "Helper", 23}, AtOffset(39));
  ExpectLookup({true, "Later", 23}, AtOffset(63));
  EXPECT_TRUE(LookupSymbolForAddress(mCode + 20, nullptr, nullptr));
}

TEST_F(LoaderSymbols, BelowTheFirstEntryTheNameIsEmptyAndTheDistanceTheCodeSize) {
  Keep(SymbolsBlock({{8, "Main"}}));
  ExpectLookup({true, "(nil)", 64}, AtOffset(4));
}

TEST_F(LoaderSymbols, AddressesOutsideTheCodeOrNoEntriesLeaveTheOutputs) {
  Keep(SymbolsBlock({{0, "Main"}}));
  ExpectLookup({false, "old", 7}, AtOffset(64));
  // The negative offset wraps in unsigned arithmetic to the byte just before the buffer.
  ExpectLookup({false, "old", 7}, AtOffset(-1));
  Keep(SymbolsBlock({}));
  ExpectLookup({false, "old", 7}, AtOffset(0));
}

TEST_F(LoaderSymbols, WithoutASymbolsBlockTheNameIsEmptyAndTheDistanceZero) {
  // No block at all differs from a block without entries: the result is false in both cases, but
  // here the outputs are overwritten.
  Keep({});
  ExpectLookup({false, "(nil)", 0}, AtOffset(0));
}

}  // namespace
}  // namespace kq
