#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/loader/ExportIndex.h"
#include "kernel/loader/RelocEntry.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using test::Asserts;
using test::MakeString;
using test::OwnedString;

void FunctionA() {}
void FunctionB() {}

void* AsCode(void (*function)()) { return reinterpret_cast<void*>(function); }

// The first match in table order, the way the loader defines linking.
RelocEntry* ScanFirst(const char* name) {
  for (int32_t i = 0; i < RelocEntryCount(); ++i) {
    RelocEntry* entry = RelocEntryAt(i);
    if (entry->name && AsciiEqualNoCase(entry->name, name)) return entry;
  }
  return nullptr;
}

TEST(ExportTable, BuiltinEntriesAreNamedAndFoundIgnoringCase) {
  ASSERT_GT(kBuiltinExportCount, 0);
  for (int32_t i = 0; i < kBuiltinExportCount; ++i) {
    RelocEntry* entry = RelocEntryAt(i);
    ASSERT_NE(entry->name, nullptr) << i;
    ASSERT_NE(entry->code, nullptr) << entry->name;
    EXPECT_EQ(entry->reserved1, 0u);
    EXPECT_EQ(entry->reserved2, 0u);
  }
  OwnedString lower(MakeString("runtimelockstring"));
  RelocEntry* found = RelocEntryLookup(lower.s);
  ASSERT_NE(found, nullptr);
  EXPECT_STREQ(found->name, "RuntimeLockString");
  EXPECT_EQ(RelocEntryFindFirst("RUNTIMELOCKSTRING"), found);
  EXPECT_EQ(RelocEntryFindFirst("NoSuchExport"), nullptr);
  EXPECT_EQ(RelocEntryAt(RelocEntryCount()), nullptr);
  EXPECT_EQ(RelocEntryAt(-1), nullptr);
}

// The table opens and closes with fixed entries; those not built yet are absent.
TEST(ExportTable, OpensAndClosesWithTheFixedEntries) {
  const std::vector<std::string> opening = {"RuntimeReraiseException", "HostAllocate", "HostFree"};
  const std::vector<std::string> closing = {"PluginRegisterBackgroundTask", "PluginUnregisterBackgroundTask",
                                            "GetControlBounds"};
  auto present = [](const std::vector<std::string>& names) {
    std::vector<std::string> built;
    for (const std::string& name : names) {
      if (ScanFirst(name.c_str())) built.push_back(name);
    }
    return built;
  };
  std::vector<std::string> head = present(opening);
  std::vector<std::string> tail = present(closing);
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(head[i], RelocEntryAt(int32_t(i))->name);
  for (size_t i = 0; i < tail.size(); ++i) {
    EXPECT_EQ(tail[i], RelocEntryAt(kBuiltinExportCount - int32_t(tail.size() - i))->name);
  }
  EXPECT_NE(std::find(head.begin(), head.end(), "HostAllocate"), head.end());
}

TEST(ExportTable, IndexAgreesWithTheLinearScanForEveryName) {
  for (int32_t i = 0; i < RelocEntryCount(); ++i) {
    const char* name = RelocEntryAt(i)->name;
    if (!name) continue;
    std::string upper(name);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(RelocEntryFindFirst(upper.c_str()), ScanFirst(name)) << name;
  }
}

// Names that differ only in bit 5 of bytes that are not letters, or of
// letters with the top bit set, are different names: only ASCII letters fold.
TEST(ExportTable, OnlyAsciiLettersMatchInAnotherCase) {
  RelocEntryRegister("kqFold@[`{\xC1Name", AsCode(FunctionA));
  const struct {
    const char* probe;
    bool found;
  } cases[] = {
      {"kqFold@[`{\xC1Name", true}, {"KQfOLD@[`{\xC1nAME", true}, {"kqFold`[`{\xC1Name", false},
      {"kqFold@{`{\xC1Name", false}, {"kqFold@[@{\xC1Name", false}, {"kqFold@[`[\xC1Name", false},
      {"kqFold@[`{\xE1Name", false}, {"kqFold@[`{\xC1Nam", false},  {"kqFold@[`{\xC1NamE", true},
  };
  for (const auto& c : cases) EXPECT_EQ(RelocEntryFindFirst(c.probe) != nullptr, c.found) << c.probe;
}

// Bytes that differ from a name's only in bit 5 match only where the name has
// a letter, also when the name holds nothing but letters, digits and
// punctuation below '@', and a text ends at its first NUL.
TEST(ExportTable, OnlyLettersFoldAgainstNamesOfLettersAndDigits) {
  RelocEntryRegister("kqPlain0-Name", AsCode(FunctionA));
  RelocEntryRegister("kqPlain\x10-Name", AsCode(FunctionB));
  const struct {
    std::string probe;
    void* found;
  } cases[] = {
      {"KQPLAIN0-NAME", AsCode(FunctionA)},
      {"kqplain\x10-name", AsCode(FunctionB)},
      {"kqPlain0\x0Dname", nullptr},
      {"kqPlain0-NAM", nullptr},
      {"kqPlain\x11-Name", nullptr},
      {std::string("kqPlain0-Name\0Tail", 18), AsCode(FunctionA)},
      {std::string("kqPlain0-Na\0e", 13), nullptr},
  };
  for (const auto& c : cases) {
    RelocEntry* entry = RelocEntryFindFirst(c.probe.data(), uint32_t(c.probe.size()));
    EXPECT_EQ(entry ? entry->code : nullptr, c.found) << c.probe;
  }
}

// Keys and comparisons step over a name eight and four bytes at a time and
// take its last bytes as one word, so every length up to a few words is
// tried: found in another case and up to a NUL, missed when any byte differs.
TEST(ExportTable, NamesOfEveryLengthAreFoundByEachOfTheirBytes) {
  const std::string letters = "Qz5-KlmNopQrsTuv7WxyZ";
  for (size_t length = 1; length <= letters.size(); ++length) {
    const std::string name = letters.substr(0, length);
    RelocEntryRegister(strdup(name.c_str()), AsCode(FunctionA));
    std::string other = name;
    for (char& c : other) c = static_cast<char>(std::islower(c) ? std::toupper(c) : std::tolower(c));
    EXPECT_NE(RelocEntryFindFirst(other.data(), uint32_t(other.size())), nullptr) << other;
    for (size_t tail = 1; tail <= 4; ++tail) {
      const std::string cut = other + std::string("\0Tai", tail);
      EXPECT_NE(RelocEntryFindFirst(cut.data(), uint32_t(cut.size())), nullptr) << other << " " << tail;
    }
    for (size_t at = 0; at < length; ++at) {
      std::string changed = name;
      changed[at] = changed[at] == '~' ? '}' : '~';
      EXPECT_EQ(RelocEntryFindFirst(changed.data(), uint32_t(changed.size())), nullptr) << changed;
      changed[at] = '\x01';
      EXPECT_EQ(RelocEntryFindFirst(changed.data(), uint32_t(changed.size())), nullptr) << at;
      changed[at] = static_cast<char>(name[at] ^ 0x20);  // a letter's other case, or a control byte
      EXPECT_EQ(RelocEntryFindFirst(changed.data(), uint32_t(changed.size())) != nullptr,
                std::isalpha(static_cast<unsigned char>(name[at])) != 0)
          << changed;
      changed[at] = static_cast<char>(name[at] ^ 0x40);
      EXPECT_FALSE(EqualButCaseBits(name.data(), changed.data(), length)) << changed;
    }
    EXPECT_TRUE(EqualButCaseBits(name.data(), other.data(), length)) << other;
  }
}

// Registration is process-wide and never undone, so one test walks it in order.
TEST(ExportTable, RegistrationAddsChecksAndKeepsTheFirstEntry) {
  const int32_t before = RelocEntryCount();

  RelocEntryRegister("kqTestExport", AsCode(FunctionA));
  ASSERT_EQ(RelocEntryCount(), before + 1);
  RelocEntry* added = RelocEntryAt(before);
  EXPECT_STREQ(added->name, "kqTestExport");
  EXPECT_EQ(added->code, AsCode(FunctionA));
  EXPECT_EQ(RelocEntryFindFirst("KQTESTEXPORT"), added);

  RelocEntryRegister("KQTESTEXPORT", AsCode(FunctionA));  // a case variant, same function
  EXPECT_EQ(RelocEntryCount(), before + 1);
  EXPECT_TRUE(Asserts().reports.empty());

  RelocEntryRegister("kqtestexport", AsCode(FunctionB));  // another function
  EXPECT_EQ(RelocEntryCount(), before + 1);
  ASSERT_EQ(Asserts().reports.size(), 1u);
  EXPECT_EQ(Asserts().reports[0].sourcePath, "Common/relocentry");
  EXPECT_EQ(Asserts().reports[0].condition, "functionPtr == oldEntry->code");
  EXPECT_EQ(RelocEntryFindFirst("kqTestExport")->code, AsCode(FunctionA));

  RelocEntryRegister("kqTestNothing", nullptr);  // a nil function is ignored
  EXPECT_EQ(RelocEntryCount(), before + 1);

  RelocEntryRegister(nullptr, AsCode(FunctionB));  // appended, but neither mapped nor linked
  EXPECT_EQ(RelocEntryCount(), before + 2);
  EXPECT_EQ(RelocEntryAt(before + 1)->name, nullptr);
  OwnedString empty;
  EXPECT_EQ(RelocEntryLookup(empty.s), nullptr);

  // A built-in name re-registered with its own function changes nothing.
  RelocEntry* builtin = RelocEntryAt(0);
  RelocEntryRegister(builtin->name, builtin->code);
  EXPECT_EQ(RelocEntryCount(), before + 2);
}

}  // namespace
}  // namespace kq
