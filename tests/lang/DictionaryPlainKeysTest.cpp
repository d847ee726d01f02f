// Int32 and String keys take a short way through the table; they must find
// and hash exactly as any variant key does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kernel/objects/RuntimeClass.h"
#include "lang/BoxedClasses.h"
#include "lang/Dictionary.h"
#include "lang/DictionaryPlainKeys.h"
#include "lang/VariantConvert.h"
#include "lang/VariantOperators.h"
#include "lang/VariantTestSupport.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"

namespace kq::test {
namespace {

using DictionaryPlainKeys = VariantFixture;

RuntimeObjectHeader* Text(const std::string& text, TextEncodingCode encoding = kEncodingUTF8) {
  OwnedString s(MakeString(text, encoding));
  return StringToVariant(s.s);
}

std::vector<std::function<RuntimeObjectHeader*()>> PlainKeys() {
  return {
      [] { return Int32ToVariant(0); },
      [] { return Int32ToVariant(-1); },
      [] { return Int32ToVariant(INT32_MIN); },
      [] { return Text("Key42"); },
      [] { return Text("kEY42"); },
      [] { return Text(""); },
      [] { return Text("\xC3\xA9t\xC3\xA9"); },
      [] { return Text("STRASSE"); },
      [] { return Text("\xC4\xB1"); },
      [] { return Text("\xE9t\xE9", kEncodingLatin1); },
      [] { return Text(std::string("A\0b\0", 4), kEncodingUTF16); },
      [] { return Text("Key42", kEncodingASCII); },
      [] { return Text("Key42", kEncodingLatin1); },
      [] { return Text("Key42", kEncodingUnspecified); },
  };
}

TEST_F(DictionaryPlainKeys, HashAsEveryVariantHashes) {
  for (const auto& make : PlainKeys()) {
    OwnedVariant key(make());
    const PlainKey kind = PlainKeyOf(key.v);
    ASSERT_NE(kind, PlainKey::kNone);
    EXPECT_EQ(PlainKeyHash(key.v, kind), static_cast<uint32_t>(VariantHash(key.v)));
    uint32_t inPlace = 0;
    if (PlainKeyHashInPlace(key.v, kind, &inPlace)) {
      EXPECT_EQ(inPlace, static_cast<uint32_t>(VariantHash(key.v)));
    }
  }
  OwnedVariant wide(Int64ToVariant(1));
  OwnedVariant real(DoubleToVariant(1));
  EXPECT_EQ(PlainKeyOf(wide.v), PlainKey::kNone);
  EXPECT_EQ(PlainKeyOf(real.v), PlainKey::kNone);
  EXPECT_EQ(PlainKeyOf(nullptr), PlainKey::kNone);
}

TEST_F(DictionaryPlainKeys, EqualAsEveryVariantCompares) {
  const auto keys = PlainKeys();
  for (const auto& makeA : keys) {
    for (const auto& makeB : keys) {
      OwnedVariant a(makeA());
      OwnedVariant b(makeB());
      const PlainKey kind = PlainKeyOf(a.v);
      if (kind != PlainKeyOf(b.v) || a.v->classPtr != b.v->classPtr) continue;
      EXPECT_EQ(PlainKeysEqual(a.v, b.v, kind), VariantEqual(a.v, b.v));
    }
  }
}

// Stored under a key of another class, an entry is still found by an Int32
// or String key equal to it, and the other way round.
TEST_F(DictionaryPlainKeys, MeetKeysOfOtherClasses) {
  const struct {
    const char* name;
    std::function<RuntimeObjectHeader*()> stored;
    std::function<RuntimeObjectHeader*()> sought;
  } cases[] = {
      {"Double 7 for Int32 7", [] { return DoubleToVariant(7.0); }, [] { return Int32ToVariant(7); }},
      {"Int64 -3 for Int32 -3", [] { return Int64ToVariant(-3); }, [] { return Int32ToVariant(-3); }},
      {"Int32 -3 for Int64 -3", [] { return Int32ToVariant(-3); }, [] { return Int64ToVariant(-3); }},
      {"Int32 9 for Double 9", [] { return Int32ToVariant(9); }, [] { return DoubleToVariant(9.0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* dictionary = reinterpret_cast<DictionaryObject*>(RuntimeNewObject(RuntimeLookupDictionaryClass()));
    OwnedVariant stored(c.stored());
    OwnedVariant sought(c.sought());
    OwnedVariant value(Int32ToVariant(1));
    dictionaryValueSetter(dictionary, stored.v, value.v);
    EXPECT_TRUE(dictionaryHasKey(dictionary, sought.v));
    dictionaryValueSetter(dictionary, sought.v, value.v);
    EXPECT_EQ(dictionaryCount(dictionary, 0), 1);
    RuntimeUnlockObject(&dictionary->header);
  }
}

int32_t gOwnHashCalls = 0;

int32_t OwnHash(RuntimeObjectHeader*) {
  ++gOwnHashCalls;
  return 7;
}

// A class compiled code derives from a box class, with one operator of its
// own; classes live as long as the process, as compiled code keeps them.
RuntimeClass* BoxSubclass(BoxedKind box, const char* name, const char* method, const char* signature) {
  RuntimeClass* super = ObjectDefinitionConvert(BoxedClassDefinition(box));
  RuntimeClass* c = RuntimeNewClass(super, 1, 0, 0, 0, 0, 0);
  c->name = StringFromLiteral(name);
  c->instanceSize = super->instanceSize;
  c->methods.items[0].name = StringFromLiteral(method);
  c->methods.items[0].secondName = StringFromLiteral(signature);
  c->methods.items[0].function = reinterpret_cast<void*>(&OwnHash);
  return c;
}

// Its own hash or conversion is what compares the key, so such a key never
// takes the short way.
TEST_F(DictionaryPlainKeys, BoxSubclassesWithTheirOwnOperatorsAreNotPlain) {
  static RuntimeClass* const hashedInt32 =
      BoxSubclass(kBoxedInt32, "HashedInt32", "Operator_Hash", "Operator_Hash%i4%o<HashedInt32>");
  static RuntimeClass* const convertedInt32 =
      BoxSubclass(kBoxedInt32, "ConvertedInt32", "Operator_Convert", "Operator_Convert%i4%o<ConvertedInt32>");
  static RuntimeClass* const hashedString =
      BoxSubclass(kBoxedString, "HashedString", "Operator_Hash", "Operator_Hash%i4%o<HashedString>");
  static RuntimeClass* const convertedString =
      BoxSubclass(kBoxedString, "ConvertedString", "Operator_Convert", "Operator_Convert%s%o<ConvertedString>");
  for (RuntimeClass* c : {hashedInt32, convertedInt32, hashedString, convertedString}) {
    OwnedVariant key(RuntimeNewObject(c));
    EXPECT_EQ(PlainKeyOf(key.v), PlainKey::kNone) << BytesOf(c->name);
  }
  for (RuntimeClass* c : {hashedInt32, hashedString}) {
    SCOPED_TRACE(BytesOf(c->name));
    auto* dictionary = reinterpret_cast<DictionaryObject*>(RuntimeNewObject(RuntimeLookupDictionaryClass()));
    OwnedVariant key(RuntimeNewObject(c));
    gOwnHashCalls = 0;
    EXPECT_FALSE(dictionaryHasKey(dictionary, key.v));
    EXPECT_EQ(gOwnHashCalls, 1);
    RuntimeUnlockObject(&dictionary->header);
  }
}

// The value stored under the sought key, -1 when it is absent, as the getter,
// the lookup with a default and the key test each tell it; the class of the
// sought key is the last one asked about, so the short way is open to it.
int32_t FoundByEachWay(DictionaryObject* dictionary, RuntimeObjectHeader* sought) {
  RecordRaises raises;
  EXPECT_NE(PlainKeyOf(sought), PlainKey::kNone);
  OwnedVariant got(dictionaryValueGetter(dictionary, sought));
  std::string raised;
  for (const RaisedException& e : RecordRaises::Take()) raised += e.className + " ";
  EXPECT_EQ(raised, got.v ? "" : "KeyNotFoundException ");
  const int32_t value = got.v ? VariantToInt32(got.v) : -1;
  OwnedVariant absent(Int32ToVariant(-1));
  EXPECT_NE(PlainKeyOf(sought), PlainKey::kNone);
  OwnedVariant looked(DictionaryLookup(dictionary, sought, absent.v));
  EXPECT_EQ(VariantToInt32(looked.v), value);
  EXPECT_NE(PlainKeyOf(sought), PlainKey::kNone);
  EXPECT_EQ(dictionaryHasKey(dictionary, sought), value != -1);
  return value;
}

// An Int32 or String key is answered without the general comparison when the
// first entry of its hash decides; whatever leads its chain, it is answered
// as the general search answers.
TEST_F(DictionaryPlainKeys, ShortWayAnswersAsTheGeneralSearch) {
  // Rotating by half a word is its own inverse: this Int32 hashes as Double 7.5.
  const auto sharingHash = static_cast<int32_t>(WholeNumberHash(NumberHash(7.5)));
  using Make = std::function<RuntimeObjectHeader*()>;
  const struct {
    const char* name;
    std::vector<Make> stored;  // each stored with its position as value; the newest leads its chain
    Make sought;
    int32_t value;
  } cases[] = {
      {"Int32 found", {[] { return Int32ToVariant(5); }}, [] { return Int32ToVariant(5); }, 0},
      {"Int32 absent", {[] { return Int32ToVariant(5); }}, [] { return Int32ToVariant(6); }, -1},
      {"Double of the same value", {[] { return DoubleToVariant(7.0); }}, [] { return Int32ToVariant(7); }, 0},
      {"Double of the same hash ahead",
       {[=] { return Int32ToVariant(sharingHash); }, [] { return DoubleToVariant(7.5); }},
       [=] { return Int32ToVariant(sharingHash); },
       0},
      {"Double of the same hash alone", {[] { return DoubleToVariant(7.5); }},
       [=] { return Int32ToVariant(sharingHash); }, -1},
      {"text spelt alike", {[] { return Text("Key42"); }}, [] { return Text("Key42"); }, 0},
      {"text in another case", {[] { return Text("x"); }, [] { return Text("Key42"); }},
       [] { return Text("kEY42"); }, 1},
      {"text stored in another encoding", {[] { return Text("\xE9t\xE9", kEncodingLatin1); }},
       [] { return Text("\xC3\x89T\xC3\x89"); }, 0},
      {"text sought in another encoding", {[] { return Text("\xC3\xA9t\xC3\xA9"); }},
       [] { return Text("\xE9t\xE9", kEncodingLatin1); }, 0},
      {"ASCII text spelt alike", {[] { return Text("Key42", kEncodingASCII); }},
       [] { return Text("Key42", kEncodingASCII); }, 0},
      {"ASCII text sought in UTF-8 and another case", {[] { return Text("Key42", kEncodingASCII); }},
       [] { return Text("kEY42"); }, 0},
      {"Latin-1 text of ASCII sought in ASCII", {[] { return Text("Key42", kEncodingLatin1); }},
       [] { return Text("Key42", kEncodingASCII); }, 0},
      {"text of another length", {[] { return Text("Key42"); }}, [] { return Text("Key421"); }, -1},
      {"empty text", {[] { return Text(""); }}, [] { return Text(""); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* dictionary = reinterpret_cast<DictionaryObject*>(RuntimeNewObject(RuntimeLookupDictionaryClass()));
    for (size_t i = 0; i < c.stored.size(); ++i) {
      OwnedVariant key(c.stored[i]());
      OwnedVariant value(Int32ToVariant(static_cast<int32_t>(i)));
      dictionaryValueSetter(dictionary, key.v, value.v);
    }
    OwnedVariant sought(c.sought());
    EXPECT_EQ(FoundByEachWay(dictionary, sought.v), c.value);
    RuntimeUnlockObject(&dictionary->header);
  }
}

}  // namespace
}  // namespace kq::test
