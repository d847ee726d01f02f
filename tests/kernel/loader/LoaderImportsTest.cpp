/*
 * Builds small payloads with import records, links them in memory and checks what the linker wrote
 * into the code and what it reported. LinkedPayload plans the imports and applies them on
 * construction, after which a test reads the patched words or works out where a call would go.
 * Imports of functions patch a chain of sites, while address and string imports adjust a single
 * word. A function that cannot be found still gets a callable entry, which raises an exception
 * when called. Opened and failed libraries are remembered for the whole process, so the missing
 * library names differ from test to test.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "kernel/strings/ExportedStrings.h"
#include "kernel/loader/LoaderImports.h"
#include "kernel/LoaderPayloadImage.h"
#include "support/AssertRecorder.h"
#include "support/RaisedExceptions.h"

namespace kq {
namespace {

using namespace test;

// Plans the imports against the code and data, then links them there.
class LinkedPayload {
 public:
  // The parameters hide the members of the same name and have been moved from, so the body must
  // say this->. Linking writes absolute addresses of these buffers into the code, so the vectors
  // must not be resized or replaced afterwards.
  LinkedPayload(const Bytes& imports, Bytes code, Bytes data = {}) : code(std::move(code)), data(std::move(data)) {
    const PayloadParts payload = CodePayload(this->code, this->data, imports);
    ImportPlan planned;
    std::string error;
    // A failed plan is recorded as a test failure with its error text, but the constructor carries
    // on.
    EXPECT_TRUE(PlanImports(BlocksOf(payload), &planned, &error)) << error;
    ApplyImports(planned, this->code.data(), this->data.data());
  }

  uint32_t Word(uint32_t site) const { return LoadU32(code.data() + site); }
  // Addresses are cut to 32 bits, the width of a patched site, so the tests count on code and data
  // lying within that range.
  uint32_t Address(uint32_t site) const { return uint32_t(uintptr_t(code.data() + site)); }
  // Where a 32-bit call whose operand lies at the site goes.
  uint32_t CallTarget(uint32_t site) const { return Address(site) + 4 + Word(site); }

  Bytes code;
  Bytes data;
};

uint32_t AddressOf(const void* function) { return uint32_t(uintptr_t(function)); }

const uint32_t kLockString = AddressOf(reinterpret_cast<const void*>(&RuntimeLockString));

// Makes 24 filler bytes with chained sites at 1, 9 and 17. An import with head 1 reaches all
// three, one with head 9 reaches 9 and 17.
Bytes ChainCode() { return ChainedCode(24, 0xCC, {1, 9, 17}); }

TEST(LoaderImports, RuntimeFunctionsLinkIgnoringCase) {
  LinkedPayload relative(RuntimeImport("runtimelockstring", kImportModeRelative, 1), ChainCode());
  for (uint32_t site : {1u, 9u, 17u}) EXPECT_EQ(kLockString, relative.CallTarget(site)) << site;
  EXPECT_EQ(0xCCu, relative.code[0]);  // bytes around the sites stay
  // The site at 1 covers bytes 1 to 4, so byte 5 is the first one after it.
  EXPECT_EQ(0xCCu, relative.code[5]);

  // Each of these modes makes the sites hold the function's address itself rather than a distance
  // to it.
  for (uint8_t mode : {0, 2, 255}) {
    LinkedPayload absolute(RuntimeImport("RUNTIMELockString", mode, 1), ChainCode());
    for (uint32_t site : {1u, 9u, 17u}) EXPECT_EQ(kLockString, absolute.Word(site)) << int(mode);
  }
  EXPECT_TRUE(Asserts().reports.empty());
}


TEST(LoaderImports, UnknownRuntimeFunctionIsReportedAndRaisesWhenCalled) {
  LinkedPayload linked(Bytes(RuntimeImport("NoSuchExport", kImportModeRelative, 1)), ChainCode());
  ASSERT_EQ(1u, Asserts().reports.size());
  EXPECT_EQ("foundFunction", Asserts().reports[0].condition);
  EXPECT_EQ("Function 'NoSuchExport' was not exported", Asserts().reports[0].message);
  for (uint32_t site : {9u, 17u}) EXPECT_EQ(linked.CallTarget(1), linked.CallTarget(site));
  ExpectCallRaisesFunctionNotFound(linked.CallTarget(1), "Could not load NoSuchExport from kqrt");

  // Each import has an entry of its own, also for absolute sites.
  LinkedPayload absolute(RuntimeImport("NoSuchOther", kImportModeAbsolute, 9), ChainCode());
  EXPECT_EQ(absolute.Word(9), absolute.Word(17));
  // The entries must differ because each raises with the name of its own function.
  EXPECT_NE(linked.CallTarget(1), absolute.Word(9));
  ExpectCallRaisesFunctionNotFound(absolute.Word(9), "Could not load NoSuchOther from kqrt");
}

// A name ends at its first NUL, as the C text it is copied into would.
TEST(LoaderImports, NamesEndAtTheirFirstNul) {
  // The explicit length carries the embedded NUL into the record, where a plain literal would end
  // at it. The 23 bytes are 17 of name, the NUL, 4 of tail and the literal's own terminator.
  LinkedPayload linked(RuntimeImport(std::string("runtimeLockString\0Tail", 23), kImportModeAbsolute, 1), ChainCode());
  for (uint32_t site : {1u, 9u, 17u}) EXPECT_EQ(kLockString, linked.Word(site)) << site;
  EXPECT_TRUE(Asserts().reports.empty());

  // The tail is the name of a real export, so a lookup that read past the NUL could be seen here.
  LinkedPayload unknown(RuntimeImport(std::string("NoSuchExport\0RuntimeLockString", 30), kImportModeAbsolute, 1),
                        ChainCode());
  ASSERT_EQ(1u, Asserts().reports.size());
  EXPECT_EQ("Function 'NoSuchExport' was not exported", Asserts().reports[0].message);
  ExpectCallRaisesFunctionNotFound(unknown.Word(1), "Could not load NoSuchExport from kqrt");

  void* libc = dlopen("libc.so.6", RTLD_LAZY);
  ASSERT_NE(nullptr, libc);
  LinkedPayload library(LibraryImport(std::string("puts\0x", 6), std::string("libc.so.6\0y", 11), 1), ChainCode());
  EXPECT_EQ(AddressOf(dlsym(libc, "puts")), library.CallTarget(9));
  // Still the one report from before, so the library import was found without a complaint.
  EXPECT_EQ(1u, Asserts().reports.size());
}

// Names are resolved while planning, but failures are reported while
// linking, in record order whatever their kind.
TEST(LoaderImports, FailuresAreReportedInRecordOrder) {
  // Only this record has a chain to patch. The others have head 0, which does not keep them from
  // being looked up and reported.
  Bytes imports = RuntimeImport("NoSuchFirst", kImportModeRelative, 1);
  // A missing library accounts for two messages, one for the library and one for the function
  // wanted from it.
  PutBytes(imports, LibraryImport("open_it", "libkqrt-missing-in-order.so.1", 0));
  // This export exists, so it adds no message between its neighbours.
  PutBytes(imports, RuntimeImport("StringLen", kImportModeRelative, 0));
  PutBytes(imports, RuntimeImport("NoSuchLast", kImportModeRelative, 0));
  LinkedPayload linked(imports, ChainCode());
  std::vector<std::string> messages;
  for (const auto& report : Asserts().reports) messages.push_back(report.message);
  EXPECT_EQ((std::vector<std::string>{"Function 'NoSuchFirst' was not exported",
                                      "Missing shared library libkqrt-missing-in-order.so.1",
                                      "Could not resolve function 'open_it' in libkqrt-missing-in-order.so.1",
                                      "Function 'NoSuchLast' was not exported"}),
            messages);
  ExpectCallRaisesFunctionNotFound(linked.CallTarget(17), "Could not load NoSuchFirst from kqrt");
}

TEST(LoaderImports, ChainHeadZeroPatchesNothing) {
  LinkedPayload linked(RuntimeImport("NoSuchExport", 1, 0), ChainCode());
  // Zero ends a chain, so a head of zero means no site at all and offset 0 cannot be patched this
  // way.
  EXPECT_EQ(ChainCode(), linked.code);
  ASSERT_EQ(1u, Asserts().reports.size());  // the name is still looked up
}

TEST(LoaderImports, LibraryFunctionsAreCalledRelative) {
  void* libc = dlopen("libc.so.6", RTLD_LAZY);
  ASSERT_NE(nullptr, libc);
  LinkedPayload linked(LibraryImport("puts", "libc.so.6", 1), ChainCode());
  // The expected address comes from dlsym on the same library, so the test does not depend on
  // where libc is loaded.
  for (uint32_t site : {1u, 9u, 17u}) EXPECT_EQ(AddressOf(dlsym(libc, "puts")), linked.CallTarget(site));
  // A library opened once is found again whatever the case of its name.
  LinkedPayload again(LibraryImport("putchar", "LIBC.SO.6", 9), ChainCode());
  EXPECT_EQ(AddressOf(dlsym(libc, "putchar")), again.CallTarget(9));
  EXPECT_TRUE(Asserts().reports.empty());
}

TEST(LoaderImports, MissingLibraryIsReportedOnceAndItsFunctionsRaiseWhenCalled) {
  LinkedPayload linked(Bytes(LibraryImport("open_it", "libkqrt-missing-one.so.1", 1)), ChainCode());
  EXPECT_EQ(linked.CallTarget(1), linked.CallTarget(17));
  ExpectCallRaisesFunctionNotFound(linked.CallTarget(1), "Could not load open_it from libkqrt-missing-one.so.1");
  ASSERT_EQ(2u, Asserts().reports.size());
  EXPECT_EQ("lib->mLibraryHandle", Asserts().reports[0].condition);
  EXPECT_EQ("Missing shared library libkqrt-missing-one.so.1", Asserts().reports[0].message);
  EXPECT_EQ("functionEntry", Asserts().reports[1].condition);
  EXPECT_EQ("Could not resolve function 'open_it' in libkqrt-missing-one.so.1", Asserts().reports[1].message);

  // The failed library is remembered, whatever the case of its name.
  Asserts().reports.clear();
  // Only the function is reported this time, since the library's failure was already reported
  // above. The message spells the library as this import does, not as the first one did.
  LinkedPayload again(LibraryImport("close_it", "LIBKQRT-MISSING-ONE.so.1", 9), ChainCode());
  ASSERT_EQ(1u, Asserts().reports.size());
  EXPECT_EQ("Could not resolve function 'close_it' in LIBKQRT-MISSING-ONE.so.1", Asserts().reports[0].message);
}

TEST(LoaderImports, MissingFunctionOfAnOpenLibrary) {
  LinkedPayload linked(LibraryImport("no_such_function_here", "libc.so.6", 9), ChainCode());
  // The library itself opens, so there is no report about it, only the one for the function.
  ASSERT_EQ(1u, Asserts().reports.size());
  EXPECT_EQ("functionEntry", Asserts().reports[0].condition);
  ExpectCallRaisesFunctionNotFound(linked.CallTarget(9), "Could not load no_such_function_here from libc.so.6");
}

// Each site starts out holding an offset into a block, and linking adds that block's address to
// it.
TEST(LoaderImports, BlockAddressesAreAdded) {
  Bytes code(12, 0);
  StoreU32(code, 0, 8);    // data offset 8
  // Offset 100 lies beyond the 12 bytes of code, which does no harm because the sum is compared
  // and never followed.
  StoreU32(code, 4, 100);  // code offset 100
  LinkedPayload linked(
      [] {
        Bytes imports = SiteImport(kImportDataAddress, 0);
        PutBytes(imports, SiteImport(kImportCodeAddress, 4));
        return imports;
      }(),
      code, Bytes(16, 0));
  EXPECT_EQ(uint32_t(uintptr_t(linked.data.data())) + 8, linked.Word(0));
  EXPECT_EQ(uint32_t(uintptr_t(linked.code.data())) + 100, linked.Word(4));
  // No record names this word, so it keeps its zero.
  EXPECT_EQ(0u, linked.Word(8));
}

// Each site holds the data offset of a string record and receives the record's address. The
// record's own buffer pointer, the word at offset 4, is filled in only where it is still zero.
TEST(LoaderImports, StringConstantsGetTheirBufferUnlessTheyHaveOne) {
  Bytes data = StringConstant("abc");  // at 0
  const uint32_t second = uint32_t(data.size());
  Bytes withBuffer = StringConstant("xyz");
  // A made-up pointer stands for a buffer that is already set. It is compared as a number below
  // and never followed.
  StoreU32(withBuffer, 4, 0x12345678);
  PutBytes(data, withBuffer);
  Bytes code(8, 0);
  // The first site keeps its zero, which is the offset of the first string, while this one points
  // to the second.
  StoreU32(code, 4, second);
  Bytes imports = SiteImport(kImportStringConstant, 0);
  PutBytes(imports, SiteImport(kImportStringConstant, 4));
  LinkedPayload linked(imports, code, data);

  auto* first = reinterpret_cast<StringRecord*>(uintptr_t(linked.Word(0)));
  ASSERT_EQ(reinterpret_cast<StringRecord*>(linked.data.data()), first);
  // The characters start 20 bytes into the record, right in the data block, so the buffer points
  // there and nothing is copied.
  EXPECT_EQ(linked.data.data() + 20, first->buffer);
  EXPECT_STREQ("abc", StringToCString(first));
  EXPECT_EQ(uint32_t(uintptr_t(linked.data.data() + second)), linked.Word(4));
  EXPECT_EQ(0x12345678u, LoadU32(linked.data.data() + second + 4));
}

}  // namespace
}  // namespace kq
