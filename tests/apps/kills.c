/* Workers killed while they hold a 64 kB string, an object and a Dictionary
   in the frame of their Run, as a watchdog kills a worker per job. A console
   application; KQ_MODE picks the case:
     cleanup  the Run has the clean-up handler compiled code gives a frame that
              holds references (holding.s): after the warm-up, 2,000 kills
              leave no object alive and grow the heap by less than 64 bytes a
              kill (the heap unless KQ_NO_HEAP is set)
     swallow  the Run's handler takes the kill's exception, releases it and
              yields on outside its region until the next raise ends it: the
              thread releases nothing of a handler that ran to its end
     figures  prints the objects and heap bytes each kill leaves, for that
              Run and for one that holds them in a frame without a clean-up
              handler, which a kill skips with all it holds */
#include "appsupport.h"

char* LibcGetenv(const char* name) KQ_LIBRARY_FUNCTION("libc.so.6", "getenv");
int LibcStrcmp(const char* a, const char* b) KQ_LIBRARY_FUNCTION("libc.so.6", "strcmp");

KQ_STRING_CONSTANT(holdingName, KQ_ENCODING_ASCII, "Holding");
KQ_STRING_CONSTANT(letter, KQ_ENCODING_ASCII, "x");

#define WARM_UP_KILLS 50
#define MEASURED_KILLS 2000
#define BOUND_PER_KILL 64

/* holding.s */
void HoldingRun(KQObject* self);
void SwallowingRun(KQObject* self);

typedef struct Growth {
  int32_t objects;
  int32_t heap;
} Growth;

static KQClass* gWorker;
static KQClass* gHolding;

static void RunMode(void);
static void BareRun(KQObject* self);
static Growth Measure(void (*run)(KQObject*));

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  RuntimeRegisterConsoleAppObject(0, 0);

  gWorker = NewWorkerClass();
  gHolding = NewClass(0, KQ_STRING(holdingName), 32, 0, 0);
  AppCatch(0, RunMode);
}

/* An exception that reaches the main thread's kills would show here. */
void AppCaught(KQObject* exception) {
  LibcPrintf("escaped: %s\n", StringToCString(RuntimeClassOf(exception)->name));
  RuntimeUnlockObject(exception);
}

static void RunMode(void) {
  const char* mode = LibcGetenv("KQ_MODE");
  if (LibcStrcmp(mode, "cleanup") == 0) {
    Growth growth = Measure(HoldingRun);
    LibcPrintf("objects left by the kills: %d\n", growth.objects);
    /* The sanitizers' allocator does not report the heap in use. */
    if (!LibcGetenv("KQ_NO_HEAP")) {
      LibcPrintf("heap growth within the bound: %d\n", growth.heap < BOUND_PER_KILL * MEASURED_KILLS);
    }
  } else if (LibcStrcmp(mode, "swallow") == 0) {
    LibcPrintf("objects left by the kills: %d\n", Measure(SwallowingRun).objects);
  } else if (LibcStrcmp(mode, "figures") == 0) {
    Growth cleanup = Measure(HoldingRun);
    Growth bare = Measure(BareRun);
    LibcPrintf("clean-up frame: %d objects, %d heap bytes a kill\n", cleanup.objects / MEASURED_KILLS,
               cleanup.heap / MEASURED_KILLS);
    LibcPrintf("bare frame: %d objects, %d heap bytes a kill\n", bare.objects / MEASURED_KILLS,
               bare.heap / MEASURED_KILLS);
  }
}

/* What a worker's frame holds: a 64 kB string, an object and a Dictionary
   with one entry, one reference each. */
void TakeHoldings(KQString** text, KQObject** object, KQObject** dictionary) {
  KQString* s = RuntimeLockString(KQ_STRING(letter));
  for (int i = 0; i < 16; ++i) {
    KQString* twice = RuntimeAddString(s, s);
    RuntimeUnlockString(s);
    s = twice;
  }
  *text = s;
  *object = RuntimeNewObject(gHolding);
  *dictionary = RuntimeNewObject(RuntimeLookupDictionaryClass());
  KQObject* key = Int32ToVariant(1);
  KQObject* value = StringToVariant(s);
  dictionaryValueSetter(*dictionary, key, value);
  RuntimeUnlockObject(value);
  RuntimeUnlockObject(key);
}

static void BareRun(KQObject* self) {
  (void)self;
  KQString* text = 0;
  KQObject* object = 0;
  KQObject* dictionary = 0;
  TakeHoldings(&text, &object, &dictionary);
  for (;;) YieldToNextThread();
}

static void StartAndKill(void (*run)(KQObject*)) {
  KQObject* worker = StartNewWorker(gWorker, run, 0);
  YieldToNextThread();
  ThreadKill(worker);
  RuntimeUnlockObject(worker);
}

static Growth Measure(void (*run)(KQObject*)) {
  for (int i = 0; i < WARM_UP_KILLS; ++i) StartAndKill(run);
  /* Once more, so that the last killed worker's record is freed. */
  YieldToNextThread();
  int32_t objects = RuntimeDebugObjectCount();
  uint32_t heap = HeapInUse();
  for (int i = 0; i < MEASURED_KILLS; ++i) StartAndKill(run);
  YieldToNextThread();
  Growth growth = {RuntimeDebugObjectCount() - objects, (int32_t)(HeapInUse() - heap)};
  return growth;
}

