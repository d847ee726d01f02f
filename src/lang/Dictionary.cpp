// The Dictionary's table. Application code (a key's Operator_Hash or
// Operator_Compare, an object's destructor) runs only while the table is
// intact: keys are hashed and compared before anything is changed, and
// references are given up after the change is complete.
#include "lang/Dictionary.h"

#include <cstdint>
#include <utility>

#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "lang/DictionaryEntryPool.h"
#include "lang/DictionaryPlainKeys.h"
#include "lang/VariantOperators.h"

namespace kq {
namespace {

using Entries = SimpleVector<DictionaryEntry*>;

const char kSourcePath[] = "../Common/Dictionary";

constexpr uint32_t kBinSizes[] = {61, 127, 251, 509, 1021, 2039, 4093, 8191, 16381, 32749};
constexpr uint32_t kLargestBinSize = 65521;
constexpr uint32_t kInitialGrowStep = 15;
constexpr uint32_t kLargestGrowStep = 1024;

class BusyScope {
 public:
  explicit BusyScope(DictionaryObject* dictionary) : mDictionary(dictionary) { mDictionary->busy = 1; }
  ~BusyScope() { mDictionary->busy = 0; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  DictionaryObject* mDictionary;
};

bool Usable(DictionaryObject* dictionary) {
  if (dictionary) return true;
  RaiseNilObjectException();
  return false;
}

// A change asked for while the dictionary is in the middle of one.
bool Changeable(DictionaryObject* dictionary) {
  if (!Usable(dictionary)) return false;
  if (!dictionary->busy) return true;
  TULOstring message = StringFromLiteral("The Dictionary was changed while it was being changed");
  RaiseNewExceptionWithMessage(RuntimeExceptionClassDefinition(), message, 0);
  StringRelease(message);
  return false;
}

void RaiseOutOfMemory() { RaiseNewExceptionOfDefinition(OutOfMemoryExceptionClassDefinition()); }

void RaiseKeyNotFound() { RaiseNewExceptionOfDefinition(KeyNotFoundExceptionClassDefinition()); }

uint32_t AutomaticBinCount(uint32_t count) {
  const uint32_t wanted = count * 4 / 3;
  for (uint32_t size : kBinSizes) {
    if (size >= wanted) return size;
  }
  return kLargestBinSize;
}

uint32_t GrowStepFor(uint32_t binCount) { return binCount / 4 < kLargestGrowStep ? binCount / 4 : kLargestGrowStep; }

// At most 64 MB of chain heads.
constexpr uint64_t kMostHeads = uint64_t(1) << 24;
static_assert(kMostHeads <= UINT32_MAX, "a head count fits a word");

uint64_t HeadCount(uint32_t binCount, uint8_t spread) { return uint64_t(binCount) << spread; }

// Heads made by NewHeads number at most a quarter of 2^32, so the count fits a word.
uint32_t HeadsOf(const DictionaryObject* dictionary) { return dictionary->binCount << dictionary->binSpread; }

// Fibonacci hashing's multiplier: odd, so no two hashes become one.
constexpr uint32_t kHashScatter = 0x9E3779B9u;

// The hash, scattered over all 32 bits, scaled to the head count: a
// multiplication where a remainder would divide, which i386 code run under
// emulation pays dearly for. Keys of one hash still share a chain.
uint32_t HeadIndex(uint32_t hash, uint32_t headCount) {
  return static_cast<uint32_t>((uint64_t(hash * kHashScatter) * headCount) >> 32);
}

DictionaryEntry*& BinOf(DictionaryObject* dictionary, uint32_t hash) {
  return dictionary->bins[HeadIndex(hash, HeadsOf(dictionary))];
}

DictionaryEntry** NewHeads(uint32_t binCount, uint8_t spread) {
  const uint64_t heads = HeadCount(binCount, spread);
  if (heads > UINT32_MAX / sizeof(DictionaryEntry*)) return nullptr;
  return NewHeadsWithPool(static_cast<uint32_t>(heads));
}

// The pool moves to the new heads. Every entry, in position order, goes to
// the head of its chain in them.
void Relink(DictionaryObject* dictionary, DictionaryEntry** bins, uint32_t binCount, uint8_t spread) {
  if (dictionary->bins) {
    *PoolOf(bins) = *PoolOf(dictionary->bins);
    FreeHeadsBlock(dictionary->bins);
  }
  dictionary->bins = bins;
  dictionary->binCount = binCount;
  dictionary->binSpread = spread;
  Entries& entries = dictionary->entries;
  for (uint32_t i = 0; i < entries.Count(); ++i) {
    DictionaryEntry* entry = entries[i];
    DictionaryEntry*& bin = BinOf(dictionary, entry->hash);
    entry->next = bin;
    bin = entry;
  }
}

DictionaryEntry* Reversed(DictionaryEntry* chain) {
  DictionaryEntry* reversed = nullptr;
  while (chain) {
    DictionaryEntry* next = chain->next;
    chain->next = reversed;
    reversed = chain;
    chain = next;
  }
  return reversed;
}

// The pool moves to the new heads. Each chain is taken last entry first onto
// the fronts of the new chains, so entries of one hash keep their order and
// are compared as they were over the old heads.
void MoveChains(DictionaryObject* dictionary, DictionaryEntry** bins, uint8_t spread) {
  DictionaryEntry** old = dictionary->bins;
  const uint32_t oldCount = HeadsOf(dictionary);
  *PoolOf(bins) = *PoolOf(old);
  dictionary->bins = bins;
  dictionary->binSpread = spread;
  const uint32_t headCount = HeadsOf(dictionary);
  for (uint32_t i = 0; i < oldCount; ++i) {
    for (DictionaryEntry* entry = Reversed(old[i]); entry;) {
      DictionaryEntry* next = entry->next;
      DictionaryEntry*& head = bins[HeadIndex(entry->hash, headCount)];
      entry->next = head;
      head = entry;
      entry = next;
    }
  }
  FreeHeadsBlock(old);
}

// Heads fill until there is one an entry, not three quarters of one: a lookup reads a head and then the entry,
// and heads a quarter as many stay in the caches and the address translations more often, which scattered
// lookups gain more from than they lose to the entries passed over in longer chains.
bool Crowded(const DictionaryObject* dictionary, uint8_t spread) {
  return HeadCount(dictionary->binCount, spread) < dictionary->entries.Count();
}

// Twice the heads of this spread stay within the ceiling.
bool CanSpreadFurther(const DictionaryObject* dictionary, uint8_t spread) {
  return HeadCount(dictionary->binCount, spread + 1) <= kMostHeads;
}

// More heads once the entries outnumber them, and then twice as many again:
// moving the chains reads every entry in no order the memory favours, so a
// dictionary that keeps growing is better served by fewer, larger steps.
// Without the room the chains stay as they are.
void SpreadChains(DictionaryObject* dictionary) {
  uint8_t spread = dictionary->binSpread;
  while (Crowded(dictionary, spread) && CanSpreadFurther(dictionary, spread)) ++spread;
  if (spread == dictionary->binSpread) return;
  if (CanSpreadFurther(dictionary, spread)) ++spread;
  if (DictionaryEntry** bins = NewHeads(dictionary->binCount, spread)) MoveChains(dictionary, bins, spread);
}

bool Rebin(DictionaryObject* dictionary, uint32_t binCount) {
  DictionaryEntry** bins = NewHeads(binCount, 0);
  if (!bins) {
    RaiseOutOfMemory();
    return false;
  }
  Relink(dictionary, bins, binCount, 0);
  dictionary->entries.mGrowStep = GrowStepFor(binCount);
  SpreadChains(dictionary);
  return true;
}

// n below 1 picks the size from the entry count.
bool Resize(DictionaryObject* dictionary, int32_t n) {
  const uint32_t size = n < 1 ? AutomaticBinCount(dictionary->entries.Count()) : static_cast<uint32_t>(n);
  if (size == dictionary->binCount && dictionary->bins) return true;
  BusyScope busy(dictionary);
  return Rebin(dictionary, size);
}

// A dictionary whose constructor never ran gets its bins on first use.
bool HasBins(DictionaryObject* dictionary) {
  if (dictionary->bins) return true;
  BusyScope busy(dictionary);
  return Rebin(dictionary, kDictionaryInitialBins);
}

// A boxed Int32 or String key is compared by value with the keys of its own
// class; keys of other classes meet it as variants. Int32 keys of one class
// and one hash hold one value, as whole-number hashes are one to one.
bool KeysEqual(RuntimeObjectHeader* key, PlainKey kind, const DictionaryEntry* entry) {
  if (kind != PlainKey::kNone && entry->keyClass == key->classPtr) {
    return kind == PlainKey::kInt32 || PlainKeysEqual(key, entry->key, kind);
  }
  return VariantEqual(key, entry->key);
}

struct Sought {
  DictionaryEntry* entry = nullptr;  // nil when the key is absent
  uint32_t hash = 0;
};

// False when the key's hash or a comparison raised. A boxed Int32 or String
// key is hashed from its value, to the hash it has as a variant, so the chain
// is walked in the same order and the same entry found. Built into each
// caller: for a plain key the call and return would cost about as much as
// the search.
[[gnu::always_inline]] inline bool Find(DictionaryObject* dictionary, RuntimeObjectHeader* key, Sought* sought) {
  const PlainKey kind = PlainKeyOf(key);
  const RaiseWatch watch;
  const uint32_t hash = kind != PlainKey::kNone ? PlainKeyHash(key, kind) : static_cast<uint32_t>(VariantHash(key));
  sought->hash = hash;
  if (watch.Raised()) return false;
  if (!dictionary->bins) return true;
  for (DictionaryEntry* entry = BinOf(dictionary, hash); entry; entry = entry->next) {
    if (entry->hash != hash) continue;
    const bool equal = KeysEqual(key, kind, entry);
    if (watch.Raised()) return false;
    if (equal) {
      sought->entry = entry;
      return true;
    }
  }
  return true;
}

// The first entry of the hash, nil when there is none.
[[gnu::always_inline]] inline DictionaryEntry* FirstOfHash(DictionaryObject* dictionary, uint32_t hash) {
  DictionaryEntry* entry = BinOf(dictionary, hash);
  while (entry && entry->hash != hash) entry = entry->next;
  return entry;
}

// SoughtAsPlainKey for a String key: apart, so that its call to hash the text
// does not give the Int32 key's way a frame to build.
[[gnu::noinline]] bool SoughtAsTextKey(DictionaryObject* dictionary, RuntimeObjectHeader* key,
                                       DictionaryEntry** found) {
  uint32_t hash;
  if (!PlainKeyHashInPlace(key, PlainKey::kString, &hash)) return false;
  DictionaryEntry* entry = FirstOfHash(dictionary, hash);
  *found = entry;
  return !entry || (entry->keyClass == key->classPtr && SameTextKeys(key, entry->key));
}

// The answer for a boxed Int32 or String key of the class last asked about,
// when the first entry of its hash decides it: a key of its own class there
// is the key when it is an Int32 (whole-number hashes are one to one) or a
// text spelt alike, and no such entry means it is absent. False when only the
// general comparison can decide. Nothing here runs application code, so no
// raise is watched for, and a found Int32 key costs a type test and a
// comparison of words.
[[gnu::always_inline]] inline bool SoughtAsPlainKey(DictionaryObject* dictionary, RuntimeObjectHeader* key,
                                                    DictionaryEntry** found) {
  if (!dictionary || !key || !dictionary->bins || key->classPtr != gLastPlainKeyClass.keyClass) return false;
  const PlainKey kind = gLastPlainKeyClass.kind;
  if (kind == PlainKey::kString) return SoughtAsTextKey(dictionary, key, found);
  if (kind != PlainKey::kInt32) return false;
  DictionaryEntry* entry = FirstOfHash(dictionary, PlainKeyHash(key, kind));
  *found = entry;
  return !entry || entry->keyClass == key->classPtr;
}

// False, with OutOfMemoryException raised, when there was no room.
bool Insert(DictionaryObject* dictionary, RuntimeObjectHeader* key, RuntimeObjectHeader* value, uint32_t hash) {
  Entries& entries = dictionary->entries;
  DictionaryEntryPool* pool = PoolOf(dictionary->bins);
  DictionaryEntry* entry = TakeEntry(pool, entries.Count());
  if (!entry || !entries.Append(entry)) {
    if (entry) GiveBackEntry(pool, entry);
    RaiseOutOfMemory();
    return false;
  }
  DictionaryEntry*& bin = BinOf(dictionary, hash);
  *entry = DictionaryEntry{key, value, hash, entries.Count() - 1, bin, key ? key->classPtr : nullptr};
  bin = entry;
  RuntimeLockObjectInline(key);
  RuntimeLockObjectInline(value);
  return true;
}

// Nil when it was replaced.
RuntimeObjectHeader* Store(DictionaryObject* dictionary, RuntimeObjectHeader* key, RuntimeObjectHeader* value,
                           bool* inserted) {
  BusyScope busy(dictionary);
  Sought sought;
  if (!Find(dictionary, key, &sought)) return nullptr;
  if (!sought.entry) {
    *inserted = Insert(dictionary, key, value, sought.hash);
    return nullptr;
  }
  RuntimeObjectHeader* old = sought.entry->value;
  RuntimeLockObjectInline(value);
  sought.entry->value = value;
  return old;
}

void Unlink(DictionaryObject* dictionary, DictionaryEntry* entry) {
  for (DictionaryEntry** link = &BinOf(dictionary, entry->hash); *link; link = &(*link)->next) {
    if (*link == entry) {
      *link = entry->next;
      return;
    }
  }
}

// The last entry takes the removed one's position.
void TakeOut(DictionaryObject* dictionary, DictionaryEntry* entry) {
  Unlink(dictionary, entry);
  Entries& entries = dictionary->entries;
  if (entry->index >= entries.Count()) {
    ReportFailure(kSourcePath, 0, "index >= 0 and index <= lastIndex");
    return;
  }
  DictionaryEntry* last = entries.Last();
  entries[entry->index] = last;
  last->index = entry->index;
  entries.RemoveLast();
}

// The entries, their vector and bins become the caller's; the dictionary is left empty.
void Detach(DictionaryObject* dictionary, Entries& detached, DictionaryEntry**& bins) {
  std::swap(detached.mBuf, dictionary->entries.mBuf);
  std::swap(detached.mQtyItems, dictionary->entries.mQtyItems);
  std::swap(detached.mBufItems, dictionary->entries.mBufItems);
  bins = dictionary->bins;
  dictionary->bins = nullptr;
  dictionary->binCount = 0;
  dictionary->binSpread = 0;
}

void ReleaseReferences(RuntimeObjectHeader* key, RuntimeObjectHeader* value) {
  RuntimeUnlockObject(key);
  RuntimeUnlockObject(value);
}

void FreeDetached(Entries& detached, DictionaryEntry** bins) {
  for (uint32_t i = 0; i < detached.Count(); ++i) ReleaseReferences(detached[i]->key, detached[i]->value);
  FreeHeadsAndPool(bins);
}

RuntimeObjectHeader* Held(RuntimeObjectHeader* object) {
  RuntimeLockObjectInline(object);
  return object;
}

DictionaryEntry* EntryAt(DictionaryObject* dictionary, uint32_t index) {
  if (!Usable(dictionary)) return nullptr;
  if (index < dictionary->entries.Count()) return dictionary->entries[index];
  RaiseOutOfBoundsException();
  return nullptr;
}

Array* ListOf(DictionaryObject* dictionary, RuntimeObjectHeader* DictionaryEntry::*field) {
  if (!Usable(dictionary)) return nullptr;
  const Entries& entries = dictionary->entries;
  Array* array = CreateArray(1, kArrayObject, static_cast<int32_t>(entries.Count()) - 1);
  if (!array) return nullptr;
  auto** slots = static_cast<RuntimeObjectHeader**>(array->buffer);
  for (uint32_t i = 0; i < entries.Count(); ++i) slots[i] = Held(entries[i]->*field);
  return array;
}

// The searches every key can take, kept out of the exports so that the short
// way of a plain key is not burdened with their frame.
[[gnu::noinline]] bool HasKeySearched(DictionaryObject* dictionary, RuntimeObjectHeader* key) {
  Sought sought;
  return Usable(dictionary) && Find(dictionary, key, &sought) && sought.entry;
}

[[gnu::noinline]] RuntimeObjectHeader* ValueSearched(DictionaryObject* dictionary, RuntimeObjectHeader* key) {
  Sought sought;
  if (!Usable(dictionary) || !Find(dictionary, key, &sought)) return nullptr;
  if (sought.entry) return Held(sought.entry->value);
  RaiseKeyNotFound();
  return nullptr;
}

[[gnu::noinline]] RuntimeObjectHeader* LookupSearched(DictionaryObject* dictionary, RuntimeObjectHeader* key,
                                                      RuntimeObjectHeader* defaultValue) {
  Sought sought;
  if (!Usable(dictionary) || !Find(dictionary, key, &sought)) return nullptr;
  return Held(sought.entry ? sought.entry->value : defaultValue);
}

}  // namespace

void dictionaryConstructor(DictionaryObject* dictionary) {
  if (!dictionary) return;
  new (&dictionary->entries) Entries(kInitialGrowStep);
  dictionary->binsFixed = 0;
  dictionary->binSpread = 0;
  dictionary->busy = 0;
  dictionary->bins = NewHeadsWithPool(kDictionaryInitialBins);
  dictionary->binCount = dictionary->bins ? kDictionaryInitialBins : 0;
}

// Runs once more harmlessly: everything it frees it clears.
void dictionaryDestructor(DictionaryObject* dictionary) {
  if (!dictionary) return;
  Entries detached;
  DictionaryEntry** bins = nullptr;
  Detach(dictionary, detached, bins);
  dictionary->entries.~Entries();
  new (&dictionary->entries) Entries;
  FreeDetached(detached, bins);
}

int32_t dictionaryCount(DictionaryObject* dictionary, int32_t) {
  if (!Usable(dictionary)) return 0;
  return static_cast<int32_t>(dictionary->entries.Count());
}

int32_t dictionaryGetBins(DictionaryObject* dictionary, int32_t) {
  if (!Usable(dictionary)) return 0;
  return static_cast<int32_t>(dictionary->binCount);
}

void dictionarySetBins(DictionaryObject* dictionary, int32_t, int32_t n) {
  if (!Changeable(dictionary)) return;
  if (Resize(dictionary, n)) dictionary->binsFixed = n > 0;
}

bool dictionaryHasKey(DictionaryObject* dictionary, RuntimeObjectHeader* key) {
  DictionaryEntry* entry;
  if (SoughtAsPlainKey(dictionary, key, &entry)) return entry;
  return HasKeySearched(dictionary, key);
}

RuntimeObjectHeader* dictionaryValueGetter(DictionaryObject* dictionary, RuntimeObjectHeader* key) {
  DictionaryEntry* entry;
  if (SoughtAsPlainKey(dictionary, key, &entry) && entry) return Held(entry->value);
  return ValueSearched(dictionary, key);
}

void dictionaryValueSetter(DictionaryObject* dictionary, RuntimeObjectHeader* key, RuntimeObjectHeader* value) {
  if (!Changeable(dictionary) || !HasBins(dictionary)) return;
  bool inserted = false;
  if (RuntimeObjectHeader* old = Store(dictionary, key, value, &inserted)) RuntimeUnlockObject(old);
  const uint32_t count = dictionary->entries.Count();
  if (!inserted) return;
  if (!dictionary->binsFixed && count > dictionary->binCount * 3 / 4) Resize(dictionary, 0);
  if (Crowded(dictionary, dictionary->binSpread)) SpreadChains(dictionary);
}

RuntimeObjectHeader* DictionaryLookup(DictionaryObject* dictionary, RuntimeObjectHeader* key,
                                      RuntimeObjectHeader* defaultValue) {
  DictionaryEntry* entry;
  if (SoughtAsPlainKey(dictionary, key, &entry)) return Held(entry ? entry->value : defaultValue);
  return LookupSearched(dictionary, key, defaultValue);
}

void dictionaryRemove(DictionaryObject* dictionary, RuntimeObjectHeader* key) {
  if (!Changeable(dictionary)) return;
  bool taken = false;
  RuntimeObjectHeader* heldKey = nullptr;
  RuntimeObjectHeader* heldValue = nullptr;
  {
    BusyScope busy(dictionary);
    Sought found;
    if (!Find(dictionary, key, &found)) return;
    if (DictionaryEntry* entry = found.entry) {
      TakeOut(dictionary, entry);
      taken = true;
      heldKey = entry->key;
      heldValue = entry->value;
      GiveBackEntry(PoolOf(dictionary->bins), entry);
    }
  }
  if (taken) {
    ReleaseReferences(heldKey, heldValue);
  } else {
    RaiseKeyNotFound();
  }
}

void dictionaryRemoveAll(DictionaryObject* dictionary) {
  if (!Changeable(dictionary)) return;
  Entries detached;
  DictionaryEntry** bins = nullptr;
  {
    BusyScope busy(dictionary);
    Detach(dictionary, detached, bins);
    dictionary->binsFixed = 0;
    dictionary->entries.mGrowStep = kInitialGrowStep;
    Rebin(dictionary, kDictionaryInitialBins);
  }
  FreeDetached(detached, bins);
}

RuntimeObjectHeader* dictionaryKey(DictionaryObject* dictionary, uint32_t index) {
  DictionaryEntry* entry = EntryAt(dictionary, index);
  return entry ? Held(entry->key) : nullptr;
}

RuntimeObjectHeader* dictionaryValueByIndex(DictionaryObject* dictionary, uint32_t index) {
  DictionaryEntry* entry = EntryAt(dictionary, index);
  return entry ? Held(entry->value) : nullptr;
}

Array* dictionaryKeys(DictionaryObject* dictionary) { return ListOf(dictionary, &DictionaryEntry::key); }

Array* dictionaryValues(DictionaryObject* dictionary) { return ListOf(dictionary, &DictionaryEntry::value); }

}  // namespace kq
