// Free functions over string maps of unsigned values and string sets, for
// callers that hold them by pointer.
#pragma once

#include "kernel/strings/StringMap.h"
#include "kernel/strings/StringMapSet.h"

namespace kq {

using StringMapULong = StringMap<unsigned long>;
using StringMapULongIterator = StringMapIterator<unsigned long>;

StringMapULong* NewStringMapULong();  // 256 buckets
void DeleteStringMapULong(StringMapULong* map);
// Keys that differ only in ASCII letter case are one entry: inserting "ABC" after "abc" replaces
// the value and keeps the key "abc".
void StringMapULongInsert(StringMapULong* map, TULOstring key, unsigned long value);
unsigned long StringMapULongLookup(const StringMapULong* map, TULOstring key);  // 0 when absent
// The callback must not remove the entry it is given, since the walk reads that node's link
// afterwards. It returns true to go on.
bool StringMapULongForEach(const StringMapULong* map, StringMapULong::ForEachCallback callback, void* userData);
void StringMapULongRemove(StringMapULong* map, TULOstring key);

StringMapULongIterator* NewStringMapULongIterator(StringMapULong* map);
void DeleteStringMapULongIterator(StringMapULongIterator* iterator);
// Must be called before the first entry can be read, and again after a removal.
bool StringMapULongIteratorAdvance(StringMapULongIterator* iterator);
// False leaves *value untouched.
bool StringMapULongIteratorValue(const StringMapULongIterator* iterator, unsigned long* value);
// The caller releases the returned key.
TULOstring StringMapULongIteratorKey(const StringMapULongIterator* iterator);
void StringMapULongIteratorRemoveCurrent(StringMapULongIterator* iterator);

StringSet* NewStringSet();  // 256 buckets
void DeleteStringSet(StringSet* set);
void StringSetInsert(StringSet* set, TULOstring key);
bool StringSetContains(const StringSet* set, TULOstring key);
// The callback's value argument is 1 for every key.
bool StringSetForEach(const StringSet* set, StringSet::ForEachCallback callback, void* userData);
void StringSetRemove(StringSet* set, TULOstring key);

StringSetIterator* NewStringSetIterator(StringSet* set);
// Call it before or after DeleteStringSet; both orders work.
void DeleteStringSetIterator(StringSetIterator* iterator);
bool StringSetIteratorAdvance(StringSetIterator* iterator);
TULOstring StringSetIteratorKey(const StringSetIterator* iterator);
void StringSetIteratorRemoveCurrent(StringSetIterator* iterator);

}  // namespace kq
