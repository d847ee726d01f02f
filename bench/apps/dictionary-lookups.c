/* The Dictionary as a compiled application uses it, timed from inside:
   KQBENCH_SIZE entries made through the setter (Int32 keys, or String keys
   when KQBENCH_KEYS is "text"; each value an Int32 box), then KQBENCH_PASSES
   times every entry looked up once through the getter, from keys boxed apart
   before the clock, in a scattered order, each value read and released.
   Prints "insert NS", then "lookup NS" for each pass and "sum N", which the
   peer (dictionary-lookups-peer.cpp) prints alike for the same work. */
#include "libc-calls.h"

int LibcStrcmp(const char* a, const char* b) KQ_LIBRARY_FUNCTION("libc.so.6", "strcmp");
void* LibcMalloc(uint32_t size) KQ_LIBRARY_FUNCTION("libc.so.6", "malloc");
void LibcFree(void* block) KQ_LIBRARY_FUNCTION("libc.so.6", "free");

static void Run(void);

/* The loader calls the first function of the code: Main comes first, before
   the functions of the keys' header. */
void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  Run();
  RuntimeExit();
}

#include "lookup-keys.h"

static uint32_t EnvNumber(const char* name, uint32_t fallback);
static KQObject* NewKey(uint32_t entry, int32_t textKeys);
static uint64_t Now(void);

/* The value box's payload, after the 24-byte object header. */
typedef struct Int32Box {
  uint32_t header[6];
  int32_t value;
} Int32Box;

static void Run(void) {
  uint32_t size = EnvNumber("KQBENCH_SIZE", 200000);
  uint32_t passes = EnvNumber("KQBENCH_PASSES", 3);
  const char* keys = LibcGetenv("KQBENCH_KEYS");
  int32_t textKeys = keys && LibcStrcmp(keys, "text") == 0;

  KQObject* dictionary = RuntimeNewObject(RuntimeLookupDictionaryClass());
  uint64_t start = Now();
  for (uint32_t entry = 0; entry < size; ++entry) {
    KQObject* key = NewKey(entry, textKeys);
    KQObject* value = Int32ToVariant((int32_t)entry);
    dictionaryValueSetter(dictionary, key, value);
    RuntimeUnlockObject(value);
    RuntimeUnlockObject(key);
  }
  LibcPrintf("insert %llu\n", Now() - start);

  KQObject** lookups = (KQObject**)LibcMalloc(size * sizeof(KQObject*));
  for (uint32_t i = 0, order = 0; i < size; ++i, order = NextLookupOrder(order, size)) lookups[i] = NewKey(order, textKeys);
  uint64_t sum = 0;
  for (uint32_t pass = 0; pass < passes; ++pass) {
    start = Now();
    KQObject** end = lookups + size;
    for (KQObject** key = lookups; key != end; ++key) {
      KQObject* value = dictionaryValueGetter(dictionary, *key);
      sum += (uint32_t)((Int32Box*)value)->value;
      RuntimeUnlockObject(value);
    }
    LibcPrintf("lookup %llu\n", Now() - start);
  }
  LibcPrintf("sum %llu\n", sum + (uint32_t)dictionaryCount(dictionary, 0));
  LibcFflush(0);

  for (uint32_t i = 0; i < size; ++i) RuntimeUnlockObject(lookups[i]);
  LibcFree(lookups);
  RuntimeUnlockObject(dictionary);
}

static uint32_t EnvNumber(const char* name, uint32_t fallback) {
  const char* text = LibcGetenv(name);
  return text ? (uint32_t)LibcAtoi(text) : fallback;
}

/* A key boxed as compiled code boxes it; the text of a String key is made as
   a literal's, in ASCII. */
static KQObject* NewKey(uint32_t entry, int32_t textKeys) {
  if (!textKeys) return Int32ToVariant(LookupIntKey(entry));
  char text[17];
  LookupTextKey(entry, text);
  KQString* s = StringFromCString(text);
  KQObject* key = StringToVariant(s);
  RuntimeUnlockString(s);
  return key;
}

/* The process's processor time: on a machine shared with other work, the
   wall clock also counts the turns of other processes on the same core. */
static uint64_t Now(void) {
  Timespec32 time;
  LibcClockGettime(KQBENCH_PROCESS_CPUTIME_ID, &time);
  return (uint64_t)(uint32_t)time.seconds * 1000000000u + (uint32_t)time.nanoseconds;
}
