/*
 * Checks the string functions offered to outside callers: conversions to and from C, Pascal, wide
 * and four-character forms, reference counting, and text fields inside raw structures. Ordinary
 * strings keep their count in the record, and the tests read it directly. Wide strings are bare
 * arrays whose locks are kept elsewhere, so their release is observed through AddressSanitizer. A
 * null string stands for empty text throughout, and misuse of the field setters is read from the
 * shared assert recorder.
 */
#include "kernel/strings/ExportedStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AssertRecorder.h"
#include "support/OwnedString.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Freed blocks stay poisoned while AddressSanitizer holds them in quarantine.
#define EXPECT_FREED(p) EXPECT_TRUE(__asan_address_is_poisoned(p))
#define EXPECT_LIVE(p) EXPECT_FALSE(__asan_address_is_poisoned(p))
#else
// Without AddressSanitizer a freed block cannot be told from a live one, so both macros only
// evaluate their argument and check nothing.
#define EXPECT_FREED(p) static_cast<void>(p)
#define EXPECT_LIVE(p) static_cast<void>(p)
#endif

namespace kq {
namespace {

using test::Asserts;
using test::BytesOf;
using test::MakeString;
using Owned = test::OwnedString;
using namespace std::string_literals;

constexpr TextEncodingCode kUnknownEncoding = 0x7777;  // no converter knows it

// Gives the units' bytes in host order. The length is explicit, so zero units inside or at the end
// are kept.
std::string UTF16(const std::u16string& units) {
  return std::string(reinterpret_cast<const char*>(units.data()), units.size() * 2);
}

// The characters before the terminating 0.
std::vector<uint32_t> CharsOf(const uint32_t* w) {
  std::vector<uint32_t> chars;
  while (*w != 0) chars.push_back(*w++);
  return chars;
}

TEST(ExportedStringsTest, OSTypeFromStrings) {
  struct Case {
    const char* name;
    std::string bytes;
    TextEncodingCode encoding;
    uint32_t code;
  };
  // The first byte goes into the highest eight bits, missing bytes are zero, and bytes after the
  // fourth are ignored: "ab" gives 0x61620000. Empty text gives four question marks. Text is
  // converted to Mac Roman first, where é is the single byte 8E, so the last case has three bytes
  // and one zero.
  const Case cases[] = {
      {"empty", "", kEncodingASCII, 0x3F3F3F3F},
      {"one byte", "a", kEncodingASCII, 0x61000000},
      {"two bytes", "ab", kEncodingASCII, 0x61620000},
      {"four bytes", "TEXT", kEncodingASCII, 0x54455854},
      {"longer", "abcdef", kEncodingASCII, 0x61626364},
      {"utf-16", UTF16(u"ab"s), kEncodingUTF16, 0x61620000},
      {"utf-8 to Mac Roman", "\xC3\xA9t\xC3\xA9", kEncodingUTF8, 0x8E748E00},
  };
  for (const Case& c : cases) {
    Owned s(MakeString(c.bytes, c.encoding));
    EXPECT_EQ(StringToOSType(s.s), c.code) << c.name;
  }
  EXPECT_EQ(StringToOSType(nullptr), 0x3F3F3F3Fu);
}

TEST(ExportedStringsTest, StringFromOSTypeIsMacRoman) {
  Owned text(StringFromOSType(0x54455854));
  EXPECT_EQ(BytesOf(text.s), "TEXT");
  EXPECT_EQ(StringEncoding(text.s), kEncodingMacRoman);
  EXPECT_EQ(StringToOSType(text.s), 0x54455854u);
}

TEST(ExportedStringsTest, LockAndUnlockCountReferences) {
  Owned s(MakeString("abc"));
  // Locking returns the same record with one more reference, not a copy.
  EXPECT_EQ(RuntimeLockString(s.s), s.s);
  EXPECT_EQ(s.s->count, 2u);
  RuntimeUnlockString(s.s);
  EXPECT_EQ(s.s->count, 1u);
  EXPECT_EQ(RuntimeLockString(nullptr), nullptr);
  RuntimeUnlockString(nullptr);
}

TEST(ExportedStringsTest, LockUnlockStringsAssigns) {
  Owned oldString(MakeString("old"));
  Owned newString(MakeString("new"));
  // The extra reference keeps the old string alive through the exchange below, so that its count
  // can still be read.
  RuntimeLockString(oldString.s);
  // The first argument gains a reference and the second loses one. With the same string for both,
  // the count must come out unchanged.
  RuntimeLockUnlockStrings(oldString.s, oldString.s);
  EXPECT_EQ(oldString.s->count, 2u);
  RuntimeLockUnlockStrings(newString.s, oldString.s);
  EXPECT_EQ(newString.s->count, 2u);
  EXPECT_EQ(oldString.s->count, 1u);
  // A null new string leaves just the release of the old one.
  RuntimeLockUnlockStrings(nullptr, newString.s);
  EXPECT_EQ(newString.s->count, 1u);
}

TEST(ExportedStringsTest, AddStringGivesTheCallerOneReference) {
  Owned a(MakeString("ab"));
  Owned b(MakeString("cd"));
  Owned joined(RuntimeAddString(a.s, b.s));
  EXPECT_EQ(BytesOf(joined.s), "abcd");
  EXPECT_EQ(joined.s->count, 1u);
  EXPECT_EQ(a.s->count, 1u);
  EXPECT_EQ(b.s->count, 1u);

  // Adding nothing returns the same record with another reference, so both holders own it and the
  // count is 2.
  Owned same(RuntimeAddString(a.s, nullptr));
  EXPECT_EQ(same.s, a.s);
  EXPECT_EQ(a.s->count, 2u);
  EXPECT_EQ(RuntimeAddString(nullptr, nullptr), nullptr);
}

TEST(ExportedStringsTest, StringsFromOtherForms) {
  // The length byte says 3, so the 'd' after it must not be read.
  const uint8_t pascal[] = {3, 'a', 'b', 'c', 'd'};
  const uint8_t emptyPascal[] = {0};
  // Wide characters are cut to 16 bits: 0x1F600 becomes the single unit 0xF600, not a surrogate
  // pair.
  const uint32_t wide[] = {'h', 0x1F600, 0xE9, 0};
  const uint32_t emptyWide[] = {0};
  struct Case {
    const char* name;
    StringRecord* made;
    std::string bytes;
    TextEncodingCode encoding;
  };
  // The strings are made while the table is filled; the loop hands each one to Owned, which
  // releases it.
  const Case cases[] = {
      {"C string", StringFromCString("hello"), "hello", kEncodingASCII},
      {"Pascal string", StringFromPString(pascal), "abc", kEncodingASCII},
      {"wide string", StringFromWString(wide), UTF16(u"h\xF600\xE9"s), kEncodingUTF16},
  };
  for (const Case& c : cases) {
    Owned made(c.made);
    EXPECT_EQ(BytesOf(made.s), c.bytes) << c.name;
    EXPECT_EQ(StringEncoding(made.s), c.encoding) << c.name;
  }
  EXPECT_EQ(StringFromCString(nullptr), nullptr);
  EXPECT_EQ(StringFromCString(""), nullptr);
  EXPECT_EQ(StringFromPString(nullptr), nullptr);
  EXPECT_EQ(StringFromPString(emptyPascal), nullptr);
  EXPECT_EQ(StringFromWString(nullptr), nullptr);
  EXPECT_EQ(StringFromWString(emptyWide), nullptr);
}

TEST(ExportedStringsTest, ViewsOfTheText) {
  Owned s(MakeString("abc"));
  EXPECT_STREQ(StringToCString(s.s), "abc");
  // The literal is split because a, b and c are hex digits and would be taken into the \x03
  // escape.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(StringToPString(s.s)), 4), "\x03" "abc");
  // Null gives an empty text that can be read, never a null pointer.
  EXPECT_STREQ(StringToCString(nullptr), "");
  EXPECT_EQ(StringToPString(nullptr)[0], 0);
}

TEST(ExportedStringsTest, WideStringsFromStrings) {
  struct Case {
    const char* name;
    std::string bytes;
    TextEncodingCode encoding;
    std::vector<uint32_t> chars;
  };
  // Each UTF-16 unit becomes one wide character, so a surrogate pair stays two. Without a
  // converter each byte is widened as unsigned, so E9 gives 0xE9 and not a negative value.
  const Case cases[] = {
      {"utf-16 unit zero-extended", UTF16(u"\xE9"s), kEncodingUTF16, {0xE9}},
      {"surrogates stay units", UTF16(u"\xD83D\xDE00"s), kEncodingUTF16, {0xD83D, 0xDE00}},
      {"ascii", "hi", kEncodingASCII, {'h', 'i'}},
      {"utf-8", "\xC3\xA9", kEncodingUTF8, {0xE9}},
      {"no converter: bytes widened", "\xE9" "a", kUnknownEncoding, {0xE9, 'a'}},
      {"empty", "", kEncodingASCII, {}},
  };
  for (const Case& c : cases) {
    Owned s(MakeString(c.bytes, c.encoding));
    WString w = StringToWString(s.s);
    // Even empty text gives an array, holding just the terminator.
    ASSERT_NE(w, nullptr) << c.name;
    EXPECT_EQ(CharsOf(w), c.chars) << c.name;
    // A new wide string starts with one lock, held by the caller, so a single unlock frees it.
    UnlockWString(w);
    EXPECT_FREED(w);
  }
}

TEST(ExportedStringsTest, WideStringFreedOnLastUnlock) {
  Owned s(MakeString("x"));
  WString w = StringToWString(s.s);
  // One initial lock and two more make three: the string survives two unlocks and is freed by the
  // third.
  LockWString(w);
  LockWString(w);
  UnlockWString(w);
  UnlockWString(w);
  EXPECT_LIVE(w);
  EXPECT_EQ(w[0], uint32_t{'x'});
  UnlockWString(w);
  EXPECT_FREED(w);
  UnlockWString(w);  // no longer registered: ignored, not deleted twice
}

TEST(ExportedStringsTest, UnregisteredWideStringsAreIgnored) {
  // This array did not come from StringToWString, so locking and unlocking leave it alone and the
  // test must delete it itself.
  auto* foreign = new uint32_t[2]{'a', 0};
  LockWString(foreign);
  UnlockWString(foreign);
  UnlockWString(foreign);
  EXPECT_LIVE(foreign);
  EXPECT_EQ(foreign[0], uint32_t{'a'});
  delete[] foreign;
  LockWString(nullptr);
  UnlockWString(nullptr);
}

TEST(ExportedStringsTest, SwapWideStringLocks) {
  WString oldString = StringToWString(nullptr);
  WString newString = StringToWString(nullptr);
  EXPECT_EQ(oldString[0], 0u);
  // The new string goes to two locks, while the old one loses its only lock and is freed. That is
  // why the new string takes two unlocks below.
  SwapWStringLocks(newString, oldString);
  EXPECT_FREED(oldString);
  UnlockWString(newString);
  EXPECT_LIVE(newString);
  UnlockWString(newString);
  EXPECT_FREED(newString);
}

TEST(ExportedStringsTest, CoreFoundationStringsAreAbsent) {
  Owned s(MakeString("abc"));
  // Supplies only a non-null address. It is no real string object, so these functions must not
  // look inside it.
  int reference = 0;
  EXPECT_EQ(StringToCFString(s.s), nullptr);
  EXPECT_EQ(StringFromCFString(&reference), nullptr);
  LockCFString(&reference);
  UnlockCFString(&reference);
  SwapCFStringLocks(&reference, &reference);
  EXPECT_EQ(s.s->count, 1u);
}

TEST(ExportedStringsTest, GetStructureString) {
  struct Case {
    const char* name;
    std::string field;
    int32_t size;
    std::string expected;  // empty: nil
  };
  // Only trailing zeros are dropped as padding; zeros before the last other byte belong to the
  // text. So "a\0b\0" gives the three bytes a, 0, b.
  const Case cases[] = {
      {"padded", "ab\0\0\0\0"s, 6, "ab"},
      {"all zeros", std::string(6, '\0'), 6, ""},
      {"full", "abcdef", 6, "abcdef"},
      {"zero inside", "a\0b\0"s, 4, "a\0b"s},
      {"zero inside a full field", "a\0b"s, 3, "a\0b"s},
      {"size 0", "abc", 0, ""},
      {"negative size", "abc", -1, ""},
  };
  for (const Case& c : cases) {
    // The three bytes in front check that the field is read from the offset and not from the base.
    const std::string structure = "HDR" + c.field;
    Owned got(RuntimeGetStructureString(reinterpret_cast<const uint8_t*>(structure.data()), 3, c.size));
    EXPECT_EQ(BytesOf(got.s), c.expected) << c.name;
    EXPECT_EQ(got.s == nullptr, c.expected.empty()) << c.name;
    // Nil has no record whose encoding could be read.
    if (got.s) {
      EXPECT_EQ(got.s->encoding, kEncodingUnspecified) << c.name;
    }
  }
  EXPECT_EQ(RuntimeGetStructureString(nullptr, 0, 4), nullptr);
  EXPECT_TRUE(Asserts().reports.empty());
}

TEST(ExportedStringsTest, SetStructureStrings) {
  using Setter = void (*)(uint8_t*, int32_t, uint32_t, StringRecord*);
  struct Case {
    const char* name;
    Setter set;
    std::string text;
    TextEncodingCode encoding;
    uint32_t size;
    std::string field;  // the bytes written from offset 2
  };
  // The byte setter fills the field to its end without a terminator. The UTF-16 setter always
  // reserves a zero unit where one fits: 6 bytes hold two characters and a zero. With 7 bytes the
  // odd last byte is cleared too, and with 1 byte only that byte is.
  const Case cases[] = {
      {"cut", RuntimeSetStructureString, "abcdef", kEncodingASCII, 4, "abcd"},
      {"exact", RuntimeSetStructureString, "abcd", kEncodingASCII, 4, "abcd"},
      {"padded", RuntimeSetStructureString, "ab", kEncodingASCII, 4, "ab\0\0"s},
      {"nil", RuntimeSetStructureString, "", kEncodingASCII, 3, std::string(3, '\0')},
      {"size 0", RuntimeSetStructureString, "ab", kEncodingASCII, 0, ""},
      {"utf-16 padded", SetStructureWStringField, "ab", kEncodingASCII, 8, UTF16(u"ab\0\0"s)},
      {"utf-16 keeps a zero unit", SetStructureWStringField, "abcdef", kEncodingASCII, 6, UTF16(u"ab\0"s)},
      {"utf-16 whole units", SetStructureWStringField, "abcdef", kEncodingASCII, 7,
       UTF16(u"ab\0"s) + std::string(1, '\0')},
      {"utf-16 from utf-8", SetStructureWStringField, "\xC3\xA9", kEncodingUTF8, 4, UTF16(u"\xE9\0"s)},
      {"utf-16 one byte", SetStructureWStringField, "ab", kEncodingASCII, 1, std::string(1, '\0')},
      {"utf-16 size 0", SetStructureWStringField, "ab", kEncodingASCII, 0, ""},
  };
  for (const Case& c : cases) {
    Owned s(MakeString(c.text, c.encoding));
    std::string structure(16, '*');
    c.set(reinterpret_cast<uint8_t*>(&structure[0]), 2, c.size, s.s);
    // The asterisks before and after the field must survive. With a 4-byte field the row is 2
    // asterisks, the field and 10 more.
    const std::string expected = "**" + c.field + std::string(14 - c.field.size(), '*');
    EXPECT_EQ(structure, expected) << c.name;
  }
  EXPECT_TRUE(Asserts().reports.empty());
}

TEST(ExportedStringsTest, SettersRefuseAFieldOutsideTheStructure) {
  struct Case {
    const char* name;
    void (*set)(uint8_t*, int32_t, uint32_t, StringRecord*);
    int offsetLine;
    int baseLine;
  };
  const Case cases[] = {
      {"bytes", RuntimeSetStructureString, 148, 149},
      {"utf-16", SetStructureWStringField, 202, 203},
  };
  Owned s(MakeString("abcd"));
  for (const Case& c : cases) {
    std::string structure(8, '*');
    // The base points into the middle, so a write at offset -4 would land in the buffer and show
    // up in the comparison instead of corrupting other memory.
    auto* base = reinterpret_cast<uint8_t*>(&structure[4]);
    Asserts().reports.clear();
    c.set(base, -4, 4, s.s);
    EXPECT_EQ(structure, std::string(8, '*')) << c.name;
    c.set(nullptr, 0, 4, s.s);
    c.set(nullptr, -1, 4, s.s);
    const auto& reports = Asserts().reports;
    // The first call breaks only the offset rule and the second only the base rule. The third
    // breaks both, and both are reported, offset first, which makes four.
    ASSERT_EQ(reports.size(), 4u) << c.name;
    // The source path, line and condition are compared exactly, so these values must match what
    // the setters report.
    const int lines[] = {c.offsetLine, c.baseLine, c.offsetLine, c.baseLine};
    const char* conditions[] = {"offset >= 0", "buf", "offset >= 0", "buf"};
    for (size_t i = 0; i < reports.size(); ++i) {
      EXPECT_EQ(reports[i].sourcePath, "Common/RuntimeStringFoundation") << c.name;
      EXPECT_EQ(reports[i].line, lines[i]) << c.name;
      EXPECT_EQ(reports[i].condition, conditions[i]) << c.name;
    }
  }
}

TEST(ExportedStringsTest, StructureContentsKeepEveryByte) {
  const uint8_t bytes[] = {'a', 0, 'b', 0};
  Owned contents(RuntimeGetStructureContents(bytes, 4));
  // Unlike RuntimeGetStructureString, this keeps the trailing zero as well.
  EXPECT_EQ(BytesOf(contents.s), "a\0b\0"s);
  EXPECT_EQ(StringEncoding(contents.s), kEncodingUnspecified);
  EXPECT_EQ(RuntimeGetStructureContents(bytes, 0), nullptr);
  EXPECT_EQ(RuntimeGetStructureContents(nullptr, 4), nullptr);
}

}  // namespace
}  // namespace kq
