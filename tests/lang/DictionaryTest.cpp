/*
 * Exercises the dictionary through its runtime functions: which keys count as one, where entries
 * stand after removals, how the bin count grows, and what is raised on bad input. OwnedDictionary
 * holds one dictionary per test and releases the variants handed to it, while the fixture records
 * raised exceptions so that a test can compare their names. Later tests build key classes with
 * their own Operator_Hash, steered or observed through globals, to see what happens while a key is
 * being hashed. The reference count of a shared string shows whether keys and values are let go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "kernel/objects/RuntimeClass.h"
#include "lang/Dictionary.h"
#include "lang/VariantConvert.h"
#include "lang/VariantTestSupport.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"

namespace kq::test {
namespace {

// The caller owns the variant returned. Most tests pass it straight to Set or Get, which release
// it.
RuntimeObjectHeader* Text(const std::string& text, TextEncodingCode encoding = kEncodingUTF8) {
  OwnedString s(MakeString(text, encoding));
  return StringToVariant(s.s);
}

// Copying is forbidden because the destructor gives back one reference, and two copies would give
// back the same one twice.
struct OwnedDictionary {
  DictionaryObject* d = reinterpret_cast<DictionaryObject*>(RuntimeNewObject(RuntimeLookupDictionaryClass()));
  OwnedDictionary() = default;
  OwnedDictionary(const OwnedDictionary&) = delete;
  OwnedDictionary& operator=(const OwnedDictionary&) = delete;
  ~OwnedDictionary() { RuntimeUnlockObject(&d->header); }

  // Takes over both references and drops them once the setter returns, so callers can pass freshly
  // made variants inline; nullptr stands for nil. What stays stored is held by the dictionary's
  // own references.
  void Set(RuntimeObjectHeader* key, RuntimeObjectHeader* value) {
    OwnedVariant k(key);
    OwnedVariant v(value);
    dictionaryValueSetter(d, k.v, v.v);
  }
  // A stored nil and an absent key both come back as "nil". Only the absent key raises
  // KeyNotFoundException, so a following check of Raised tells them apart.
  std::string Get(RuntimeObjectHeader* key) {
    OwnedVariant k(key);
    OwnedVariant v(dictionaryValueGetter(d, k.v));
    OwnedString text(VariantToString(v.v));
    return v.v ? BytesOf(text.s) : "nil";
  }
  int32_t Count() { return dictionaryCount(d, 0); }
  int32_t Bins() { return dictionaryGetBins(d, 0); }
  std::string KeyText(uint32_t index) {
    OwnedVariant key(dictionaryKey(d, index));
    OwnedString text(VariantToString(key.v));
    return BytesOf(text.s);
  }
};

class Dictionary : public VariantFixture {
 protected:
  RecordRaises raises;

  // Joins the names in the order they were raised. Taking them empties the record, so each call
  // reports only what was raised since the one before.
  std::string Raised() {
    std::string names;
    for (const RaisedException& e : RecordRaises::Take()) names += (names.empty() ? "" : ",") + e.className;
    return names;
  }
};

TEST_F(Dictionary, ClassAndConstructedState) {
  RuntimeClass* c = RuntimeLookupDictionaryClass();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(std::string(StringCStringConst(&c->name)), "Dictionary");
  EXPECT_EQ(c->instanceSize, 56u);
  OwnedDictionary dictionary;
  EXPECT_EQ(dictionary.Count(), 0);
  EXPECT_EQ(dictionary.Bins(), 61);
  // The grow step is a quarter of the bin count rounded down: 61 / 4 gives 15 here, and 127 / 4
  // gives 31 after the first growth.
  EXPECT_EQ(dictionary.d->entries.mGrowStep, 15u);
  EXPECT_EQ(dictionary.d->binsFixed, 0);
}

// Each pair names one entry: the second key finds what the first stored.
TEST_F(Dictionary, KeysThatAreOneEntry) {
  const struct {
    const char* name;
    std::function<RuntimeObjectHeader*()> first;
    std::function<RuntimeObjectHeader*()> second;
  } cases[] = {
      {"1 and 1.0", [] { return Int32ToVariant(1); }, [] { return DoubleToVariant(1.0); }},
      {"Int32 -1 and Int64 -1", [] { return Int32ToVariant(-1); }, [] { return Int64ToVariant(-1); }},
      {"Name and NAME", [] { return Text("Name"); }, [] { return Text("NAME"); }},
      {"e-acute and E-acute", [] { return Text("\xC3\xA9"); }, [] { return Text("\xC3\x89"); }},
      {"nil and nil", [] { return nullptr; }, [] { return nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OwnedDictionary dictionary;
    // Each call of first or second makes a new variant, so apart from nil the keys can match only
    // by value, not by being the same object.
    dictionary.Set(c.first(), Text("one"));
    dictionary.Set(c.second(), Text("two"));
    EXPECT_EQ(dictionary.Count(), 1);
    EXPECT_EQ(dictionary.Get(c.first()), "two");
  }
  EXPECT_EQ(Raised(), "");
}

// Each pair would merge under a careless comparison. The texts with a zero byte differ only after
// it, the text "1" is not the number 1, and 1 << 32 has the same low 32 bits as 0. The Int32 0
// sought below finds the entry stored under the Int64 0, hence "6".
TEST_F(Dictionary, KeysThatStayApart) {
  OwnedDictionary dictionary;
  dictionary.Set(Text(std::string("a\0b", 3), kEncodingUnspecified), Int32ToVariant(1));
  dictionary.Set(Text(std::string("a\0c", 3), kEncodingUnspecified), Int32ToVariant(2));
  dictionary.Set(Text("1"), Int32ToVariant(3));
  dictionary.Set(Int32ToVariant(1), Int32ToVariant(4));
  dictionary.Set(Int64ToVariant(1ll << 32), Int32ToVariant(5));
  dictionary.Set(Int64ToVariant(0), Int32ToVariant(6));
  EXPECT_EQ(dictionary.Count(), 6);
  EXPECT_EQ(dictionary.Get(Text(std::string("a\0c", 3), kEncodingUnspecified)), "2");
  EXPECT_EQ(dictionary.Get(Int32ToVariant(0)), "6");
  EXPECT_EQ(Raised(), "");
}

TEST_F(Dictionary, PositionsAfterRemovalAndReplacement) {
  OwnedDictionary dictionary;
  for (const char* key : {"a", "b", "c"}) dictionary.Set(Text(key), Text(key));
  // Storing under a present key swaps the value and keeps the position, so "b" remains at 1.
  dictionary.Set(Text("b"), Text("B"));
  EXPECT_EQ(dictionary.Count(), 3);
  EXPECT_EQ(dictionary.KeyText(1), "b");
  OwnedVariant a(Text("a"));
  // Removal moves the last entry into the gap instead of shifting the rest: a, b, c becomes c, b.
  dictionaryRemove(dictionary.d, a.v);
  EXPECT_EQ(dictionary.Count(), 2);
  EXPECT_EQ(dictionary.KeyText(0), "c");
  EXPECT_EQ(dictionary.KeyText(1), "b");
  OwnedVariant value(dictionaryValueByIndex(dictionary.d, 1));
  EXPECT_EQ(BytesOf(OwnedString(VariantToString(value.v)).s), "B");
  EXPECT_EQ(Raised(), "");
}

TEST_F(Dictionary, AbsentKeysAndBadPositions) {
  OwnedDictionary dictionary;
  // The key is present with a nil value, so dictionaryHasKey must go by the entry and not by its
  // value.
  dictionary.Set(Int32ToVariant(1), nullptr);
  OwnedVariant absent(Int32ToVariant(2));
  OwnedVariant present(Int32ToVariant(1));
  EXPECT_EQ(dictionaryValueGetter(dictionary.d, absent.v), nullptr);
  EXPECT_EQ(Raised(), "KeyNotFoundException");
  dictionaryRemove(dictionary.d, absent.v);
  EXPECT_EQ(Raised(), "KeyNotFoundException");
  // Unlike the getter, the lookup with a default raises nothing for an absent key, even when that
  // default is nil.
  EXPECT_EQ(DictionaryLookup(dictionary.d, absent.v, nullptr), nullptr);
  EXPECT_TRUE(dictionaryHasKey(dictionary.d, present.v));
  EXPECT_FALSE(dictionaryHasKey(dictionary.d, absent.v));
  EXPECT_EQ(Raised(), "");
  OwnedVariant fallback(Text("fallback"));
  OwnedVariant found(DictionaryLookup(dictionary.d, absent.v, fallback.v));
  EXPECT_EQ(found.v, fallback.v);
  EXPECT_EQ(dictionaryKey(dictionary.d, 1), nullptr);
  // The position is unsigned, so -1 arrives as 4294967295 and is refused as past the end.
  EXPECT_EQ(dictionaryValueByIndex(dictionary.d, static_cast<uint32_t>(-1)), nullptr);
  EXPECT_EQ(Raised(), "OutOfBoundsException,OutOfBoundsException");
}

// Each of the five calls raises once and still returns an empty answer: nothing, nil, false, 0 and
// nil.
TEST_F(Dictionary, NilDictionaryRaises) {
  OwnedVariant key(Int32ToVariant(1));
  dictionaryValueSetter(nullptr, key.v, key.v);
  EXPECT_EQ(dictionaryValueGetter(nullptr, key.v), nullptr);
  EXPECT_FALSE(dictionaryHasKey(nullptr, key.v));
  EXPECT_EQ(dictionaryCount(nullptr, 0), 0);
  EXPECT_EQ(dictionaryKeys(nullptr), nullptr);
  EXPECT_EQ(Raised(), "NilObjectException,NilObjectException,NilObjectException,NilObjectException,NilObjectException");
}

TEST_F(Dictionary, AutomaticAndFixedBinCounts) {
  OwnedDictionary dictionary;
  for (int32_t i = 0; i < 46; ++i) dictionary.Set(Int32ToVariant(i), nullptr);
  EXPECT_EQ(dictionary.Bins(), 61);
  // The count has to pass 46 before 61 bins are too few; the 47th entry brings the next size.
  dictionary.Set(Int32ToVariant(46), nullptr);
  EXPECT_EQ(dictionary.Bins(), 127);
  EXPECT_EQ(dictionary.d->entries.mGrowStep, 31u);
  // A bin count set by hand is fixed, so the 153 keys added next do not change it.
  dictionarySetBins(dictionary.d, 0, 10);
  for (int32_t i = 47; i < 200; ++i) dictionary.Set(Int32ToVariant(i), nullptr);
  EXPECT_EQ(dictionary.Bins(), 10);
  // The value is nil either way. That the key was found shows in the next check of Raised, which
  // would otherwise list a KeyNotFoundException too.
  EXPECT_EQ(dictionary.Get(Int32ToVariant(150)), "nil");
  // Zero hands the choice back to the dictionary, which sizes itself at once for its 200 entries.
  dictionarySetBins(dictionary.d, 0, 0);
  EXPECT_EQ(dictionary.Bins(), 509);
  // A size that cannot be allocated must leave everything as it was: the old bins, the automatic
  // mode and the entries.
  dictionarySetBins(dictionary.d, 0, 0x7FFFFFFF);
  EXPECT_EQ(Raised(), "OutOfMemoryException");
  EXPECT_EQ(dictionary.Bins(), 509);
  EXPECT_EQ(dictionary.d->binsFixed, 0);
  EXPECT_EQ(dictionary.Get(Int32ToVariant(199)), "nil");
  EXPECT_EQ(dictionary.Count(), 200);
}

// Far more keys than bins, fixed and automatic: every key is found, positions
// follow the removals, and BinCount stays what the program chose or the size list gives.
TEST_F(Dictionary, ManyKeysOverFewBins) {
  OwnedDictionary dictionary;
  dictionarySetBins(dictionary.d, 0, 10);
  // Mirrors the expected order of the entries as texts, so that positions can be compared after
  // many removals.
  std::vector<std::string> positions;
  for (int32_t i = 0; i < 3000; ++i) {
    positions.push_back(std::to_string(i * 7919));
    // Odd numbers become text keys and even ones Int32 keys. The largest product, 2999 * 7919 =
    // 23749081, fits an int32_t.
    dictionary.Set(i % 2 ? Text(positions.back()) : Int32ToVariant(i * 7919), Int32ToVariant(i));
  }
  EXPECT_EQ(dictionary.Bins(), 10);
  for (int32_t i = 0; i < 3000; i += 3) {
    OwnedVariant key(i % 2 ? Text(std::to_string(i * 7919)) : Int32ToVariant(i * 7919));
    dictionaryRemove(dictionary.d, key.v);
    const auto at = std::find(positions.begin(), positions.end(), std::to_string(i * 7919)) - positions.begin();
    // Repeats the dictionary's own move of the last entry into the gap. When the removed entry is
    // itself the last, it is assigned to itself and then popped.
    positions[at] = positions.back();
    positions.pop_back();
  }
  // The fixed pass has to come first, since the second one rebuilds the same 2000 entries into
  // automatic bins.
  for (int32_t automatic : {0, 1}) {
    if (automatic) dictionarySetBins(dictionary.d, 0, 0);
    EXPECT_EQ(dictionary.Bins(), automatic ? 4093 : 10);
    ASSERT_EQ(dictionary.Count(), 2000);
    for (int32_t i = 0; i < 3000; ++i) {
      const std::string expected = i % 3 == 0 ? "nil" : std::to_string(i);
      OwnedVariant key(i % 2 ? Text(std::to_string(i * 7919)) : Int32ToVariant(i * 7919));
      OwnedVariant value(DictionaryLookup(dictionary.d, key.v, nullptr));
      ASSERT_EQ(value.v ? std::to_string(VariantToInt32(value.v)) : "nil", expected) << i;
    }
    for (uint32_t index = 0; index < positions.size(); index += 97) EXPECT_EQ(dictionary.KeyText(index), positions[index]);
  }
  EXPECT_EQ(Raised(), "");
}

TEST_F(Dictionary, KeysValuesAndClear) {
  OwnedDictionary dictionary;
  {
    Array* keys = dictionaryKeys(dictionary.d);
    // An empty dictionary still gives an array, with an upper bound of -1, and it has to be
    // unlocked like any other.
    EXPECT_EQ(RuntimeUBound(keys), -1);
    RuntimeUnlockArray(keys);
  }
  dictionary.Set(Text("x"), Int32ToVariant(10));
  dictionary.Set(Text("y"), nullptr);
  Array* keys = dictionaryKeys(dictionary.d);
  Array* values = dictionaryValues(dictionary.d);
  ASSERT_EQ(RuntimeUBound(keys), 1);
  auto** keySlots = static_cast<RuntimeObjectHeader**>(keys->buffer);
  // The slots are borrowed from the arrays, so they may be read only until the arrays are unlocked
  // at the end.
  auto** valueSlots = static_cast<RuntimeObjectHeader**>(values->buffer);
  EXPECT_EQ(BytesOf(OwnedString(VariantToString(keySlots[1])).s), "y");
  EXPECT_EQ(VariantToInt32(valueSlots[0]), 10);
  EXPECT_EQ(valueSlots[1], nullptr);
  dictionaryRemoveAll(dictionary.d);
  EXPECT_EQ(dictionary.Count(), 0);
  EXPECT_EQ(dictionary.Bins(), 61);
  // The arrays keep their own references.
  EXPECT_EQ(BytesOf(OwnedString(VariantToString(keySlots[0])).s), "x");
  RuntimeUnlockArray(keys);
  RuntimeUnlockArray(values);
  EXPECT_EQ(Raised(), "");
}

// A key class of the application whose Operator_Hash does what the test asks.
DictionaryObject* gEditedDictionary = nullptr;
// Tells KeyHash what to do during the next hashing. It has to be set before the dictionary call
// that hashes the key.
enum class HashAction { kNothing, kEdit, kRaise } gHashAction = HashAction::kNothing;

// Under kEdit the set, the clearing and the new bin count are each refused with a
// RuntimeException, because the dictionary is in the middle of hashing; counting is still
// answered. The hash itself is the same 7 in each case.
int32_t KeyHash(RuntimeObjectHeader*) {
  if (gHashAction == HashAction::kEdit) {
    OwnedVariant key(Int32ToVariant(99));
    dictionaryValueSetter(gEditedDictionary, key.v, key.v);
    dictionaryRemoveAll(gEditedDictionary);
    dictionarySetBins(gEditedDictionary, 0, 7);
    EXPECT_EQ(dictionaryCount(gEditedDictionary, 0), 1) << "reads are allowed";
  } else if (gHashAction == HashAction::kRaise) {
    RaiseNilObjectException();
  }
  return 7;
}

// An application key class named name whose Operator_Hash is hash.
RuntimeClass* HashedKeyClass(const char* name, int32_t (*hash)(RuntimeObjectHeader*)) {
  // The class has no super class and one method slot, which is filled below. For the name
  // HashedKey the second name becomes "Operator_Hash%i4%o<HashedKey>".
  RuntimeClass* made = RuntimeNewClass(nullptr, 1, 0, 0, 0, 0, 0);
  made->name = StringFromLiteral(name);
  made->instanceSize = kObjectHeaderSize;
  made->methods.items[0].name = StringFromLiteral("Operator_Hash");
  made->methods.items[0].secondName = StringFromLiteral((std::string("Operator_Hash%i4%o<") + name + ">").c_str());
  made->methods.items[0].function = reinterpret_cast<void*>(hash);
  return made;
}

RuntimeClass* KeyClass() {
  // Made on the first call and kept for the whole process, so repeated calls share one class.
  static RuntimeClass* c = HashedKeyClass("HashedKey", &KeyHash);
  return c;
}

TEST_F(Dictionary, KeyWhoseHashEditsOrRaisesChangesNothing) {
  OwnedDictionary dictionary;
  gEditedDictionary = dictionary.d;
  dictionary.Set(Int32ToVariant(1), Int32ToVariant(1));
  OwnedVariant key(RuntimeNewObject(KeyClass()));
  OwnedVariant value(Int32ToVariant(5));

  gHashAction = HashAction::kEdit;
  // The three exceptions come from the edits inside KeyHash. The outer set is dropped as well,
  // although the hash returns a value, which is why the count is still 1 below.
  dictionaryValueSetter(dictionary.d, key.v, value.v);
  EXPECT_EQ(Raised(), "RuntimeException,RuntimeException,RuntimeException");
  gHashAction = HashAction::kRaise;
  dictionaryValueSetter(dictionary.d, key.v, value.v);
  EXPECT_FALSE(dictionaryHasKey(dictionary.d, key.v));
  dictionaryRemove(dictionary.d, key.v);
  EXPECT_EQ(Raised(), "NilObjectException,NilObjectException,NilObjectException");
  EXPECT_EQ(dictionary.Count(), 1);
  EXPECT_EQ(dictionary.Bins(), 61);
  // If busy stayed raised after a failed hash, the dictionary would refuse the set that follows.
  EXPECT_EQ(dictionary.d->busy, 0);

  gHashAction = HashAction::kNothing;
  dictionaryValueSetter(dictionary.d, key.v, value.v);
  EXPECT_EQ(dictionary.Count(), 2);
  EXPECT_TRUE(dictionaryHasKey(dictionary.d, key.v));
  EXPECT_EQ(Raised(), "");
  // The dictionary ends with this test, so the global must not go on pointing at it.
  gEditedDictionary = nullptr;
}

// A key class of the application whose Operator_Hash notes each key it hashes.
std::vector<RuntimeObjectHeader*> gHashedKeys;

// Notes the bare pointers without taking references; they serve only to compare identity and order
// while the test holds the keys.
int32_t NotedHash(RuntimeObjectHeader* key) {
  gHashedKeys.push_back(key);
  return 7;
}

RuntimeClass* NotedKeyClass() {
  static RuntimeClass* c = HashedKeyClass("NotedKey", &NotedHash);
  return c;
}

// Keys of one hash are compared newest first, however many other keys join
// them; a new bin count lines them up by position, last position first. An
// Int32 key of that hash meets each as an unrelated value, hashing it.
TEST_F(Dictionary, KeysOfOneHashAreComparedInChainOrder) {
  OwnedDictionary dictionary;
  dictionarySetBins(dictionary.d, 0, 10);
  OwnedVariant first(RuntimeNewObject(NotedKeyClass()));
  OwnedVariant second(RuntimeNewObject(NotedKeyClass()));
  OwnedVariant third(RuntimeNewObject(NotedKeyClass()));
  for (RuntimeObjectHeader* key : {first.v, second.v, third.v}) dictionaryValueSetter(dictionary.d, key, nullptr);
  // The last key, third, moves to position 0 and second stays at 1. Chain order and position order
  // now differ, which lets the two checks below tell them apart.
  dictionaryRemove(dictionary.d, first.v);
  OwnedVariant atFirstPosition(dictionaryKey(dictionary.d, 0));
  ASSERT_EQ(atFirstPosition.v, third.v);
  for (int32_t i = 0; i < 500; ++i) dictionary.Set(Int32ToVariant(i), nullptr);
  // The hash of an Int32 swaps its 16-bit halves, so 7 << 16, or 0x00070000, hashes to 7 like the
  // noted keys.
  OwnedVariant sameHash(Int32ToVariant(7 << 16));
  const auto comparedKeys = [&] {
    // Storing, removing and rebuilding may hash the keys too, so the notes are emptied just before
    // the lookup.
    gHashedKeys.clear();
    EXPECT_FALSE(dictionaryHasKey(dictionary.d, sameHash.v));
    return gHashedKeys;
  };
  EXPECT_EQ(comparedKeys(), (std::vector<RuntimeObjectHeader*>{third.v, second.v}));
  dictionarySetBins(dictionary.d, 0, 0);
  EXPECT_EQ(comparedKeys(), (std::vector<RuntimeObjectHeader*>{second.v, third.v}));
  EXPECT_EQ(Raised(), "");
}

// Keys and values whose texts are given back when the dictionary lets them go.
TEST_F(Dictionary, TextReferencesAreGivenBack) {
  OwnedString text(MakeString("held text", kEncodingUTF8));
  {
    // The inner scope destroys the dictionary before the final count is read. The steps cover
    // replacement, removal and clearing, and the entry under 4 is left for the destructor to
    // release.
    OwnedDictionary dictionary;
    dictionary.Set(StringToVariant(text.s), StringToVariant(text.s));
    dictionary.Set(StringToVariant(text.s), StringToVariant(text.s));
    dictionary.Set(Int32ToVariant(2), StringToVariant(text.s));
    OwnedVariant two(Int32ToVariant(2));
    dictionaryRemove(dictionary.d, two.v);
    dictionary.Set(Int32ToVariant(3), StringToVariant(text.s));
    dictionaryRemoveAll(dictionary.d);
    dictionary.Set(Int32ToVariant(4), StringToVariant(text.s));
    EXPECT_GT(text.s->count, 1u);
  }
  EXPECT_EQ(text.s->count, 1u);
}

TEST_F(Dictionary, PlatformStringKeyRaisesAndLeavesTheDictionary) {
  OwnedDictionary dictionary;
  dictionary.Set(Int32ToVariant(1), nullptr);
  // The key cannot be hashed, so the whole set is given up and no half-made entry is left behind.
  dictionary.Set(CFStringRefToVariant(3), Int32ToVariant(1));
  EXPECT_EQ(Raised(), "UnsupportedFormatException");
  EXPECT_EQ(dictionary.Count(), 1);
}

}  // namespace
}  // namespace kq::test
