/*
 * Checks the string-keyed hash map, the set that shares its behavior, their iterators and the
 * plain-function wrappers. Keys match without regard to ASCII case and across encodings. Entries
 * are reached in two ways: iterators follow insertion order, while ForEach goes bucket by bucket.
 * A map knows its live iterators, which lets it move them along when entries are removed and end
 * them when it is cleared or deleted.
 */
#include "kernel/strings/StringMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/strings/StringMapSet.h"
#include "kernel/strings/StringMapWrappers.h"
#include "support/AssertRecorder.h"

namespace kq {
namespace {

// A key made from C text, released at the end of the scope.
class Key {
 public:
  explicit Key(const std::string& text) : mString(StringFromLiteral(text.c_str())) {}
  // Only relabels the record; the bytes are not converted, so they must already be in the given
  // encoding.
  Key(const std::string& text, TextEncodingCode encoding) : Key(text) { mString->encoding = encoding; }
  // The destructor drops one reference, so a copy would drop it twice.
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key() { StringRelease(mString); }
  // Lets a temporary Key be passed straight to the map. It is released at the end of that
  // statement, so an entry cannot rely on the caller's reference.
  operator TULOstring() const { return mString; }

 private:
  TULOstring mString;
};

// The text of a string handed over with a reference, which is dropped.
std::string Take(TULOstring s) {
  // The bytes are copied before the release, and the length is passed so that NUL bytes survive.
  std::string text(StringCString(&s), StringLength(s));
  StringRelease(s);
  return text;
}

std::string Numbered(int i) { return "key" + std::to_string(i); }

// Walks from wherever the iterator stands, so a caller that has already advanced gets only the
// later keys.
template <typename T>
std::vector<std::string> RemainingKeys(StringMapIterator<T>& iterator) {
  std::vector<std::string> keys;
  while (iterator.Advance()) keys.push_back(Take(iterator.CurrentKey()));
  return keys;
}

std::vector<std::string> KeysInOrder(StringMap<long>& map) {
  StringMapIterator<long> iterator(&map);
  return RemainingKeys(iterator);
}

void InsertKeys(StringMap<long>& map, const std::vector<std::string>& keys) {
  long value = 0;
  // Values count from 1, so the entry at index i holds i + 1.
  for (const std::string& key : keys) map.Insert(Key(key), ++value);
}

TEST(StringMap, KeysDifferingInCaseAreOneEntryKeepingTheFirstSpelling) {
  StringMap<long> map(256);
  map.Insert(Key("Name"), 1);
  // A matching key replaces the value but leaves the stored spelling alone.
  map.Insert(Key("NAME"), 2);
  EXPECT_EQ(map.Count(), 1u);
  long value = 0;
  ASSERT_TRUE(map.Lookup(Key("name"), &value));
  EXPECT_EQ(value, 2);
  // Declared after the map and therefore destroyed first. That order matters, because a map
  // deletes the iterators still attached to it, and this one is on the stack.
  StringMapIterator<long> iterator(&map);
  ASSERT_TRUE(iterator.Advance());
  EXPECT_EQ(Take(iterator.CurrentKey()), "Name");
}

TEST(StringMap, EmptyMapFindsNothingAndRemovesSilently) {
  StringMap<long> map(256);
  long value = 7;
  EXPECT_FALSE(map.Lookup(Key("a"), &value));
  // A failed lookup leaves the caller's variable as it was.
  EXPECT_EQ(value, 7);
  EXPECT_FALSE(map.Contains(nullptr));
  map.Remove(Key("a"));
  // The callback would stop the walk with false, so a result of true shows that it was not called.
  EXPECT_TRUE(map.ForEach([](TULOstring, long, void*) { return false; }, nullptr));
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST(StringMap, NilAndEmptyKeysAreOneKeyInBucketZero) {
  StringMap<long> map(256);
  EXPECT_EQ(map.Hash(nullptr), 0u);
  map.Insert(nullptr, 5);
  EXPECT_TRUE(map.Contains(nullptr));
  map.Remove(nullptr);
  EXPECT_EQ(map.Count(), 0u);
}

TEST(StringMap, HashFoldsOnlyAsciiLettersAndTakesBytesAsSigned) {
  StringMap<long> map(256);
  EXPECT_EQ(map.Hash(Key("ab")), map.Hash(Key("AB")));
  // Each step multiplies by 31 and adds the upper-cased byte: 65 * 31 + 66 = 2081.
  EXPECT_EQ(map.Hash(Key("AB")), 65u * 31 + 66);
  // The bytes C3 and A9 count as -61 and -87, and the negative sum wraps to unsigned. Upper and
  // lower case é hash differently, since only ASCII letters are folded.
  EXPECT_EQ(map.Hash(Key("\xC3\xA9")), static_cast<uint32_t>(-61 * 31 - 87));
  EXPECT_NE(map.Hash(Key("\xC3\xA9")), map.Hash(Key("\xC3\x89")));
}

TEST(StringMap, GrowsPastThreeQuartersAndKeepsInsertionOrder) {
  StringMap<long> map(256);
  std::vector<std::string> keys;
  for (int i = 0; i < 193; ++i) keys.push_back(Numbered(i));
  // Inserts all but the last key: 192 entries are exactly three quarters of 256 and do not yet
  // cause growth. The 193rd doubles the table, and neither order nor values may change.
  InsertKeys(map, std::vector<std::string>(keys.begin(), keys.end() - 1));
  EXPECT_EQ(map.BucketCount(), 256u);
  map.Insert(Key(keys.back()), 193);
  EXPECT_EQ(map.BucketCount(), 512u);
  EXPECT_EQ(KeysInOrder(map), keys);
  long value = 0;
  for (int i = 0; i < 193; ++i) {
    ASSERT_TRUE(map.Lookup(Key(keys[i]), &value)) << keys[i];
    EXPECT_EQ(value, i + 1);
  }
}

TEST(StringMap, ResizeToZeroIsReportedAndChangesNothing) {
  StringMap<long> map(4);
  InsertKeys(map, {"a", "b"});
  // A map needs at least one bucket, so the request is reported and the table stays as it is.
  map.Resize(0);
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].sourcePath, "Universal/stringmap");
  EXPECT_EQ(test::Asserts().reports[0].line, 586);
  EXPECT_EQ(test::Asserts().reports[0].condition, "newSize > 0");
  EXPECT_EQ(map.BucketCount(), 4u);
  EXPECT_TRUE(map.Contains(Key("B")));
}

TEST(StringMap, RemoveKeepsTheOtherEntriesInOrder) {
  StringMap<long> map(2);  // small, so that chains are long
  InsertKeys(map, {"a", "b", "c", "d", "e"});
  // Takes out the newest entry, the oldest and one in the middle, then a key that is absent, so
  // each kind of unlinking is covered.
  map.Remove(Key("E"));
  map.Remove(Key("a"));
  map.Remove(Key("c"));
  map.Remove(Key("zz"));
  EXPECT_EQ(map.Count(), 2u);
  EXPECT_EQ(KeysInOrder(map), (std::vector<std::string>{"b", "d"}));
  // The newest entry was removed above, so this shows that the end of the order was moved back and
  // new entries still attach there.
  map.Insert(Key("f"), 6);
  EXPECT_EQ(KeysInOrder(map), (std::vector<std::string>{"b", "d", "f"}));
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST(StringMap, ForEachGoesInBucketOrderAndStopsWhenAsked) {
  StringMap<long> map(256);
  InsertKeys(map, {"B", "A", "C"});  // buckets 66, 65, 67
  std::vector<std::string> seen;
  // A lambda without captures converts to a function pointer, so its state travels through
  // userData. The key is only borrowed and must not be released here; returning true continues the
  // walk.
  auto collect = [](TULOstring key, long, void* userData) {
    static_cast<std::vector<std::string>*>(userData)->push_back(StringCString(&key));
    return true;
  };
  EXPECT_TRUE(map.ForEach(collect, &seen));
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C"}));
  int calls = 0;
  auto stopAtFirst = [](TULOstring, long, void* userData) {
    ++*static_cast<int*>(userData);
    return false;
  };
  EXPECT_FALSE(map.ForEach(stopAtFirst, &calls));
  EXPECT_EQ(calls, 1);
}

TEST(StringMap, KeysInAnotherEncodingAreFoundByTheirText) {
  StringMap<long> map(256);
  // The same text is E9 in Latin-1 and C3 A9 in UTF-8, so comparing or hashing the raw bytes would
  // miss it.
  map.Insert(Key("caf\xE9", kEncodingLatin1), 1);
  long value = 0;
  EXPECT_TRUE(map.Lookup(Key("CAF\xC3\xA9", kEncodingUTF8), &value));
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(map.Contains(Key("caf\xE9", kEncodingLatin1)));
  map.Remove(Key("caf\xC3\xA9", kEncodingUTF8));
  EXPECT_EQ(map.Count(), 0u);
}

struct IteratorRemovalCase {
  const char* name;
  // Receives both objects, since an entry can be removed through the map or through the iterator.
  void (*act)(StringMap<long>& map, StringMapIterator<long>& iterator);
  std::vector<std::string> visited;
};

// Each case advances once onto "a", acts, then walks on.
const IteratorRemovalCase kIteratorRemovalCases[] = {
    {"current entry through the map", [](StringMap<long>& map, StringMapIterator<long>&) { map.Remove(Key("A")); },
     {"a", "b", "c", "d"}},
    {"current entry through the iterator", [](StringMap<long>&, StringMapIterator<long>& it) { it.RemoveCurrent(); },
     {"a", "b", "c", "d"}},
    {"current then its successor",
     [](StringMap<long>& map, StringMapIterator<long>& it) {
       it.RemoveCurrent();
       // The iterator's next stop after the first removal is "b". Removing that too must move it
       // on to "c".
       map.Remove(Key("b"));
     },
     {"a", "c", "d"}},
    {"an entry further on", [](StringMap<long>& map, StringMapIterator<long>&) { map.Remove(Key("c")); },
     {"a", "b", "d"}},
    {"the last entry, then one added",
     [](StringMap<long>& map, StringMapIterator<long>&) {
       // Removes the end of the order and then extends it; the walk must still reach the new
       // entry.
       map.Remove(Key("d"));
       map.Insert(Key("e"), 5);
     },
     {"a", "b", "c", "e"}},
};

TEST(StringMapIterator, RemovingEntriesNeverSkipsOrRepeats) {
  for (const IteratorRemovalCase& c : kIteratorRemovalCases) {
    StringMap<long> map(256);
    InsertKeys(map, {"a", "b", "c", "d"});
    StringMapIterator<long> iterator(&map);
    ASSERT_TRUE(iterator.Advance());
    // The key is taken before the action, because the action may remove that entry.
    std::vector<std::string> visited{Take(iterator.CurrentKey())};
    c.act(map, iterator);
    for (const std::string& key : RemainingKeys(iterator)) visited.push_back(key);
    EXPECT_EQ(visited, c.visited) << c.name;
  }
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST(StringMapIterator, RemovingTheFirstEntryBeforeTheFirstAdvance) {
  StringMap<long> map(256);
  InsertKeys(map, {"a", "b"});
  StringMapIterator<long> iterator(&map);
  // The iterator is not on an entry yet, but "a" is where its first advance would go, so the
  // removal must redirect it to "b".
  map.Remove(Key("a"));
  EXPECT_EQ(RemainingKeys(iterator), (std::vector<std::string>{"b"}));
}

TEST(StringMapIterator, RemovingEveryEntryThroughTheIterator) {
  StringMap<long> map(256);
  InsertKeys(map, {"a", "b", "c"});
  StringMapIterator<long> iterator(&map);
  int removed = 0;
  while (iterator.Advance()) {
    // Removal leaves the iterator between entries, and the next advance goes to the successor, so
    // the loop can empty the map.
    iterator.RemoveCurrent();
    ++removed;
  }
  EXPECT_EQ(removed, 3);
  EXPECT_EQ(map.Count(), 0u);
}

TEST(StringMapIterator, ValueAndKeyOnlyWhileOnAnEntry) {
  StringMap<long> map(256);
  map.Insert(Key("a"), 9);
  StringMapIterator<long> iterator(&map);
  long value = 0;
  EXPECT_FALSE(iterator.Value(&value));
  EXPECT_EQ(iterator.CurrentKey(), nullptr);
  // Next combines Advance and Value: it moves first, then fills the variable, and returns false at
  // the end.
  EXPECT_TRUE(iterator.Next(&value));
  EXPECT_EQ(value, 9);
  EXPECT_FALSE(iterator.Next(&value));
  EXPECT_EQ(iterator.CurrentKey(), nullptr);
  EXPECT_FALSE(iterator.Advance());
  // Past the end there is no current entry, so this does nothing and the count stays 1.
  iterator.RemoveCurrent();
  EXPECT_EQ(map.Count(), 1u);
}

TEST(StringMapIterator, DeletingTheMapDeletesItsLiveIterators) {
  // Its destructor sets a flag that outlives the object, so the test can see the deletion without
  // touching freed memory.
  struct WatchedIterator : StringMapIterator<long> {
    WatchedIterator(StringMap<long>* map, bool* deleted) : StringMapIterator(map), deleted(deleted) {}
    ~WatchedIterator() override { *deleted = true; }
    bool* deleted;
  };
  bool firstDeleted = false;
  bool secondDeleted = false;
  auto* map = new StringMap<long>(256);
  InsertKeys(*map, {"a", "b"});
  // The pointer need not be kept: the iterator attaches itself to the map when constructed, and
  // deleting the map deletes it.
  new WatchedIterator(map, &firstDeleted);
  auto* second = new WatchedIterator(map, &secondDeleted);
  second->Advance();
  delete map;
  EXPECT_TRUE(firstDeleted);
  EXPECT_TRUE(secondDeleted);
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST(StringMapIterator, ClearWithALiveIteratorIsReportedAndEndsIt) {
  StringMap<long> map(256);
  InsertKeys(map, {"a", "b"});
  StringMapIterator<long> iterator(&map);
  iterator.Advance();
  // Clearing is meant for a map without iterators. With one attached it is reported, but the
  // entries still go, the iterator is at its end, and the map can be used again.
  map.Clear();
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].sourcePath, "Universal/stringmap");
  EXPECT_EQ(test::Asserts().reports[0].line, 520);
  EXPECT_EQ(test::Asserts().reports[0].condition, "NULL == mIterators");
  EXPECT_EQ(map.Count(), 0u);
  EXPECT_FALSE(iterator.Advance());
  map.Insert(Key("c"), 3);
  EXPECT_EQ(KeysInOrder(map), (std::vector<std::string>{"c"}));
}

TEST(StringMapIterator, NilMapIsReportedOnConstructionAndDestruction) {
  {
    // The inner scope makes the destructor run before the reports are counted: one comes from
    // construction and one from destruction.
    StringMapIterator<long> iterator(nullptr);
    EXPECT_FALSE(iterator.Advance());
  }
  ASSERT_EQ(test::Asserts().reports.size(), 2u);
  EXPECT_EQ(test::Asserts().reports[0].line, 619);
  EXPECT_EQ(test::Asserts().reports[0].condition, "map");
  EXPECT_EQ(test::Asserts().reports[1].line, 638);
  EXPECT_EQ(test::Asserts().reports[1].condition, "map");
}

TEST(StringSet, HoldsEachKeyOnceIgnoringCase) {
  StringSet set(256);
  set.Insert(Key("Alpha"));
  set.Insert(Key("ALPHA"));
  set.Insert(Key("beta"));
  EXPECT_EQ(set.Count(), 2u);
  EXPECT_TRUE(set.Contains(Key("alpha")));
  StringSetIterator iterator(&set);
  // Next advances and returns the key with a reference, which Take drops; null marks the end.
  EXPECT_EQ(Take(iterator.Next()), "Alpha");
  iterator.RemoveCurrent();
  EXPECT_EQ(Take(iterator.Next()), "beta");
  EXPECT_EQ(iterator.Next(), nullptr);
  EXPECT_FALSE(set.Contains(Key("alpha")));
}

TEST(StringSet, IteratorOutlivingItsSetAnswersAsAtTheEnd) {
  auto* set = new StringSet(256);
  set->Insert(Key("a"));
  StringSetIterator iterator(set);
  ASSERT_TRUE(iterator.Advance());
  // Unlike a map, a set does not delete its iterators, so this one may live on the stack and
  // outlast it. Afterwards it has no entries to give.
  delete set;
  EXPECT_FALSE(iterator.Advance());
  EXPECT_EQ(iterator.CurrentKey(), nullptr);
  iterator.RemoveCurrent();
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST(StringMapWrappers, MapOfUnsignedValues) {
  StringMapULong* map = NewStringMapULong();
  EXPECT_EQ(map->BucketCount(), 256u);
  StringMapULongInsert(map, Key("one"), 1);
  StringMapULongInsert(map, Key("two"), 2);
  EXPECT_EQ(StringMapULongLookup(map, Key("TWO")), 2u);
  // An absent key gives 0, which cannot be told from a stored 0.
  EXPECT_EQ(StringMapULongLookup(map, Key("three")), 0u);
  StringMapULongIterator* iterator = NewStringMapULongIterator(map);
  unsigned long value = 0;
  ASSERT_TRUE(StringMapULongIteratorAdvance(iterator));
  ASSERT_TRUE(StringMapULongIteratorValue(iterator, &value));
  EXPECT_EQ(value, 1u);
  EXPECT_EQ(Take(StringMapULongIteratorKey(iterator)), "one");
  StringMapULongIteratorRemoveCurrent(iterator);
  // The iterator must go before the map, which would otherwise delete it itself.
  DeleteStringMapULongIterator(iterator);
  StringMapULongRemove(map, Key("two"));
  // Both entries are gone by now, so a callback that returns false is not reached and the result
  // is true.
  EXPECT_TRUE(StringMapULongForEach(map, [](TULOstring, unsigned long, void*) { return false; }, nullptr));
  DeleteStringMapULong(map);
}

TEST(StringMapWrappers, SetOfStrings) {
  StringSet* set = NewStringSet();
  StringSetInsert(set, Key("x"));
  StringSetInsert(set, Key("y"));
  EXPECT_TRUE(StringSetContains(set, Key("X")));
  StringSetRemove(set, Key("x"));
  StringSetIterator* iterator = NewStringSetIterator(set);
  ASSERT_TRUE(StringSetIteratorAdvance(iterator));
  EXPECT_EQ(Take(StringSetIteratorKey(iterator)), "y");
  // Removes the last key, so the advance below fails and the ForEach afterwards has nothing to
  // visit.
  StringSetIteratorRemoveCurrent(iterator);
  EXPECT_FALSE(StringSetIteratorAdvance(iterator));
  DeleteStringSetIterator(iterator);
  EXPECT_TRUE(StringSetForEach(set, [](TULOstring, unsigned char, void*) { return false; }, nullptr));
  DeleteStringSet(set);
}

}  // namespace
}  // namespace kq
