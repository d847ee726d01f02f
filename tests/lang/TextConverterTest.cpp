/*
 * Checks converting strings between two text encodings through converter objects built from
 * positions of the Encodings list. A test makes a Converter, passes tagged strings to
 * textConverterConvert, then compares the bytes and the encoding tag of the result. Results go
 * into OwnedString and converters into Converter, so references are given back at the end of the
 * scope, also when an ASSERT leaves a test early. A converter works from its own source and
 * destination codes, not from the tag of the string it is given.
 */
#include "lang/TextConverter.h"

#include <gtest/gtest.h>

#include <string>

#include "support/OwnedString.h"

namespace kq {
namespace {

using test::BytesOf;
using test::MakeString;
using test::OwnedString;

// A converter between two positions of the Encodings list, released at the end of its scope.
struct Converter {
  TextConverterObject* object;
  Converter(uint32_t from, uint32_t to) {
    TextEncodingObject* source = EncodingsGetter(from);
    TextEncodingObject* destination = EncodingsGetter(to);
    object = getTextConverter(source, destination);
    // The getters hand over references that end here, before the converter is first used, so the
    // tests also show that it works without the caller holding the encodings.
    RuntimeUnlockObject(&source->header);
    RuntimeUnlockObject(&destination->header);
  }
  // A copy would release the same converter a second time.
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() { RuntimeUnlockObject(&object->header); }
};

constexpr uint32_t kUTF8Position = 1;
constexpr uint32_t kLatin1Position = 43;
constexpr uint32_t kShiftJISPosition = 89;
constexpr uint32_t kUTF16BEPosition = 92;
constexpr uint32_t kUTF32LEPosition = 95;

TEST(TextConverterTest, ReadsTheTextAsTheSourceWhateverItsTag) {
  Converter latin1ToUTF8(kLatin1Position, kUTF8Position);
  EXPECT_EQ(latin1ToUTF8.object->source, kEncodingLatin1);
  EXPECT_EQ(latin1ToUTF8.object->destination, kEncodingUTF8);
  for (TextEncodingCode tag : {kEncodingUnspecified, kEncodingUTF8, kEncodingASCII}) {
    OwnedString text(MakeString("caf\xE9", tag));
    // The byte E9 is é in Latin-1 and becomes C3 A9 even when the tag claims UTF-8 or ASCII.
    OwnedString converted(textConverterConvert(latin1ToUTF8.object, text.s));
    EXPECT_EQ(BytesOf(converted.s), "caf\xC3\xA9") << tag;
    EXPECT_EQ(StringEncoding(converted.s), kEncodingUTF8) << tag;
  }
}

TEST(TextConverterTest, RoundTripsKeepTheText) {
  const std::string utf8 = "gr\xC3\xBC\xC3\x9F \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80";
  for (uint32_t position : {kUTF16BEPosition, kUTF32LEPosition}) {
    Converter out(kUTF8Position, position);
    Converter back(position, kUTF8Position);
    OwnedString text(MakeString(utf8, kEncodingUTF8));
    OwnedString converted(textConverterConvert(out.object, text.s));
    // Without this check, two converters that left the bytes alone would also pass the round trip.
    EXPECT_NE(BytesOf(converted.s), utf8);
    OwnedString restored(textConverterConvert(back.object, converted.s));
    EXPECT_EQ(BytesOf(restored.s), utf8) << position;
  }
  Converter toShiftJIS(kUTF8Position, kShiftJISPosition);
  Converter fromShiftJIS(kShiftJISPosition, kUTF8Position);
  OwnedString japanese(MakeString("\xE6\x97\xA5\xE6\x9C\xAC", kEncodingUTF8));
  OwnedString shiftJIS(textConverterConvert(toShiftJIS.object, japanese.s));
  EXPECT_EQ(BytesOf(shiftJIS.s), "\x93\xFA\x96\x7B");
  OwnedString restored(textConverterConvert(fromShiftJIS.object, shiftJIS.s));
  EXPECT_EQ(BytesOf(restored.s), BytesOf(japanese.s));
}

TEST(TextConverterTest, InvalidBytesBecomeQuestionMarks) {
  Converter utf8ToLatin1(kUTF8Position, kLatin1Position);
  // FF and FE can't start a UTF-8 character and give one mark each; E6 97 is a three-byte
  // character cut short and gives one mark per byte. The literal is split because b would
  // otherwise be read as a further hex digit of the escape.
  OwnedString text(MakeString("a\xFF\xFE" "b\xE6\x97", kEncodingUTF8));
  OwnedString converted(textConverterConvert(utf8ToLatin1.object, text.s));
  EXPECT_EQ(BytesOf(converted.s), "a??b??");
  EXPECT_EQ(StringEncoding(converted.s), kEncodingLatin1);
}

TEST(TextConverterTest, OneEncodingOnBothSidesOnlyRetags) {
  Converter latin1(kLatin1Position, kLatin1Position);
  OwnedString tagged(MakeString("caf\xE9", kEncodingLatin1));
  OwnedString same(textConverterConvert(latin1.object, tagged.s));
  // Text already tagged with the destination comes back as the same string object, not a copy.
  EXPECT_EQ(same.s, tagged.s);
  OwnedString untagged(MakeString("caf\xE9", kEncodingUnspecified));
  OwnedString retagged(textConverterConvert(latin1.object, untagged.s));
  // A different tag needs a new string object, since the caller's string keeps its own; the bytes
  // stay as they were.
  EXPECT_NE(retagged.s, untagged.s);
  EXPECT_EQ(BytesOf(retagged.s), "caf\xE9");
  EXPECT_EQ(StringEncoding(retagged.s), kEncodingLatin1);
}

TEST(TextConverterTest, NilGivesNil) {
  Converter converter(kLatin1Position, kUTF8Position);
  EXPECT_EQ(textConverterConvert(converter.object, nullptr), nullptr);
  TextEncodingObject* utf8 = EncodingsGetter(kUTF8Position);
  EXPECT_EQ(getTextConverter(utf8, nullptr), nullptr);
  EXPECT_EQ(getTextConverter(nullptr, utf8), nullptr);
  RuntimeUnlockObject(&utf8->header);
}

TEST(TextConverterTest, ClassDefinition) {
  ObjectDefinition* definition = TextConverterClassDefinition();
  EXPECT_EQ(definition->objectSize, 32u);
  EXPECT_STREQ(definition->finalizer.exportName, "textConverterDestructor");
  ASSERT_NE(definition->methods, nullptr);
  // The methods form a linked list, so this fixes their order as well as their names.
  EXPECT_EQ(BytesOf(definition->methods->name), "convert");
  ASSERT_NE(definition->methods->next, nullptr);
  EXPECT_EQ(BytesOf(definition->methods->next->name), "clear");
}

}  // namespace
}  // namespace kq
