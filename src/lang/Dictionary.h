// Dictionary: a hash table from variant keys to variant values. Two keys are
// one when their hashes agree and VariantEqual holds. Entries are also kept
// in a vector, so that they can be read by position. The bin count programs
// see and set is binCount; behind it the chains may hang from more heads, so
// that they stay short however many keys there are. Keys of one hash share a
// chain in the same order either way, so the same keys are compared in the
// same order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/containers/Array.h"
#include "kernel/containers/SimpleVector.h"
#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

struct DictionaryEntry {
  RuntimeObjectHeader* key;    // held
  RuntimeObjectHeader* value;  // held; nil allowed
  uint32_t hash;
  uint32_t index;          // position in the entries vector
  DictionaryEntry* next;   // in the same chain
  RuntimeClass* keyClass;  // the key's, nil for a nil key: a search compares it without reading the key
};

struct DictionaryObject {
  RuntimeObjectHeader header;
  uint8_t binsFixed;  // the application chose the bin count; no automatic growth
  uint8_t binSpread;  // the chains hang from binCount << binSpread heads
  SimpleVector<DictionaryEntry*> entries;
  uint32_t binCount;
  DictionaryEntry** bins;
  uint8_t busy;  // set while the table is being changed
};
static_assert(sizeof(SimpleVector<DictionaryEntry*>) == 16, "entries vector");
static_assert(sizeof(DictionaryObject) == 56 && offsetof(DictionaryObject, binsFixed) == 24 &&
                  offsetof(DictionaryObject, binSpread) == 25 &&
                  offsetof(DictionaryObject, entries) == 28 && offsetof(DictionaryObject, binCount) == 44 &&
                  offsetof(DictionaryObject, bins) == 48 && offsetof(DictionaryObject, busy) == 52,
              "Dictionary instance");

constexpr uint32_t kDictionaryInitialBins = 61;

ObjectDefinition* DictionaryClassDefinition();

// Exported. A nil dictionary raises NilObjectException; a key whose hash or
// comparison raises abandons the call with nothing changed; a change while
// the dictionary is being changed raises RuntimeException. Object results
// carry one reference for the caller.
void dictionaryConstructor(DictionaryObject* dictionary);
void dictionaryDestructor(DictionaryObject* dictionary);
int32_t dictionaryCount(DictionaryObject* dictionary, int32_t parameter);
int32_t dictionaryGetBins(DictionaryObject* dictionary, int32_t parameter);
// Below 1: automatic sizing. An unallocatable count raises OutOfMemoryException.
void dictionarySetBins(DictionaryObject* dictionary, int32_t parameter, int32_t n);
bool dictionaryHasKey(DictionaryObject* dictionary, RuntimeObjectHeader* key);
RuntimeObjectHeader* dictionaryValueGetter(DictionaryObject* dictionary, RuntimeObjectHeader* key);
void dictionaryValueSetter(DictionaryObject* dictionary, RuntimeObjectHeader* key, RuntimeObjectHeader* value);
RuntimeObjectHeader* DictionaryLookup(DictionaryObject* dictionary, RuntimeObjectHeader* key,
                                      RuntimeObjectHeader* defaultValue);
void dictionaryRemove(DictionaryObject* dictionary, RuntimeObjectHeader* key);
void dictionaryRemoveAll(DictionaryObject* dictionary);
RuntimeObjectHeader* dictionaryKey(DictionaryObject* dictionary, uint32_t index);
RuntimeObjectHeader* dictionaryValueByIndex(DictionaryObject* dictionary, uint32_t index);
Array* dictionaryKeys(DictionaryObject* dictionary);
Array* dictionaryValues(DictionaryObject* dictionary);
RuntimeClass* RuntimeLookupDictionaryClass();

}  // namespace kq
