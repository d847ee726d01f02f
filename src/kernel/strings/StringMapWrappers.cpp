/*
 * Forwards plain function calls to string maps, string sets and their iterators, which are created
 * and deleted here with new and delete. The functions keep no state and test no pointer, so a map,
 * set or iterator passed in must be live, except that the delete functions accept null.
 */
#include "kernel/strings/StringMapWrappers.h"

namespace kq {
namespace {

// Only a starting size: a map doubles its buckets when its count passes three quarters, here at
// the 193rd entry (256 * 3 / 4 = 192).
constexpr uint32_t kRuntimeMapBuckets = 256;

}  // namespace

StringMapULong* NewStringMapULong() { return new StringMapULong(kRuntimeMapBuckets); }

// Also deletes the map's live iterators, so their pointers must not be used or deleted afterwards.
void DeleteStringMapULong(StringMapULong* map) { delete map; }

void StringMapULongInsert(StringMapULong* map, TULOstring key, unsigned long value) { map->Insert(key, value); }

unsigned long StringMapULongLookup(const StringMapULong* map, TULOstring key) {
  unsigned long value = 0;
  // A stored 0 and an absent key give the same answer.
  return map->Lookup(key, &value) ? value : 0;
}

bool StringMapULongForEach(const StringMapULong* map, StringMapULong::ForEachCallback callback, void* userData) {
  return map->ForEach(callback, userData);
}

void StringMapULongRemove(StringMapULong* map, TULOstring key) { map->Remove(key); }

StringMapULongIterator* NewStringMapULongIterator(StringMapULong* map) { return new StringMapULongIterator(map); }

void DeleteStringMapULongIterator(StringMapULongIterator* iterator) { delete iterator; }

bool StringMapULongIteratorAdvance(StringMapULongIterator* iterator) { return iterator->Advance(); }

bool StringMapULongIteratorValue(const StringMapULongIterator* iterator, unsigned long* value) {
  return iterator->Value(value);
}

TULOstring StringMapULongIteratorKey(const StringMapULongIterator* iterator) { return iterator->CurrentKey(); }

// Steps to the successor before removing, so the next advance yields that entry and skips nothing.
void StringMapULongIteratorRemoveCurrent(StringMapULongIterator* iterator) { iterator->RemoveCurrent(); }

StringSet* NewStringSet() { return new StringSet(kRuntimeMapBuckets); }

void DeleteStringSet(StringSet* set) { delete set; }

void StringSetInsert(StringSet* set, TULOstring key) { set->Insert(key); }

bool StringSetContains(const StringSet* set, TULOstring key) { return set->Contains(key); }

bool StringSetForEach(const StringSet* set, StringSet::ForEachCallback callback, void* userData) {
  return set->ForEach(callback, userData);
}

void StringSetRemove(StringSet* set, TULOstring key) { set->Remove(key); }

StringSetIterator* NewStringSetIterator(StringSet* set) { return new StringSetIterator(set); }

// Still needed after the set is gone: deleting a set frees only the inner map iterator, not this
// object.
void DeleteStringSetIterator(StringSetIterator* iterator) { delete iterator; }

bool StringSetIteratorAdvance(StringSetIterator* iterator) { return iterator->Advance(); }

TULOstring StringSetIteratorKey(const StringSetIterator* iterator) { return iterator->CurrentKey(); }

void StringSetIteratorRemoveCurrent(StringSetIterator* iterator) { iterator->RemoveCurrent(); }

}  // namespace kq
