/*
 * Checks encoding objects and the string operations that use them. Encodings come from a list
 * position, from a code, or from base, variant and format fields, and the tests compare the code,
 * fields and internet name each route gives. Strings are then tagged, converted, built from one
 * code point, or examined to guess a Japanese encoding. References are held by HeldEncoding and
 * OwnedString, which matters where object identity is compared: both objects must be alive for
 * differing pointers to mean anything.
 */
#include "lang/TextEncodingClass.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/objects/FieldAccessors.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using test::BytesOf;
using test::MakeString;
using test::OwnedString;

// Holds one reference to an encoding object and gives it back.
struct HeldEncoding {
  // May be null, as when a guess finds no encoding; the destructor then passes on a null pointer
  // instead of the address of a member.
  TextEncodingObject* object;
  explicit HeldEncoding(TextEncodingObject* taken) : object(taken) {}
  // Copying would release the one reference twice.
  HeldEncoding(const HeldEncoding&) = delete;
  HeldEncoding& operator=(const HeldEncoding&) = delete;
  ~HeldEncoding() { RuntimeUnlockObject(object ? &object->header : nullptr); }
  TextEncodingObject* operator->() const { return object; }
};

std::string InternetName(TextEncodingObject* object) {
  OwnedString name(textEncodingInternetName(object, 0));
  EXPECT_EQ(StringEncoding(name.s), kEncodingASCII);
  return BytesOf(name.s);
}

TEST(TextEncodingClassTest, EncodingsListPositions) {
  // The getter still answers at 96, one past this count, with a second UTF-8 entry; 0 and 97 give
  // nil.
  EXPECT_EQ(EncodingsCount(), 95);
  // The Unicode entries share the base kEncodingUTF16 and differ in format, such as 2 for UTF-8
  // and 4 for UTF-16BE, while the other rows have their own code as base and format 0. Positions
  // 77 and 78 give the same code and name, so a code doesn't identify a position.
  const struct {
    uint32_t position;
    TextEncodingCode code;
    uint32_t base, format;
    const char* internetName;
  } cases[] = {
      {1, kEncodingUTF8, kEncodingUTF16, 2, "UTF-8"},
      {2, kEncodingUTF16, kEncodingUTF16, 0, "UTF-16"},
      {3, kEncodingUTF32, kEncodingUTF16, 3, "UCS-4"},
      {4, 0x0, 0x0, 0, "macintosh"},
      {5, 0x1, 0x1, 0, "X-MAC-JAPANESE"},
      {35, 0x21, 0x21, 0, "Adobe-Symbol-Encoding"},
      {43, kEncodingLatin1, kEncodingLatin1, 0, "ISO-8859-1"},
      {48, 0x206, 0x206, 0, "ISO-8859-6-I"},
      {77, 0x500, 0x500, 0, "windows-1252"},
      {78, 0x500, 0x500, 0, "windows-1252"},
      {88, kEncodingASCII, kEncodingASCII, 0, "US-ASCII"},
      {89, 0xA01, 0xA01, 0, "Shift_JIS"},
      {90, 0xA02, 0xA02, 0, "KOI8_R"},
      {91, 0xA04, 0xA04, 0, "ISO-8859-1"},
      {92, kEncodingUTF16BE, kEncodingUTF16, 4, "UTF-16BE"},
      {95, kEncodingUTF32LE, kEncodingUTF16, 7, "UTF-32LE"},
      {96, kEncodingUTF8, kEncodingUTF16, 2, "UTF-8"},
  };
  for (const auto& c : cases) {
    HeldEncoding encoding(EncodingsGetter(c.position));
    ASSERT_NE(encoding.object, nullptr) << c.position;
    EXPECT_EQ(encoding->code, c.code) << c.position;
    EXPECT_EQ(textEncodingBaseGetter(encoding.object, 0), c.base) << c.position;
    EXPECT_EQ(textEncodingVariantGetter(encoding.object, 0), 0u) << c.position;
    EXPECT_EQ(textEncodingFormatGetter(encoding.object, 0), c.format) << c.position;
    EXPECT_EQ(encoding->made, 1u) << c.position;
    EXPECT_EQ(encoding->listIndex, c.position);
    EXPECT_EQ(InternetName(encoding.object), c.internetName) << c.position;
  }
  EXPECT_EQ(EncodingsGetter(0), nullptr);
  EXPECT_EQ(EncodingsGetter(97), nullptr);
  // Indexes start at 0 where positions start at 1, so -1 corresponds to position 0 and is just as
  // far outside the list.
  EXPECT_EQ(EncodingsGetFromIndex(-1), nullptr);
}

TEST(TextEncodingClassTest, OnlyUTF8UTF16AndASCIIPositionsAreShared) {
  const struct {
    uint32_t position;
    TextEncodingCode code;
    bool shared;
  } cases[] = {{1, kEncodingUTF8, true}, {2, kEncodingUTF16, true}, {88, kEncodingASCII, true},
               {43, kEncodingLatin1, false}, {96, kEncodingUTF8, false}};
  // Both references are held while the pointers are compared, so one object can't be freed and its
  // address reused for the other. Position 96 has the UTF-8 code but an object of its own, unlike
  // position 1.
  for (const auto& c : cases) {
    HeldEncoding listed(EncodingsGetter(c.position));
    HeldEncoding shared(EncodingsGetFromCode(c.code));
    EXPECT_EQ(listed.object == shared.object, c.shared) << c.position;
  }
  HeldEncoding first(EncodingsGetFromIndex(0));
  HeldEncoding utf8(EncodingsGetter(1));
  // Index 0 and position 1 name the same entry.
  EXPECT_EQ(first.object, utf8.object);
  EXPECT_EQ(EncodingsGetFromCode(kEncodingUnspecified), nullptr);
}

TEST(TextEncodingClassTest, FieldsGiveTheCode) {
  // With base kEncodingUTF16 the format picks the code: 2 gives UTF-8, 7 gives UTF-32LE, and the
  // unknown 9 falls back to UTF-16. Format 1 keeps the UTF-16 code and shows only in the name,
  // UTF-7. For another base the format has no effect, as with Latin-1 and 3. A code without a
  // known name gives an empty one.
  const struct {
    uint32_t base, format;
    TextEncodingCode code;
    const char* internetName;
  } cases[] = {
      {kEncodingUTF16, 0, kEncodingUTF16, "UTF-16"},   {kEncodingUTF16, 1, kEncodingUTF16, "UTF-7"},
      {kEncodingUTF16, 2, kEncodingUTF8, "UTF-8"},     {kEncodingUTF16, 3, kEncodingUTF32, "UCS-4"},
      {kEncodingUTF16, 4, kEncodingUTF16BE, "UTF-16BE"},       {kEncodingUTF16, 5, kEncodingUTF16LE, "UTF-16LE"},
      {kEncodingUTF16, 6, kEncodingUTF32BE, "UTF-32BE"},       {kEncodingUTF16, 7, kEncodingUTF32LE, "UTF-32LE"},
      {kEncodingUTF16, 9, kEncodingUTF16, "UTF-16"},           {kEncodingUTF8, 0, kEncodingUTF8, "UTF-8"},
      {kEncodingLatin1, 3, kEncodingLatin1, "ISO-8859-1"},     {0x500, 0, 0x500, "windows-1252"},
      {0x7777, 0, 0x7777, ""},
  };
  for (const auto& c : cases) {
    HeldEncoding encoding(getTextEncoding(c.base, 7, c.format));
    EXPECT_EQ(encoding->code, c.code) << c.base << " " << c.format;
    EXPECT_EQ(encoding->base, c.base);
    // The variant is stored as given, though the code comes out the same as the base and format
    // alone would give.
    EXPECT_EQ(encoding->variant, 7u);
    EXPECT_EQ(encoding->format, c.format);
    // Positions start at 1, so 0 tells that the object was not taken from the list.
    EXPECT_EQ(encoding->listIndex, 0u);
    EXPECT_EQ(InternetName(encoding.object), c.internetName) << c.base << " " << c.format;
  }
  // Made from their codes, they take the Encodings list's names.
  const struct {
    TextEncodingCode code;
    const char* internetName;
  } codes[] = {{kEncodingUTF16LE, "UTF-16LE"}, {kEncodingUTF16BE, "UTF-16BE"}, {0x502, "windows-1251"}};
  for (const auto& c : codes) {
    HeldEncoding encoding(EncodingsGetFromCode(c.code));
    EXPECT_EQ(InternetName(encoding.object), c.internetName) << c.code;
  }
}

TEST(TextEncodingClassTest, StringsTellTheirEncoding) {
  OwnedString literal(MakeString("abc"));
  HeldEncoding first(StringGetEncoding(literal.s));
  HeldEncoding second(StringGetEncoding(literal.s));
  EXPECT_EQ(first.object, second.object);
  EXPECT_EQ(first->code, kEncodingASCII);
  // A nil string reads as ASCII and gets the same shared object as the ASCII literal, whereas a
  // string without a tag gives nil below.
  HeldEncoding empty(StringGetEncoding(nullptr));
  EXPECT_EQ(empty.object, first.object);
  OwnedString untagged(MakeString("abc", kEncodingUnspecified));
  EXPECT_EQ(StringGetEncoding(untagged.s), nullptr);
  EXPECT_EQ(GetEncodingFromTEObject(first.object), kEncodingASCII);
  EXPECT_EQ(GetEncodingFromTEObject(nullptr), kEncodingUnspecified);
}

TEST(TextEncodingClassTest, DefineEncodingRetagsTheSameBytes) {
  HeldEncoding latin1(EncodingsGetFromCode(kEncodingLatin1));
  OwnedString text(MakeString("caf\xE9", kEncodingUnspecified));
  OwnedString tagged(StringSetEncoding(text.s, latin1.object));
  // The new tag goes on another string object; the original must stay untagged, since others may
  // hold it.
  EXPECT_NE(tagged.s, text.s);
  EXPECT_EQ(BytesOf(tagged.s), "caf\xE9");
  EXPECT_EQ(StringEncoding(tagged.s), kEncodingLatin1);
  EXPECT_EQ(StringEncoding(text.s), kEncodingUnspecified);
  // When the tag already matches, the same string comes back and no new one is made.
  OwnedString again(StringSetEncoding(tagged.s, latin1.object));
  EXPECT_EQ(again.s, tagged.s);
  // A nil encoding takes the tag off.
  OwnedString untagged(StringSetEncoding(tagged.s, nullptr));
  EXPECT_EQ(StringEncoding(untagged.s), kEncodingUnspecified);
  EXPECT_EQ(StringSetEncoding(nullptr, latin1.object), nullptr);
}

TEST(TextEncodingClassTest, ConvertEncodingConvertsTheText) {
  HeldEncoding latin1(EncodingsGetFromCode(kEncodingLatin1));
  HeldEncoding utf8(EncodingsGetFromCode(kEncodingUTF8));
  OwnedString text(MakeString("caf\xE9", kEncodingLatin1));
  OwnedString converted(StringConvertEncoding(text.s, utf8.object));
  // Unlike StringSetEncoding, this changes the bytes: E9 becomes C3 A9, and converting back
  // restores it.
  EXPECT_EQ(BytesOf(converted.s), "caf\xC3\xA9");
  EXPECT_EQ(StringEncoding(converted.s), kEncodingUTF8);
  OwnedString back(StringConvertEncoding(converted.s, latin1.object));
  EXPECT_EQ(BytesOf(back.s), "caf\xE9");
  // Nothing is to be done when the text is already in the target encoding or the target is nil, so
  // both calls return the string itself.
  OwnedString same(StringConvertEncoding(text.s, latin1.object));
  EXPECT_EQ(same.s, text.s);
  OwnedString unchanged(StringConvertEncoding(text.s, nullptr));
  EXPECT_EQ(unchanged.s, text.s);
  EXPECT_EQ(StringConvertEncoding(nullptr, utf8.object), nullptr);
}

TEST(TextEncodingClassTest, InvalidInputBecomesQuestionMarks) {
  HeldEncoding latin1(EncodingsGetFromCode(kEncodingLatin1));
  // FF is never valid in UTF-8, and C3 at the end lacks its second byte; each becomes one question
  // mark. The split literal keeps b out of the hex escape.
  OwnedString text(MakeString("a\xFF" "b\xC3", kEncodingUTF8));
  OwnedString converted(StringConvertEncoding(text.s, latin1.object));
  EXPECT_EQ(BytesOf(converted.s), "a?b?");
  EXPECT_EQ(StringEncoding(converted.s), kEncodingLatin1);
}

TEST(TextEncodingClassTest, EqualsComparesCodes) {
  HeldEncoding a(getTextEncoding(kEncodingLatin1, 0, 0));
  // The variant differs from that of a, but both objects have the Latin-1 code, so they must
  // compare equal although they are separate objects.
  HeldEncoding b(getTextEncoding(kEncodingLatin1, 3, 0));
  HeldEncoding c(getTextEncoding(0x202, 0, 0));
  EXPECT_NE(a.object, b.object);
  EXPECT_TRUE(TextEncodingEquals(a.object, b.object));
  EXPECT_TRUE(TextEncodingEquals(a.object, a.object));
  EXPECT_FALSE(TextEncodingEquals(a.object, c.object));
  EXPECT_FALSE(TextEncodingEquals(a.object, nullptr));
  EXPECT_FALSE(TextEncodingEquals(nullptr, a.object));
}

TEST(TextEncodingClassTest, ChrBuildsOneCharacterInTheEncoding) {
  // In the encodings that aren't Unicode the number is written as raw bytes, highest first,
  // without leading zero bytes: 0x8140 gives 81 40 and 0x10000 gives 01 00 00, while 0 still gives
  // one zero byte. Unicode positions encode the code point instead: 0x263A is 3A 26 at position 2,
  // low byte first, and E9 is 00 E9 at position 92, high byte first.
  const struct {
    uint32_t position;
    uint32_t codePoint;
    // A std::string with explicit lengths, because several results contain zero bytes that would
    // end a C string.
    std::string bytes;
  } cases[] = {
      {43, 0xE9, "\xE9"},
      {43, 0, std::string(1, '\0')},
      {73, 0x8140, "\x81\x40"},
      {43, 0x12345678, "\x12\x34\x56\x78"},
      {43, 0x10000, std::string("\x01\x00\x00", 3)},
      {1, 0xE9, "\xC3\xA9"},
      {1, 0x1F600, "\xF0\x9F\x98\x80"},
      {2, 0x263A, "\x3A\x26"},
      {3, 0x263A, std::string("\x3A\x26\x00\x00", 4)},
      {92, 0xE9, std::string("\x00\xE9", 2)},
      {93, 0xE9, std::string("\xE9\x00", 2)},
      {94, 0xE9, std::string("\x00\x00\x00\xE9", 4)},
  };
  for (const auto& c : cases) {
    HeldEncoding encoding(EncodingsGetter(c.position));
    OwnedString chr(TextEncodingChr(encoding.object, c.codePoint));
    EXPECT_EQ(BytesOf(chr.s), c.bytes) << c.position << " " << std::hex << c.codePoint;
    EXPECT_EQ(StringEncoding(chr.s), encoding->code) << c.position;
  }
  EXPECT_EQ(TextEncodingChr(nullptr, 65), nullptr);
}

TEST(TextEncodingClassTest, GuessJapaneseEncoding) {
  // ESC followed by $ or K decides at once for 0x820, but ESC ( B does not. Otherwise the bytes
  // count: 82 A0 fits only 0xA01 and B0 F0 only 0x920, while A4 A2 fits both and stays undecided.
  // After A4 E0 41 the next byte settles it: 82 gives 0xA01 and FD gives 0x920. A lone lead byte
  // at the end of the text decides nothing.
  const struct {
    std::string bytes;
    TextEncodingCode code;  // 0xFFFF: undecided
  } cases[] = {
      {"\x1B$B", 0x820},
      {"abc\x1B$@def", 0x820},
      {"\x1BK", 0x820},
      {"\x1B(B plain", kEncodingUnspecified},
      {"plain ASCII text", kEncodingUnspecified},
      {"\x82\xA0", 0xA01},
      {"\x8E\x41", 0xA01},
      {"\x8E\xA1", kEncodingUnspecified},
      {"\xA4\xA2\xA4\xA4", kEncodingUnspecified},
      {"\xA4\x41", 0xA01},
      {"\xB0\xF0", 0x920},
      {"\xF1\xA1", 0x920},
      {"\xE0\x41", 0xA01},
      {"\xE0\xFD", 0x920},
      {"\xE0\xB0", kEncodingUnspecified},
      {"\xA4\xE0\x41\x82", 0xA01},
      {"\xA4\xE0\x41\xFD", 0x920},
      {"\xA4\xE0\x30\xA4\xA2", kEncodingUnspecified},
      {"\xA4", kEncodingUnspecified},
  };
  for (const auto& c : cases) {
    // The text must be untagged, since a tag would be taken as the answer without looking at the
    // bytes.
    OwnedString text(MakeString(c.bytes, kEncodingUnspecified));
    HeldEncoding guess(guessJapaneseEncoding(text.s));
    if (c.code == kEncodingUnspecified) {
      EXPECT_EQ(guess.object, nullptr) << c.bytes;
      continue;
    }
    ASSERT_NE(guess.object, nullptr) << c.bytes;
    EXPECT_EQ(guess->code, c.code) << c.bytes;
    // A guess made from the bytes sets the base to the code; one taken from a tag leaves it 0, as
    // the next test checks.
    EXPECT_EQ(guess->base, c.code) << c.bytes;
  }
}

// The empty string is nil, which reads as ASCII.
TEST(TextEncodingClassTest, GuessJapaneseEncodingTakesATagAsItIs) {
  HeldEncoding none(guessJapaneseEncoding(nullptr));
  EXPECT_EQ(none->code, kEncodingASCII);
  EXPECT_EQ(none->base, 0u);
  // The bytes alone would give 0x820, so the result 0x920 can only come from the tag.
  OwnedString tagged(MakeString("\x1B$B", 0x920));
  HeldEncoding euc(guessJapaneseEncoding(tagged.s));
  EXPECT_EQ(euc->code, 0x920u);
  EXPECT_EQ(euc->base, 0u);
}

TEST(TextEncodingClassTest, FontsAndInternetNames) {
  OwnedString font(MakeString("Sans"));
  HeldEncoding encoding(getFontTextEncoding(font.s));
  // The same code, base and format as position 1 of the Encodings list.
  EXPECT_EQ(encoding->code, kEncodingUTF8);
  EXPECT_EQ(encoding->base, kEncodingUTF16);
  EXPECT_EQ(encoding->format, 2u);
  OwnedString name(MakeString("UTF-8"));
  EXPECT_EQ(getInternetTextEncoding(name.s), nullptr);
}

TEST(TextEncodingClassTest, ClassDefinition) {
  ObjectDefinition* definition = TextEncodingClassDefinition();
  // A second call must return the same definition, not build another.
  EXPECT_EQ(definition, TextEncodingClassDefinition());
  EXPECT_EQ(definition->objectSize, 48u);
  const char* properties[] = {"base", "variant", "format", "internetName", "code"};
  // The properties are walked in list order, so the names above must stand in the order of their
  // declaration.
  InstanceVariable* ivar = ObjectDefinitionGetIvars(definition);
  for (const char* name : properties) {
    ASSERT_NE(ivar, nullptr) << name;
    EXPECT_EQ(BytesOf(ivar->name), name);
    // Without a setter the property is read-only.
    EXPECT_EQ(ivar->setter, nullptr) << name;
    if (std::strcmp(name, "code") == 0) {
      EXPECT_EQ(ivar->getter, reinterpret_cast<void*>(&intGetter));
      // The parameter is the byte offset of the code within the object, which lets the general
      // intGetter read it; the last check of this test reads a real object that way.
      EXPECT_EQ(ivar->parameter, 40u);
    }
    ivar = ivar->next;
  }
  HeldEncoding utf8(EncodingsGetFromCode(kEncodingUTF8));
  EXPECT_EQ(intGetter(&utf8->header, 40), static_cast<int32_t>(kEncodingUTF8));
}

}  // namespace
}  // namespace kq
