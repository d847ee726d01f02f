/* Calls of a plug-in function as compiled code makes them, timed from
   inside: KQBENCH_SIZE calls (at most 100,000,000) of the carried Adder
   plug-in's Add(a, b) (bench/apps/adderplugin.c) through the entry the
   application looks up, or, when KQBENCH_DIRECT names the plug-in's library,
   of the same function found with dlsym and called directly, by the same
   loop. Prints "calls NS" (processor time) and "sum N". */
#include "libc-calls.h"

void* LibcDlopen(const char* path, int flags) KQ_LIBRARY_FUNCTION("libc.so.6", "dlopen");
void* LibcDlsym(void* library, const char* name) KQ_LIBRARY_FUNCTION("libc.so.6", "dlsym");

KQ_STRING_CONSTANT(adderName, KQ_ENCODING_ASCII, "Adder");
KQ_STRING_CONSTANT(addKey, KQ_ENCODING_ASCII, "Adder.Function Add(a As Integer, b As Integer) As Integer");

typedef int32_t (*AddFunction)(KQObject* adder, int32_t a, int32_t b);

static void Run(void);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  Run();
  RuntimeExit();
}

static uint64_t Now(void) {
  Timespec32 time;
  LibcClockGettime(KQBENCH_PROCESS_CPUTIME_ID, &time);
  return (uint64_t)time.seconds * 1000000000u + (uint32_t)time.nanoseconds;
}

static void Run(void) {
  const char* sizeText = LibcGetenv("KQBENCH_SIZE");
  int32_t size = sizeText ? LibcAtoi(sizeText) : 1000000;
  if (size < 0 || size > 100000000) size = 1000000;
  const char* direct = LibcGetenv("KQBENCH_DIRECT");
  AddFunction add = 0;
  if (direct) {
    void* library = LibcDlopen(direct, 1);
    if (library) add = (AddFunction)LibcDlsym(library, "AdderAdd");
  } else {
    add = (AddFunction)RuntimeLookupPluginEntrypoint(KQ_STRING(addKey));
  }
  KQClass* adderClass = RuntimeLookupClass(KQ_STRING(adderName));
  if (!add || !adderClass) {
    LibcPrintf("no Adder.Add\n");
    return;
  }
  KQObject* adder = RuntimeNewObject(adderClass);
  uint32_t sum = 0;
  uint64_t start = Now();
  for (int32_t i = 0; i < size; ++i) sum += (uint32_t)add(adder, i, 1);
  LibcPrintf("calls %llu\nsum %u\n", Now() - start, sum);
  LibcFflush(0);
  RuntimeUnlockObject(adder);
}
